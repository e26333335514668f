// The mystery shop's recovery: the condition of the member who entered,
// or its spent spell points, level by level.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "game/packed.h"
#include "magic/spell_rules.h"

namespace game {
namespace {

void ClearQuestion() { con::BoxFill(201, 136, 439, 259, 0); }

void BlankTable() {
  for (int row = 15; row <= 17; ++row) {
    Blanks(0, row, 79);
  }
}

bool HasSchool(Game& g, int slot, int school) { return magic::PointsMax(g, slot, school, 1) > 0; }

// The two menus of the recovery share one row of buttons but are cut
// differently, each read by its own table: the service menu's areas meet
// with the gaps going outwards, the school menu's are shifted right and leave
// the first button's six leftmost columns dead.
constexpr Choice kServices[] = {
    {.box = {204, 210, 272, 248}, .keys = "1", .value = 1, .hit = {204, 210, 275, 248}},
    {.box = {276, 210, 344, 248}, .keys = "2", .value = 2},
    {.box = {348, 210, 436, 248}, .keys = "0", .value = 0, .hit = {345, 210, 436, 248}},
};
constexpr Choice kSchools[] = {
    {.box = {204, 210, 272, 248}, .keys = "1", .value = 1, .hit = {210, 210, 274, 248}},
    {.box = {276, 210, 344, 248}, .keys = "2", .value = 2, .hit = {275, 210, 349, 248}},
    {.box = {350, 210, 438, 248}, .keys = "0", .value = 0},
};

// The menu's choice: 0 leave, 1 condition, 2 spell points.
int MenuChoice(Game& g) {
  const int slot = Buyer(g);
  DrawButton(kServices[2]);
  ShopLabel(376, 220, "戻る");
  con::DrawText(240, 144, g.MemberNames[slot], 13);
  ShopLabel(240, 170, "どちらにしますか ?", 15);
  if (AboveNormal(g.MemberStats(slot, MemberStats::Condition))) DrawButton(kServices[0]);
  ShopLabel(207, 220, "状態回復");
  if (HasSchool(g, slot, 0) || HasSchool(g, slot, 1)) DrawButton(kServices[1]);
  ShopLabel(279, 220, "ＭＰ回復");
  for (;;) {
    const std::string key = ReadKeyOrClick(g);
    int choice = key.empty() ? ChoiceOfClick(kServices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                             : ChoiceOfKey(kServices, key);
    if (choice == 1 && g.MemberStats(slot, MemberStats::Condition) == Cond::Normal) choice = -1;
    if (choice == 2 && magic::PointsMax(g, slot, 0, 1) < 1 && magic::PointsMax(g, slot, 1, 1) < 1) choice = -1;
    if (choice >= 0) return choice;
  }
}

// True when the condition was cured and paid.
bool ConditionRecovery(Game& g) {
  const int slot = Buyer(g);
  ClearQuestion();
  const float condition = g.MemberStats(slot, MemberStats::Condition);
  const double price = ConditionPrice(condition, g.MemberValues(slot, MemberValues::Level));
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        con::DrawText(248, 188, PriceText(price), 13);
        ShopLabel(208, 154, "状態を正常に回復させますか ?", 15);
      },
      [&] { return price <= BuyerGold(g) && AboveNormal(g.MemberStats(slot, MemberStats::Condition)); });
  if (!yes) {
    ClearQuestion();
    return false;
  }
  Pay(g, price);
  g.MemberStats(slot, MemberStats::Condition) = Cond::Normal;
  return true;
}

// The prices of spell points. A level is offered from 500 gold a level and
// taken from 100 a level, though a point of it costs 1000 a level: the two
// only open the menu's rows, and the amount question holds the purchase to
// the gold.
bool LevelOffered(double gold, int level) { return gold >= 500.0 * level; }
bool LevelTaken(double gold, int level) { return gold >= 100.0 * level; }
con::Ext PointPrice(int level) { return static_cast<con::Ext>(level) * 1000; }

bool LevelFull(Game& g, int slot, int f, int level) {
  return magic::PointsNow(g, slot, f, level) == magic::PointsMax(g, slot, f, level);
}

// The levels of school f the buyer can be offered, the back button and the question.
void DrawLevels(Game& g, int slot, int f, const std::vector<Choice>& choices) {
  const double gold = BuyerGold(g);
  for (int L = 1; L <= 8; ++L) {
    const int k = L - 1, x = 38 * (k % 4), y = 32 * (k / 4);
    if (!LevelFull(g, slot, f, L) && LevelOffered(gold, L)) {
      DrawButton(ChoiceValued(choices, L));
      con::DrawText(217 + x, 192 + y, std::to_string(L), 13);
    }
  }
  DrawButton(ChoiceValued(choices, 0));
  ShopLabel(383, 192, "戻る");
  ShopLabel(208, 154, "どのレベルを回復させますか ?", 15);
}

// The level chosen (1..8), or 0 to go back; gathering the gold draws the levels again.
int ReadLevel(Game& g, int slot, int f, const std::vector<Choice>& choices) {
  for (bool redraw = true;;) {
    if (redraw) {
      DrawLevels(g, slot, f, choices);
      redraw = false;
    }
    const std::string key = ReadKeyOrClick(g);
    const int pick = key.empty() ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                                 : ChoiceOfKey(choices, key);
    if (pick == 0) return 0;
    if (pick == 9) {
      PoolGold(g);
      ClearQuestion();
      redraw = true;
      continue;
    }
    if (pick < 1) continue;
    if (!LevelTaken(BuyerGold(g), pick) || LevelFull(g, slot, f, pick)) continue;
    return pick;
  }
}

// The points of the level that are spent and that the buyer's gold pays for.
con::Ext PointsAffordable(Game& g, int slot, int f, int level) {
  con::Ext n = static_cast<con::Ext>(magic::PointsMax(g, slot, f, level)) - magic::PointsNow(g, slot, f, level);
  while (n * PointPrice(level) > BuyerGold(g)) n -= 1;
  return n;
}

// Asks how many of the n points to buy and sells them; "0" buys none.
void BuyPoints(Game& g, int slot, int f, int level, con::Ext n) {
  con::DrawText(224, 206, "Input 0 -" + con::StrExpr(n), 13);
  con::DrawText(224, 230, con::Sjis("1ＭＰにつき") + con::StrExpr(PointPrice(level)) + con::Sjis("です"), 13);
  for (;;) {
    Blanks(28, 10, 30);
    con::Locate(28, 10);
    const std::string typedText = con::LineInput("");
    if (typedText == "0") {
      Blanks(28, 10, 30);
      return;
    }
    // Spell points stay whole: a fraction typed is cut off.
    const std::optional<con::Ext> typed = TypedAmount(typedText);
    if (!typed || *typed < 0 || *typed > n) continue;
    const con::Ext amount = *typed;
    float& points = magic::PointsNow(g, slot, f, level);
    points = con::Sng(points + amount);
    Pay(g, con::Dbl(amount * PointPrice(level)));
    con::Locate(40 * f + 5 * (level - 1), 15);
    con::Print(con::Using("####", {points}));
    con::Locate(65, con::CInt(g.ShopMember) + 17);
    con::Print(con::Using("##############", {BuyerGold(g)}));
    return;
  }
}

// The level choice and the purchases of school f; comes back for the school choice.
void SpellLevelChoice(Game& g, int f) {
  const int slot = Buyer(g);
  for (;;) {
    ClearQuestion();
    const std::vector<Choice> choices = LevelChoices(PartySize(g));
    if (PartySize(g) > 1) {
      DrawButton(ChoiceValued(choices, 9));
      ShopLabel(360, 224, "金を集める");
    }
    const int level = ReadLevel(g, slot, f, choices);
    if (level == 0) return;

    ClearQuestion();
    ShopLabel(208, 148, "ＭＰをいくら回復させますか ?", 15);
    const con::Ext n = PointsAffordable(g, slot, f, level);
    if (n < 1) {
      Blanks(28, 10, 30);
      continue;
    }
    BuyPoints(g, slot, f, level, n);
  }
}

// The table and the school choice. Returns true to leave for the meeting
// screen, false to show the menu again.
bool SpellPointRecovery(Game& g) {
  const int slot = Buyer(g);
  for (;;) {
    bool missing = false;
    for (int f = 0; f < 2; ++f) {
      for (int L = 1; L <= 8; ++L) {
        const int t = 40 * f + 5 * (L - 1);
        con::Locate(t, 15);
        con::Print(con::Using("####", {magic::PointsNow(g, slot, f, L)}));
        con::Locate(t + 3, 16);
        con::Print("/");
        con::Locate(t, 17);
        con::Print(con::Using("####", {magic::PointsMax(g, slot, f, L)}));
        if (magic::PointsNow(g, slot, f, L) < magic::PointsMax(g, slot, f, L)) missing = true;
      }
    }
    if (!missing) {
      BlankTable();
      ClearQuestion();
      return false;
    }
    ClearQuestion();
    DrawButton(kSchools[2]);
    ShopLabel(378, 220, "戻る");
    if (HasSchool(g, slot, 0)) DrawButton(kSchools[0]);
    ShopLabel(207, 220, "神聖呪文");
    if (HasSchool(g, slot, 1)) DrawButton(kSchools[1]);
    ShopLabel(279, 220, "魔法呪文");
    ShopLabel(216, 154, "どのＭＰを回復させますか ?", 15);
    int school = -1;
    while (school < 0) {
      const std::string key = ReadKeyOrClick(g);
      // 0 back, 1 priest, 2 mage
      const int pick = key.empty() ? ChoiceOfClick(kSchools, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                                   : ChoiceOfKey(kSchools, key);
      if (pick == 0) {
        BlankTable();
        ClearQuestion();
        return true;
      }
      if (pick > 0 && HasSchool(g, slot, pick - 1)) school = pick - 1;
    }
    SpellLevelChoice(g, school);
  }
}

}  // namespace

double ConditionPrice(float condition, double level) {
  const con::Ext v = level;
  con::Ext price = 0;
  if (StoneOrWorse(condition)) price = 400 * v;
  if (PoisonDigitSet(condition)) price += 100 * v;
  if (ParalysisDigitSet(condition)) price += 200 * v;
  if (price > 100000000) price = 100000000;
  return con::Dbl(price);
}

std::vector<Choice> LevelChoices(int partySize) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  std::vector<Choice> choices;
  for (int L = 1; L <= 8; ++L) {
    const int k = L - 1, x = 38 * (k % 4), y = 32 * (k / 4);
    choices.push_back({.box = {207 + x, 186 + y, 243 + x, 216 + y}, .keys = kDigits[L], .value = L});
    // The upper row answers one pixel lower than it is drawn, to the top of
    // the lower row: the row between them is no gap for the levels.
    if (L <= 4) choices.back().hit = {207 + x, 186, 243 + x, 217};
  }
  choices.push_back({.box = {359, 186, 439, 216}, .keys = kDigits[0], .value = 0});
  if (partySize > 1) choices.push_back({.box = {359, 218, 439, 248}, .value = 9});
  return choices;
}

ShopNext RecoveryService(Game& g) {
  for (;;) {
    const int choice = MenuChoice(g);
    if (choice == 0) return std::nullopt;
    if (choice == 1 && ConditionRecovery(g)) return std::nullopt;
    if (choice == 2 && SpellPointRecovery(g)) return std::nullopt;
  }
}

}  // namespace game
