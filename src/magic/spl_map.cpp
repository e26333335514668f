// The locate text and the map: where the party stands, as text or as the
// map of its floor, with the MEMORY uses that a request spends.
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/packed.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/visited_map.h"
#include "magic/spell_rules.h"
#include "magic/spl_map.h"

namespace game {

using con::Ext;

namespace {

// Shows where the party stands, as text or as a map of visited squares, and settles what a map
// request costs. MapDisplay picks between the text alone, the map of a bonus floor and
// MapRequestDisplay, which may pass through ChooseMapFloor to AskViewedFloor. Once something has
// been shown, control ends in CloseMapDisplay, which clears the screen, takes the closing use and
// resets the request. ViewingOtherFloor is the shared switch: grid, visited record, marker and
// text depend on it, so it must be right before any drawing starts.
bool InBonus(const Game& g) { return g.GameState[GameState::BonusFloor] > 0; }
bool OtherFloor(const Game& g) { return g.GameState[GameState::ViewingOtherFloor] == 1; }

// The records come in groups of ten floors, and this is the floor's place in its group: floor 1
// gives slot 0, floor 10 gives 9, and floor 11 gives (11 + 9) mod 10 = 0 again.
int Slot(const Game& g, const SplCast& k) {
  const float floor = OtherFloor(g) ? k.viewedFloor : g.PartyState[PartyState::Floor];
  return static_cast<int>(con::Mod(Ext(floor) + 9, 10));
}

// The floor the map shows: the party's, or the other floor built for it.
const FloorGrid& ShownFloor(const Game& g, const SplCast& k) { return OtherFloor(g) ? k.FloorMapCopy : g.FloorMap; }

bool OneOf(int v, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (v == c) return true;
  }
  return false;
}

// One side of a square: the gap of an open side keeps the corner pixels, a
// closed side is drawn whole, a door adds its little box.
void DrawSide(int code, std::initializer_list<int> open, int ox1, int oy1, int ox2, int oy2, int cx1, int cy1,
              int cx2, int cy2) {
  // An open side is painted over in colour 0 from just inside one corner to just inside the other;
  // any code not in the list counts as closed.
  if (OneOf(code, open)) {
    con::Line(ox1, oy1, ox2, oy2, 0);
  } else {
    con::Line(cx1, cy1, cx2, cy2, 15);
  }
}

void DrawSquare(const Game& g, const SplCast& k, int x, int y) {
  // Squares are 16 wide and 18 high with y counted upwards, so y 19 starts at pixel row 36 and y 0
  // at 378. The mark printed later at text row 21 - y lands in the same square.
  const int r = 18 * (21 - y);
  const int left = 16 * x + 19;
  const int right = 16 * x + 34;
  con::Pset(16 * x + 27, r + 9, 15);
  const FloorGrid& map = ShownFloor(g, k);
  const int west = WestWallOf(map, x, y);
  const int east = EastWallOf(map, x, y);
  const int south = SouthWallOf(map, x, y);
  const int north = NorthWallOf(map, x, y);
  // The open codes differ by side: 9 opens only the west, 8 the east, 11 the south and 10 the
  // north, while 0 and 16 open any of them. Door codes are in no open list, so a door gets its
  // full wall first and then its box.
  DrawSide(west, {0, 9, 16}, left, r + 1, left, r + 16, left, r, left, r + 17);
  DrawSide(east, {0, 8, 16}, right, r + 1, right, r + 16, right, r, right, r + 17);
  if (OneOf(west, {2, 5})) con::Box(left, r + 3, left + 2, r + 14, 15);
  if (OneOf(east, {2, 4})) con::Box(right - 2, r + 3, right, r + 14, 15);
  DrawSide(south, {0, 11, 16}, left + 1, r + 17, right - 1, r + 17, left, r + 17, right, r + 17);
  DrawSide(north, {0, 10, 16}, left + 1, r, right - 1, r, left, r, right, r);
  if (OneOf(south, {2, 7})) con::Box(16 * x + 23, r + 15, 16 * x + 31, r + 17, 15);
  if (OneOf(north, {2, 6})) con::Box(16 * x + 23, r, 16 * x + 31, r + 2, 15);

  const int code = SquareAt(map, x, y);
  con::Locate(2 * x + 3, 21 - y);
  if (code == SquareCode::Dark) con::Print("?");
  // On a bonus floor the dark mark is the only one given; leaving here also skips the colour
  // change below.
  if (InBonus(g)) return;
  if (code == SquareCode::Spinner) con::Print("?");
  if (code == SquareCode::Pit || code == SquareCode::Spring || code == SquareCode::Swamp) con::Print("!");
  if (code == SquareCode::Bottom) con::Print("$");
  // Only the stair letters use colour 6. Going back to 7 keeps the marks of the next square in the
  // colour that DrawFloorMap set.
  con::Color(6);
  if (code == SquareCode::StairsUp) con::Print("U");
  if (code == SquareCode::StairsDown) con::Print("D");
  con::Color(7);
}

void DrawPartyMarker(const Game& g) {
  const float p = PartyPositionWord(g);
  const int x = PositionX(p);
  const int y = PositionY(p);
  const int px = 16 * x + 24;
  const int py = 18 * (21 - y) + 6;
  con::BoxFill(px, py, px + 6, py + 6, 0);
  if (OtherFloor(g)) return;
  std::vector<std::pair<int, int>> corners;
  // The triangle points up for facing 0, right for 1, down for 2 and left for any other value; up
  // on the screen is towards higher y.
  switch (PositionFacing(p)) {
    case 0: corners = {{px + 3, py}, {px, py + 6}, {px + 6, py + 6}}; break;
    case 1: corners = {{px + 6, py + 3}, {px, py}, {px, py + 6}}; break;
    case 2: corners = {{px, py}, {px + 6, py}, {px + 3, py + 6}}; break;
    default: corners = {{px, py + 3}, {px + 6, py + 6}, {px + 6, py}}; break;
  }
  con::Polygon(corners, 11, true);
}

// This floor or another one, by key or by click.
SplEnd ChooseMapFloor(Game& g, SplCast& k) {
  con::Color(7);
  PrintAt(23, 15, con::Sjis("      どちらを見ますか ?  "));
  con::BoxFill(215, 320, 405, 358, 0);
  // The pair is cut at x 310/311, the gap between the boxes split between them.
  static constexpr Choice kFloors[] = {
      {.box = {215, 320, 293, 358}, .keys = "0", .value = 0, .hit = {215, 320, 310, 358}},
      {.box = {327, 320, 405, 358}, .keys = "1", .value = 1, .hit = {311, 320, 405, 358}},
  };
  for (const Choice& c : kFloors) DrawButton(c);
  con::DrawText(203, 330, con::Sjis("0  この階"), 13);
  con::DrawText(315, 330, con::Sjis("1  別の階"), 13);
  con::DrawText(331, 364, con::Sjis("２回分消費します"), 13);
  bool other = false;
  // Goes round until a key or a click matches one of the two choices; a negative value means no
  // match.
  for (;;) {
    // A click is looked at before a key that came in the same pass.
    const std::string key = KeyOrClick(g);
    const int floor = key.empty()
                          ? ChoiceOfClick(kFloors, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                          : ChoiceOfKey(kFloors, key);
    if (floor >= 0) {
      other = floor == 1;
      break;
    }
  }
  if (!other) {
    g.GameState[GameState::ViewingOtherFloor] = 0;
    return DrawFloorMap(g, k);
  }
  g.GameState[GameState::ViewingOtherFloor] = 1;
  return AskViewedFloor(g, k);
}

}  // namespace

// One cell packs five squares as decimal digits, the lowest x in the lowest digit. For x = 7 the
// column is 1 and the place 100, so a cell of 10100 gives 101, whose last digit 1 means visited.
int VisitedDigit(const Game& g, const SplCast& k, int x, int y) {
  Ext value;
  if (InBonus(g)) {
    value = g.BonusVisited(y, x / 5);
  } else if (OtherFloor(g)) {
    value = k.FloorFileData(Slot(g, k), y, x / 5);
  } else {
    value = g.VisitedMap(Slot(g, k), y, x / 5);
  }
  Ext place = 1;
  for (int i = 0; i < x % 5; ++i) place *= 10;
  return static_cast<int>(con::Mod(con::Int(value / place), 10));
}

SplEnd DrawFloorMap(Game& g, SplCast& k) {
  con::Cls();
  con::Color(6);
  for (int i = 0; i <= 19; ++i) {
    // The side numbers run from 19 at the top to 0 at the bottom, to agree with squares drawn at
    // text row 21 - y.
    const std::string down = con::Using("##", {19 - i});
    PrintAt(0, i + 2, down);
    PrintAt(43, i + 2, down);
    const std::string across = con::Using("##", {i});
    PrintAt(2 * i + 2, 1, across);
    PrintAt(2 * i + 2, 22, across);
  }
  con::Color(7);
  for (int y = 0; y <= 19; ++y) {
    for (int x = 0; x <= 19; ++x) {
      // Only a 1 is a visited square: a damaged digit counts as unseen and
      // costs the player nothing of the rest of the floor's record.
      if (VisitedDigit(g, k, x, y) != 1) continue;
      DrawSquare(g, k, x, y);
    }
  }
  // The marker comes after the squares because it blanks its own small box first; drawn earlier,
  // it would be overlaid by the square's dot and mark.
  DrawPartyMarker(g);
  ShowPartyPosition(g, k, 55, 4);
  return CloseMapDisplay(g, k);
}

void ShowPartyPosition(Game& g, const SplCast& k, int c, int r) {
  const float p = PartyPositionWord(g);
  con::Locate(c - 1, r - 1);
  con::Color(6);
  bool square = true;
  if (InBonus(g)) {
    con::Print(con::Sjis("ボーナスダンジョン"));
  } else if (!OtherFloor(g)) {
    con::Print(con::Sjis("地下") + con::NumSingle(g.PartyState[PartyState::Floor]) + con::Sjis("階"));
  } else {
    con::Print(con::Sjis("地下") + con::NumSingle(k.viewedFloor) + con::Sjis("階"));
    // The party does not stand on the viewed floor, so its square and facing are left out.
    square = false;
  }
  if (square) {
    PrintAt(c - 1, r + 1, con::Sjis("北に") + con::NumExpr(PositionY(p)));
    PrintAt(c - 1, r + 2, con::Sjis("東に") + con::NumExpr(PositionX(p)));
    PrintAt(c + 7, r + 3, con::Sjis("の所にいます"));
    const int facing = PositionFacing(p);
    PrintAt(c - 1, r + 5, g.DirectionName[facing] + con::Sjis("を向いています"));
  }
  // CloseMapDisplay takes one use after this text is shown, so the count is given as if already
  // taken: with 5 uses left it says 4.
  if (g.GameState[GameState::MapRequest] > 0) {
    PrintAt(c - 5, r + 8, con::Sjis("MEMORY 呪文の効果 残り") +
                              con::NumExpr(Ext(g.GameState[GameState::MemoryUses]) - 1) + con::Sjis("回"));
  }
}

SplEnd CloseMapDisplay(Game& g, SplCast& k) {
  con::Color(4);
  ArmClick(g);
  bool wait = true;
  // The detail view takes 3 uses and the close takes 1 more, so at least 4 must be left; with
  // exactly 4 the count ends at 0.
  if (g.GameState[GameState::MapRequest] > 0 && g.GameState[GameState::MemoryUses] > 3 &&
      g.PartyState[PartyState::DeepestFloor] > 99 && !InBonus(g)) {
    wait = MapDetailView(g, k);
  }
  if (wait) {
    float ticks = 0;
    BlinkWait(g, 32, 23, kHitAnyKey, kClickLeftButton, ticks);
  }
  con::Cls();
  g.GameState[GameState::ViewingOtherFloor] = 0;
  // Only a pending request spends a use and answers Leave. A display without one costs nothing
  // here and answers Finish.
  if (g.GameState[GameState::MapRequest] > 0) {
    g.GameState[GameState::MemoryUses] -= 1;
    g.GameState[GameState::MapRequest] = 0;
    return SplEnd::Leave;
  }
  return SplEnd::Finish;
}

SplEnd MapDisplay(Game& g, SplCast& k) {
  g.GameState[GameState::ViewingOtherFloor] = 0;
  g.GameState[GameState::SpellTargetSide] = 0;
  const float kind = SpellField(g, k.s, SpellTable::Target);
  // A Target of 1 or less leaves the side at 0, which means the text alone; a Target of 2 gives 1
  // and leads to a map.
  if (kind > 1) g.GameState[GameState::SpellTargetSide] = con::Sng(Ext(kind) - 1);
  con::Color(6);
  if (g.GameState[GameState::SpellTargetSide] == 0) {
    ShowPartyPosition(g, k, 35, 17);
    return CloseMapDisplay(g, k);
  }
  if (InBonus(g)) return DrawFloorMap(g, k);
  return MapRequestDisplay(g, k);
}

SplEnd MapRequestDisplay(Game& g, SplCast& k) {
  if (g.GameState[GameState::Affliction] == 3) {
    // Nothing is shown or spent; the request is spent all the same, so that
    // the next call of SPL casts again.
    g.GameState[GameState::MapRequest] = 0;
    return SplEnd::Finish;
  }
  // The choice of floor needs two uses because another floor costs two: BuildViewedFloor takes one
  // and CloseMapDisplay the other. With fewer, the current map is drawn without asking.
  if (g.GameState[GameState::MapRequest] < 2 || g.GameState[GameState::MemoryUses] < 2 || InBonus(g)) {
    return DrawFloorMap(g, k);
  }
  return ChooseMapFloor(g, k);
}

}  // namespace game
