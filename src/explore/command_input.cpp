// The walk's command input: one key or click becomes a step, a turn, the
// door, walking on, the camp, the sheets or the map.
#include "explore/command_input.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "runtime/numeric.h"
#include "runtime/random.h"
#include "explore/camp_menu.h"
#include "explore/step_forward.h"
#include "explore/view_refresh.h"
#include "explore/walk.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "labyrinth/floor_map.h"
#include "magic/spells.h"
#include "sheet/chara.h"

namespace game {
namespace {

// Only a key of exactly one byte can match; an empty key or a longer one belongs to no command.
bool OneOf(const std::string& key, std::string_view keys) {
  return key.size() == 1 && keys.find(key[0]) != std::string_view::npos;
}

void CommandLabel(std::string_view text, int x, int pause) {
  con::DrawText(x, 206, text, 13);
  con::Wait(pause);
}

// k counts quarter turns to the right: 1 is right, 2 is around and 3 is left. Only the position
// word changes, and the walk goes on at its step head.
Where Turn(Game& g, int k) {
  float& p = PartyPositionWord(g);
  p = Turned(p, k);
  return Where::StepHead;
}

}  // namespace

// The tests run in order and the first hit wins. The later zones overlap the centre rectangle, but
// a click inside it has already returned, so they only receive clicks outside it.
std::string ClickCommandKey(const Game& g, float x, float y) {
  if (x > 199 && x < 441 && y > 139 && y < 291) {
    // The rectangle is 240 wide and 150 high, hence the diagonals' slope of 5/8. Example: x 220, y
    // 215 gives d 137; 215 is above 152 but not above 278, so only the second test holds and the
    // click means left. At x 320, y 180 both hold, which means forward.
    const con::Ext d = con::Int(static_cast<con::Ext>(x) * 5 / 8);
    const bool upperLeft = y <= d + 15;   // above the line from (200,140) to (440,290)
    const bool upperRight = y <= 415 - d; // above the line from (200,290) to (440,140)
    if (upperLeft && upperRight) return "8";
    if (upperLeft) return "6";
    if (upperRight) return "4";
    return "2";
  }
  // With the centre handled above, this is the strip over it, y up to 139.
  if (x > 199 && x < 441 && y < 201) return "8";
  if (x > 439 && y > 139 && y < 291) return "6";
  if (x < 201 && y > 139 && y < 291) return "4";
  if (x > 199 && x < 441 && y > 289) return "2";
  if (x < 200 && y < 140) return "G";
  if (x > 440 && y < 140) return "P";
  if (x < 200 && y > 290) return "Z";
  if (g.GameState[GameState::MemoryUses] > 0 && x > 440 && y > 290) return "M";
  return "";
}

// The letters that ClickCommandKey returns are ordinary keys here: G walks on, P is the door, Z
// the camp and M the map. The literals are split after the hex escapes because a following F or B
// would be read as another hex digit.
WalkCommand CommandOfKey(const Game& g, const std::string& key) {
  if (OneOf(key, "8\x1e" "Ff")) return WalkCommand::Forward;
  if (OneOf(key, "6\x1c" "Rr")) return WalkCommand::Right;
  if (OneOf(key, "4\x1d" "Ll")) return WalkCommand::Left;
  if (OneOf(key, "2\x1f" "BAba")) return WalkCommand::Around;
  if (OneOf(key, "95PQOKopqk*")) return WalkCommand::Door;
  if (OneOf(key, "01ZXCDzxcd=")) return WalkCommand::Camp;
  if (OneOf(key, "Ss")) return WalkCommand::Sheets;
  if (OneOf(key, "7GTgt/")) return WalkCommand::WalkOn;
  if (OneOf(key, "3MVmv") && g.GameState[GameState::MemoryUses] > 0 && g.GameState[GameState::Affliction] != 3)
    return WalkCommand::Map;
  return WalkCommand::None;
}

// Repeats until a key stands for a command, then carries it out and returns where the walk
// continues. StepMade is set by the commands other than the turns and the map.
Where ReadCommand(Game& g, WalkState& w) {
  WalkCommand command = WalkCommand::None;
  while (command == WalkCommand::None) {
    // While AutoWalk is 1 no input is read and each pass is a step forward. This function only
    // switches AutoWalk on; it does not end it.
    if (w.AutoWalk == 1) {
      g.KeyInput.assign(1, '8');
    } else {
      for (;;) {
        g.KeyInput = ReadKeyOrClick(g);
        if (!g.KeyInput.empty()) break;
        // An empty key means a click, which is translated by its place; a click in no zone gives
        // an empty key again and reading goes on.
        g.KeyInput = ClickCommandKey(g, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
        if (!g.KeyInput.empty()) break;
      }
    }
    command = CommandOfKey(g, g.KeyInput);
  }

  switch (command) {
    case WalkCommand::Forward:
      CommandLabel("  Go  ", 297, 6);
      w.StepMade = 1;
      if (SealSetSinceLastSave(g)) g.GameState[GameState::ShopApproach] += 1;
      if (g.GameState[GameState::BlindSteps] > 0) g.GameState[GameState::BlindSteps] -= 1;
      // An affliction above 1 wears off with a chance of 10 in 400, one step in 40.
      if (g.GameState[GameState::Affliction] > 1 && static_cast<con::Ext>(con::Rnd()) * 400 < 10)
        g.GameState[GameState::Affliction] = 0;
      return StepForward(g, w);
    case WalkCommand::Right:
      CommandLabel(" Right ", 293, 10);
      return Turn(g, 1);
    case WalkCommand::Left:
      CommandLabel(" Left ", 297, 10);
      return Turn(g, 3);
    case WalkCommand::Around:
      CommandLabel("Around", 297, 10);
      return Turn(g, 2);
    case WalkCommand::Door:
      w.StepMade = 1;
      return StepThrough(g, w);
    case WalkCommand::Camp:
      w.StepMade = 1;
      CloseWalkMusic(g);
      // Back from the camp the walk goes on at ResumeAfterCamp; its other exits leave the walk.
      return CampMenu(g, w);
    case WalkCommand::Sheets:
      w.StepMade = 1;
      // The flag is raised only for the duration of CHARA, so it must be cleared again before
      // returning.
      g.GameState[GameState::CharaFromWalk] = 1;
      g.GameState[GameState::MouseY] = 0;
      CHARA(g);
      g.GameState[GameState::CharaFromWalk] = 0;
      con::Cls();
      return Where::ResumeAfterCamp;
    case WalkCommand::WalkOn:
      w.AutoWalk = 1;
      CommandLabel("  Go  ", 297, 6);
      w.StepMade = 1;
      return StepForward(g, w);
    case WalkCommand::Map:
      g.GameState[GameState::MapRequest] = 1;
      SPL(g);
      RedrawView(g, w);
      return Where::StepHead;
    case WalkCommand::None: break;
  }
  return Where::ReadCommand;
}

}  // namespace game
