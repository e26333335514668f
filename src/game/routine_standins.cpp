// Weak stand-ins for the routines of routines.h whose owners are not built
// yet; the real definition, wherever it is, takes the stand-in's place.
#include "game/routines.h"

#include <string>

#include "combat/fight_arrays.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/mouse.h"
#include "game/procedures.h"
#include "game/scene_music.h"
#include "monsters/chest_rewards.h"
#include "console/numform.h"
#include "console/random.h"
#include "game/message_pause.h"
#include "game/panels.h"
#include "game/party_combat.h"
#include "game/procedures.h"
#include "game/save_file.h"
#include "game/scene_music.h"
#include "game/title.h"
#include "labyrinth/calc.h"
#include "labyrinth/flread.h"
#include "labyrinth/map3d.h"

// A weak symbol gives way to an ordinary definition at link time without a duplicate-symbol error.
#define STAND_IN __attribute__((weak))

namespace game {

// ---- Start-up, game data and town hub --------------------------------------------
// ---- Labyrinth exploration -----------------------------------------------------------
// ---- Monsters and treasure ---------------------------------------------------------
// Until the chest itself is built: no chest, the gold alone (none in a duel).
STAND_IN void TreasureChest(Game& g, FightState& f) {
  CloseSceneMusic(g);
  // A member gone mad marks the duel, which goes straight to ChestEnd without the gold.
  if (g.GameState[GameState::MadMember] > 0) {
    ChestEnd(g, f);
    return;
  }
  ChestGoldReward(g, f);
}
// Draws one box per member and waits for a click or key. FightChoice receives the party position,
// or 0 for going back, and FightChoiceByKey tells which way the answer came.
STAND_IN void PickMember(Game& g, FightState& f) {
  const int n = con::CInt(g.PartyState[PartyState::Count]);
  con::Box(423, 132, 483, 168, 15);
  con::BoxFill(424, 133, 482, 167, 1);
  con::DrawText(412, 142, con::Sjis("0  戻る"), 13);
  for (int p = 1; p <= n; ++p) {
    const int i = p - 1;
    const float w = g.MemberStats(con::CInt(g.PartyState[PartyState::Members + i]) - 1, MemberStats::Condition);
    // Grey sets only the text colour: the loop below returns a greyed member's position like any
    // other.
    const bool grey = f.FightPickMode != 0 && (g.GameState[GameState::SlotWork1 + i] == 1 || (w != 1 && w != 1001));
    con::Box(254, 30 * i + 132, 391, 30 * i + 160, 15);
    con::BoxFill(255, 30 * i + 133, 390, 30 * i + 159, 1);
    con::DrawText(232, 30 * i + 138,
                  " " + std::to_string(p) + "  " + g.MemberNames[con::CInt(g.PartyState[PartyState::Members + i]) - 1],
                  grey ? 5 : 13);
  }
  for (;;) {
    // Armed again on every pass, because a click outside the boxes or an unused key starts a new
    // wait.
    ArmClick(g);
    std::string key;
    do {
      key = con::Inkey();
      con::Wait(1);
    } while (key.empty() && g.GameState[GameState::MouseClicked] == 0);
    if (g.GameState[GameState::MouseClicked] != 0) {
      // Set before the click is checked; if the click is rejected, the next input sets it afresh.
      f.FightChoiceByKey = 0;
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x > 422 && x < 484 && y > 131 && y < 169) {
        f.FightChoice = 0;
        return;
      }
      // Rejects clicks outside the column of boxes; for n = 3 the last row accepted is y = 220,
      // the bottom edge of the third box.
      if (x < 254 || x > 391 || y < 132 || y > 30 * n + 130) continue;
      // The boxes stand 30 pixels apart with a gap between them: y = 160 is still member 1, 162 is
      // member 2, and 161 matches neither, so the wait goes on.
      for (int i = 0; i < n; ++i)
        if (y > 30 * i + 131 && y < 30 * i + 161) {
          f.FightChoice = static_cast<float>(i + 1);
          return;
        }
      continue;
    }
    con::ClickEvent(false);
    f.FightChoiceByKey = 1;
    // A key that is not a digit becomes 0, which the range test below rejects. The real "0" must
    // therefore be tested first, as the answer for going back.
    const int v = key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
    if (key == "0") {
      f.FightChoice = 0;
      return;
    }
    if (v < 1 || v > n) continue;
    f.FightChoice = static_cast<float>(v);
    return;
  }
}
// ---- Combat ----------------------------------------------------------------------------
// ---- Magic -------------------------------------------------------------------------------
STAND_IN bool CastSpellFromSheet(Game& g, int) {
  LOOK(g);
  return false;
}
// ---- Character sheet and items ---------------------------------------------------------
// ---- Training ground -----------------------------------------------------------------
// ---- Town facilities -------------------------------------------------------------------
// ---- Settings, sound, help and records ---------------------------------------------
STAND_IN void OptionsMenu(Game&) {}
STAND_IN void AdventureRecordScreen(Game&) {}
// The message time by key alone: 0, n x n x 100 for 1 to 8, 10000 for 9.
STAND_IN void SetMessageTime(Game& g) {
  for (int row = 8; row <= 23; ++row) {
    con::Locate(0, row);
    con::Print(std::string(80, ' '));
  }
  con::BoxFill(30, 140, 639, 431, 0);
  con::Locate(12, 8);
  con::Print(con::Sjis("メッセージ表示時間はいくらにしますか ?"));
  con::Print(con::NumSingle(g.GameState[GameState::MessageTime]));
  for (;;) {
    // Keys other than a single digit are dropped, so the screen cannot be left without setting a
    // value.
    const std::string key = con::Inkey();
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      const int n = key[0] - '0';
      // The square makes the steps grow: 2 gives 400, 5 gives 2500 and 8 gives 6400. For 9 the
      // rule would give 8100, so 10000 is a case of its own.
      g.GameState[GameState::MessageTime] = n == 9 ? 10000.0f : static_cast<float>(n * n * 100);
      break;
    }
    con::Wait(1);
  }
  con::BoxFill(13, 140, 630, 431, 0);
  // The question stands in row 8 alone, so these three rows are enough to remove it.
  for (int row = 8; row <= 10; ++row) {
    con::Locate(0, row);
    con::Print(std::string(80, ' '));
  }
}

}  // namespace game
