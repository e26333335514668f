// The map of another floor already reached, read from its floor-group file,
// and the detail view that marks the kinds of square over a requested map.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/mouse.h"
#include "game/save_file.h"
#include "labyrinth/floor_group_file.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "labyrinth/visited_map.h"
#include "magic/spell_rules.h"
#include "magic/spl_map.h"

namespace game {

using con::Ext;

namespace {

// Lets the player choose another floor, loads the visited record of its group from disk, and marks
// the kinds of square over a map already drawn. AskViewedFloor repeats its prompt until it gets a
// usable floor or a cancel; for another floor it fills viewedFloor, FloorFileData and FloorMapCopy
// in that order before DrawFloorMap reads them. Show lets this go on, and Again sends the player
// back to the prompt. MapDetailView runs later, called from CloseMapDisplay, and still needs those
// copies when another floor is on the screen.
enum class FileCheck { Show, Again };

void MapFileMessage(const char* text, int hundredths) {
  con::Color(3);
  PrintAt(29, 15, con::Sjis(text));
  con::Wait(hundredths);
}

FileCheck ReadViewedFloorFile(Game& g, SplCast& k) {
  const int n = con::CInt(k.viewedFloor);
  const int lab = LabyrinthNumber(g);
  con::FileOpen(FloorGroupFileName(FloorGroupOf(n), lab), con::FileMode::Input);
  // The numbers are stored with the slot changing fastest, then the column, then the row, so the
  // nesting of these loops must stay as it is: 21 rows of 4 columns of 10 slots make 840 reads.
  for (int row = 0; row <= 20; ++row) {
    for (int col = 0; col <= 3; ++col) {
      for (int slot = 0; slot <= 9; ++slot) {
        k.FloorFileData(slot, row, col) = static_cast<float>(con::FileReadNumber());
      }
    }
  }
  con::FileClose();
  // The key has to be recovered before anything else, since the offset taken off each other cell
  // depends on it. Slot 0 alone supplies it, and the loop below leaves that header cell undecoded
  // in all ten slots.
  const int key = con::CInt(Ext(k.FloorFileData(0, VisitedMap::HeaderRow, VisitedMap::KeyColumn)) - kKeyCellOffset);
  for (int row = 0; row <= 20; ++row) {
    for (int col = 0; col <= 3; ++col) {
      if (row == VisitedMap::HeaderRow && col == VisitedMap::KeyColumn) continue;
      for (int slot = 0; slot <= 9; ++slot) {
        float& v = k.FloorFileData(slot, row, col);
        v = con::Sng(Ext(v) - FloorFileOffset(key, slot, row, col, lab));
        // This header cell holds a floor number, not packed visited digits, so it is decoded but
        // spared the range test.
        if (row == VisitedMap::HeaderRow && col == VisitedMap::FloorColumn) continue;
        if (v > kVisitedLimit || v < 0) {
          MapFileMessage("DATA が 異常です           ", 100);
          return FileCheck::Again;
        }
      }
    }
  }
  // The decoded header must name the floor asked for, which catches a file that belongs elsewhere.
  // In labyrinth 0 a mismatch only flashes a short message and the map is still shown.
  if (k.FloorFileData(FloorSlotOf(n), VisitedMap::HeaderRow, VisitedMap::FloorColumn) != n) {
    MapFileMessage("DATA FILE が 違います      ", lab == 0 ? 10 : 100);
    if (lab != 0) return FileCheck::Again;
  }
  return FileCheck::Show;
}

// Builds the viewed floor into FloorMapCopy and leaves the current floor as
// it was.
void BuildViewedFloor(Game& g, SplCast& k) {
  BuildFloorAside(g, k.viewedFloor, k.FloorMapCopy);
  // This is the first of the two uses that another floor costs. It is taken after the build, so an
  // error thrown there costs nothing.
  g.GameState[GameState::MemoryUses] -= 1;
}

}  // namespace

SplEnd AskViewedFloor(Game& g, SplCast& k) {
  for (;;) {
    try {
      con::BoxFill(200, 320, 555, 388, 0);
      Blanks(29, 15, 49);
      con::Color(6);
      PrintAt(31, 18, "Input 1 -" + con::NumSingle(g.PartyState[PartyState::DeepestFloor]) + con::Sjis("  (0 で中止)"));
      PrintAt(31, 20, con::Sjis("現在　地下") + con::NumSingle(g.PartyState[PartyState::Floor]) + con::Sjis("階にいます"));
      con::Color(7);
      con::Locate(29, 15);
      const std::string line = con::LineInput(con::Sjis("どの階を見ますか ?  "));
      // Only the exact text 0 cancels. The request and the view are dropped without touching
      // MemoryUses, so backing out is free.
      if (line == "0") {
        g.GameState[GameState::MapRequest] = 0;
        g.GameState[GameState::ViewingOtherFloor] = 0;
        return SplEnd::Leave;
      }
      const Ext n = con::Val(line.substr(0, 5));
      // Only a whole floor from 1 to the deepest reached can be viewed.
      if (n < 1 || n > g.PartyState[PartyState::DeepestFloor] || n != con::Int(n)) continue;
      k.viewedFloor = con::Sng(n);
      // Naming the floor the party is on falls back to the ordinary map, which reads no file and
      // costs only the closing use. The switch is cleared because an earlier pass may have left it
      // set.
      if (k.viewedFloor == g.PartyState[PartyState::Floor]) {
        g.GameState[GameState::ViewingOtherFloor] = 0;
        return DrawFloorMap(g, k);
      }
      if (ReadViewedFloorFile(g, k) == FileCheck::Again) continue;
      // Built as a view, whatever an earlier pass through the input left:
      // the floor generator must neither move the party nor touch a file.
      g.GameState[GameState::ViewingOtherFloor] = 1;
      BuildViewedFloor(g, k);
      return DrawFloorMap(g, k);
    } catch (const con::RuntimeError&) {
      // An error in the middle of the read skips the normal close, so open files are closed here
      // before the prompt returns.
      con::FileCloseAll();
      MapFileMessage("DATA FILE が ありません    ", 100);
    }
  }
}

namespace {

struct DetailMark {
  int code;
  const char* mark;
  int colour;
};

namespace SC = SquareCode;
// A square whose code has no entry keeps whatever the map already printed there. The marks go to
// the same text cell as those of DrawSquare and replace them: a spring changes from ! to ?.
constexpr DetailMark kDetailMarks[] = {
    {SC::Dark, "?", 6},       {SC::Pit, "!", 6},        {SC::TrapSmell, "?", 2},  {SC::FixedFightKept, "!", 2},
    {SC::FixedFight, "!", 2}, {SC::Encounter, "!", 2},  {SC::TrapDizzy, "?", 4},  {SC::SpellSeal, "!", 4},
    {SC::Teleporter, "!", 5}, {SC::Spinner, "?", 5},    {SC::Swamp, "!", 1},      {SC::TrapWeary, "?", 1},
    {SC::Rock, "#", 3},       {SC::TrapBlind, "?", 3},  {SC::TrapPoison, "!", 3}, {SC::TrapStone, "!", 7},
    {SC::Spring, "?", 7},     {SC::TrapDrain, "%", 3},
};

// The map's own place for the pair: beside the map, the boxes closer together.
constexpr LargeYesNoPlace kDetailQuestion{.top = 360, .yesLeft = 380, .noLeft = 514};

}  // namespace

bool MapDetailView(Game& g, SplCast& k) {
  con::Color(7);
  PrintAt(56, 17, con::Sjis("詳細を見ますか ?"));
  con::Color(6);
  PrintAt(55, 19, con::Sjis("(３回分消費します)"));
  DrawLargeYesNo(kDetailQuestion);
  // Answering no spends nothing here and makes CloseMapDisplay skip its closing wait.
  if (!AskLargeYesNo(g, kDetailQuestion)) return false;

  Blanks(56, 17, 22);
  Blanks(55, 19, 23);
  // The 4 stands for the three uses taken below and the one taken by the close, so 6 uses left are
  // announced as 2.
  PrintAt(49, 12, con::Sjis("MEMORY 呪文の効果 残り") + con::NumExpr(Ext(g.GameState[GameState::MemoryUses]) - 4) +
                      con::Sjis("回  "));
  con::BoxFill(380, 360, 630, 416, 0);
  const bool current = g.GameState[GameState::ViewingOtherFloor] == 0;
  const float pos = g.PartyState[PartyState::Position];
  const int partyX = PositionX(pos);
  const int partyY = PositionY(pos);
  // When the reveal was set for the current floor, unvisited squares are marked too. It has no
  // effect on a viewed floor, whose squares must be visited.
  const bool revealAll = current && g.GameState[GameState::TrapRevealFloor] == g.PartyState[PartyState::Floor];
  for (int y = 0; y <= 19; ++y) {
    for (int x = 0; x <= 19; ++x) {
      // The party's own square is marked even if its visited digit is not 1, but only when the map
      // shows the floor it stands on.
      const bool partySquare = current && x == partyX && y == partyY;
      if (!(partySquare || VisitedDigit(g, k, x, y) == 1 || revealAll)) continue;
      const int code = SquareAt(current ? g.FloorMap : k.FloorMapCopy, x, y);
      for (const DetailMark& d : kDetailMarks) {
        if (d.code != code) continue;
        con::Locate(2 * x + 3, 21 - y);
        con::Color(d.colour);
        con::Print(d.mark);
      }
    }
  }
  g.GameState[GameState::MemoryUses] -= 3;
  // CloseMapDisplay made both settings before calling, but the question and the coloured marks
  // came in between, so they are made again for the closing wait.
  con::Color(4);
  ArmClick(g);
  return true;
}

}  // namespace game
