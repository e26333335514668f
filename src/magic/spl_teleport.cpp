// The teleport: outside a fight the player names a floor (or the town) and a
// square; in a fight the party is thrown to a random square of its floor or
// of one up to nine floors higher.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party_combat.h"
#include "game/spell_exit.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"
#include "magic/spells.h"
#include "magic/spl_cast.h"

namespace game {

using con::Ext;

namespace {

constexpr int kMageNow7 = PointsNowColumn(1, 7);   // column 66
constexpr int kMageMost7 = PointsMaxColumn(1, 7);  // column 74

SplEnd Refuse(Game& g) {
  PrintAt(24, 16, con::Sjis("移動できません"));
  TMWAIT(g);
  return SplEnd::Finish;
}


SplEnd RandomTeleport(Game& g) {
  const float floor = g.PartyState[PartyState::Floor];
  const float deepest = g.PartyState[PartyState::DeepestFloor];
  int up = 0;
  if (!(Ext(con::Rnd()) * 10 > 5 || deepest == 1)) {
    up = static_cast<int>(con::Int(Ext(con::Rnd()) * 10));
    if (up > floor - 1) up = static_cast<int>(floor - 1);
  }
  g.PartyState[PartyState::PreviousFloor] = floor;
  g.PartyState[PartyState::Floor] = con::Sng(Ext(floor) - up);
  if (up > 0) {
    g.GameState[GameState::LeftFloor] = floor;
    g.GameState[GameState::TeleportBuild] = 1;
    FLREAD(g);
    g.GameState[GameState::TeleportBuild] = 0;
    if (g.PartyState[PartyState::Floor] > 999) g.PartyState[PartyState::IdentifySpell] = 0;
  }
  int x = 0;
  int y = 0;
  for (;;) {
    x = static_cast<int>(con::Int(Ext(con::Rnd()) * 20));
    y = static_cast<int>(con::Int(Ext(con::Rnd()) * 20));
    const Ext r = con::Rnd();
    if (!(SquareAt(g, x, y) == SquareCode::Rock && r * 5 > 1)) break;
  }
  const float word = WithSquare(g.PartyState[PartyState::Position], x, y);
  g.PartyState[PartyState::Position] = word;
  g.PartyState[PartyState::PreviousPosition] = word;
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  SetSpellExit(g, SpellExit::RandomSquare);
  return SplEnd::Finish;
}

// The twenty buttons of the square chooser, 0 to 9 above and A to J below
// (their keys), valued 0 to 19. The rows are cut at y 382/383, the gap going
// to the nearer row.
std::vector<Choice> SquareChoices() {
  static constexpr const char* kKeys[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                          "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj"};
  std::vector<Choice> choices;
  for (int k = 0; k < 20; ++k) {
    const int c = k % 10, r = k / 10;
    choices.push_back({.box = {63 * c + 19, 48 * r + 336, 63 * c + 63, 48 * r + 380}, .keys = kKeys[k], .value = k,
                       .hit = {63 * c + 19, r == 0 ? 336 : 383, 63 * c + 63, r == 0 ? 382 : 428}});
  }
  return choices;
}

void DrawSquareChooser() {
  const std::vector<Choice> choices = SquareChoices();
  for (int k = 0; k < 20; ++k) {
    const int c = k % 10;
    const int r = k / 10;
    DrawButton(choices[static_cast<size_t>(k)]);
    const std::string value = con::StrSingle(static_cast<float>(k));
    if (k < 10) {
      con::DrawText(63 * c, 48 * r + 349, value, 13);
      con::DrawText(63 * c + 17, 48 * r + 340, value, 13, 2, 2);
    } else {
      con::DrawText(63 * c + 8, 48 * r + 349, std::string(1, static_cast<char>(k + 55)), 13);
      con::DrawText(63 * c + 9, 48 * r + 340, value, 13, 2, 2);
    }
  }
}

// One answer of the chooser; -1 for a key or click that names no square.
int ReadSquareChoice(Game& g) {
  ArmClick(g);
  std::string key;
  for (;;) {
    key = con::Inkey();
    if (!key.empty() || g.GameState[GameState::MouseClicked] == 1) break;
    con::WaitForInput();
  }
  if (!key.empty()) {
    con::ClickEvent(false);
    return ChoiceOfKey(SquareChoices(), key);
  }
  return ChoiceOfClick(SquareChoices(), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
}

void ShowRange(Game& g, float low, float high, float most7, float now7) {
  const float floor = g.PartyState[PartyState::Floor];
  const float deepest = g.PartyState[PartyState::DeepestFloor];
  con::Color(6);
  PrintAt(27, 18, "Input " + con::NumSingle(low) + "-" + con::NumSingle(high));
  if (floor < deepest) PrintAt(39, 19, con::Sjis(" 同じ階での移動は .（ピリオド）を入力"));
  if (deepest >= 1002 && g.GameState[GameState::ItemCast] != 1) {
    PrintAt(19, 21, most7 > 9 && now7 > 1 ? con::Sjis("１０００階につき１ＭＰを消費します")
                                          : con::Sjis("一回の移動距離は１０００階以内です"));
  }
  PrintAt(23, 23, con::Sjis("現在は地下") + con::NumSingle(floor) + con::Sjis("階にいます"));
}

}  // namespace

namespace {

// Where a chosen teleport may start: not in the bonus labyrinth, and in the
// expert mode only from a staircase.
bool TeleportAllowedHere(const Game& g) {
  if (g.GameState[GameState::BonusFloor] > 0) return false;
  if (g.GameState[GameState::ExpertMode] == 0) return true;
  const float pos = g.PartyState[PartyState::Position];
  const int code = SquareAt(g, PositionX(pos), PositionY(pos));
  return code == SquareCode::StairsUp || code == SquareCode::StairsDown;
}

// The floors that may be named, by the caster's level-7 mage points.
struct FloorRange {
  float low = 0, high = 0;
  float most7 = 0, now7 = 0;
};

FloorRange TeleportRange(const Game& g, const SplCast& k) {
  const float floor = g.PartyState[PartyState::Floor];
  const float deepest = g.PartyState[PartyState::DeepestFloor];
  FloorRange r;
  r.most7 = g.MemberStats(k.caster, kMageMost7);
  r.now7 = g.MemberStats(k.caster, kMageNow7);
  r.high = con::Sng(Ext(deepest) - 1);
  r.low = 0;
  if (r.most7 <= 9) {
    r.high = std::min(r.high, con::Sng(Ext(floor) + 1000));
    r.low = std::max(r.low, con::Sng(Ext(floor) - 1000));
  } else {
    Ext allowance = Ext(r.now7) + 1;
    const Ext cap = r.most7 <= 99 ? 10 : 30;
    if (allowance > cap) allowance = cap;
    if (g.GameState[GameState::ItemCast] == 1) allowance = k.n;
    int32_t top = con::StoreLong(Ext(floor) + 1000 * allowance);
    if (top > 30000) top = 30000;
    r.high = std::min(r.high, static_cast<float>(top));
    r.low = std::max(r.low, con::Sng(Ext(floor) - 1000 * allowance));
    r.high = std::min(r.high, con::Sng(Ext(deepest) - 1));
  }
  return r;
}

// The floor named: a whole number in the range (0 the town), or "." for the
// party's own floor above the deepest (`byPeriod` then set).
Ext AskFloor(const Game& g, const FloorRange& r, bool& byPeriod) {
  const float floor = g.PartyState[PartyState::Floor];
  const float deepest = g.PartyState[PartyState::DeepestFloor];
  byPeriod = false;
  for (;;) {
    Blanks(21, 16, 58);
    con::Color(7);
    con::Locate(21, 16);
    const std::string line = con::LineInput(con::Sjis("地下何階に移動しますか ?  "));
    if (line == ".") {
      if (floor < deepest) {
        byPeriod = true;
        return floor;
      }
      continue;
    }
    // Enter alone, or text that is no number, is no answer: only a typed
    // number takes the party anywhere, the town included. A floor is a whole
    // number: ".5" or "1e-3" is no floor, and never the town.
    if (!con::SpellsNumber(line.substr(0, 5))) continue;
    double value;
    try {
      value = con::Val(line.substr(0, 5));
    } catch (const con::RuntimeError& e) {
      if (e.number != con::err::Overflow) throw;
      continue;  // a number beyond a double's range ("9E999") is asked for again
    }
    const Ext chosen = value;
    if (chosen != con::Int(chosen) || chosen < r.low || chosen > r.high) continue;
    Blanks(9, 21, 60);
    Blanks(9, 23, 60);
    return chosen;
  }
}

// A jump of more than 1000 floors costs the caster a further cast of the
// spell for each thousand beyond the first.
void PayTheDistance(Game& g, const SplCast& k, Ext chosen) {
  const float floor = g.PartyState[PartyState::Floor];
  const Ext distance = chosen > floor ? chosen - floor : floor - chosen;
  if (distance <= 1000) return;
  const Ext extra = con::Int((distance - 1) / 1000);
  float record = con::Sng(Ext(k.caster) * 1000 + extra);
  if (k.casterPos > 0) g.PartyCombat(k.casterPos - 1, PartyCombat::Multiplier) = record;
  g.GameState[GameState::CurrentMember] = static_cast<float>(k.caster);
  g.GameState[GameState::SpellCode] = 51;
  g.GameState[GameState::PowerMultiplier] = con::Sng(con::Mod(record, 1000));
  g.GameState[GameState::CasterSlot] = 0;
  SPU(g, k.caster, 51, g.GameState[GameState::PowerMultiplier], 0);
}

// The square named on the chooser: north first, then east.
void AskSquare(Game& g, int& x, int& y) {
  for (int row = 16; row <= 21; ++row) Blanks(10, row, 69);
  Blanks(17, 23, 50);
  PrintAt(19, 16, con::Sjis("北にいくつの地点へ移動しますか ?"));
  DrawSquareChooser();
  y = -1;
  while ((y = ReadSquareChoice(g)) < 0) {
  }
  x = -1;
  for (;;) {
    Blanks(17, 16, 60);
    PrintAt(25, 16, con::Sjis("東にいくつの地点へ移動しますか ?"));
    if ((x = ReadSquareChoice(g)) >= 0) break;
  }
}

// Puts the party on square (x, y) of floor `chosen`, building that floor
// when it is another; nothing when it is the square the party stands on.
SplEnd MoveTo(Game& g, Ext chosen, int x, int y) {
  const float floor = g.PartyState[PartyState::Floor];
  const float old = g.PartyState[PartyState::Position];
  if (chosen == floor && x == PositionX(old) && y == PositionY(old)) return SplEnd::Finish;
  if (chosen != floor) {
    con::BoxFill(1, 330, 639, 430, 0);
    Blanks(10, 17, 65);
    g.PartyState[PartyState::PreviousFloor] = floor;
    g.PartyState[PartyState::PreviousPosition] = old;
    g.GameState[GameState::LeftFloor] = floor;
    con::Color(4);
    g.GameState[GameState::TeleportBuild] = 1;
    g.PartyState[PartyState::Floor] = con::Sng(chosen);
    FLREAD(g);
    g.GameState[GameState::TeleportBuild] = 0;
    if (chosen > 999) g.PartyState[PartyState::IdentifySpell] = 0;
  }
  const float word = WithSquare(old, x, y);
  g.PartyState[PartyState::Position] = word;
  g.PartyState[PartyState::PreviousPosition] = word;
  g.PartyState[PartyState::PreviousFloor] = con::Sng(chosen);
  SetSpellExit(g, SpellExit::ChosenSquare);
  return SplEnd::Finish;
}

}  // namespace

SplEnd TeleportEffect(Game& g, SplCast& k) {
  if (!TeleportAllowedHere(g)) return Refuse(g);
  if (SpellCodeNow(g) > 90) return RandomTeleport(g);
  if (g.PartyState[PartyState::DeepestFloor] < 2) return Refuse(g);

  const FloorRange range = TeleportRange(g, k);
  ShowRange(g, range.low, range.high, range.most7, range.now7);
  bool byPeriod = false;
  const Ext chosen = AskFloor(g, range, byPeriod);
  if (!byPeriod) {
    PayTheDistance(g, k, chosen);
    if (chosen == 0) {
      g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
      KIKAN(g);
      SetSpellExit(g, SpellExit::Town);
      return SplEnd::Finish;
    }
  }
  int x = 0, y = 0;
  AskSquare(g, x, y);
  return MoveTo(g, chosen, x, y);
}

}  // namespace game
