/*
 * Runs the class list that finishes a new character, whose record sits in slot TrainNewSlot. Each
 * choice carries one number, built by Code and taken apart by ClassInputOf, so keys and clicks
 * share one switch. A pick that ClassEligible accepts goes to GiveStartingValues, which fills in
 * hit points and gold and calls LearnSchool for the spells. Going back returns to the stat
 * allocation, and cancelling frees the slot.
 */
#include "guild/class_choice.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/packed.h"
#include "guild/train.h"

namespace game::guild {

namespace {

// The class is the last digit and the action the rest: Pick is 3, so class 5 packs to 35 and
// unpacks as 35 / 10 = 3 and 35 % 10 = 5. A plain 0 reads as None, and the class must stay below
// 10.
constexpr int Code(ClassAction a, int cls = 0) { return static_cast<int>(a) * 10 + cls; }

constexpr Choice Pick(int k) {
  constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  return {.box = {348, 36 * k + 12, 452, 36 * k + 42}, .keys = kDigits[k], .value = Code(ClassAction::Pick, k)};
}

// Back is entry 0, cancel entry 1 and class k entry 2 + k; ClassChoice draws the buttons by these
// positions.
constexpr Choice kClassChoices[] = {
    // The way back answers from x 336, four pixels inside its box's left edge.
    {.box = {332, 390, 476, 420}, .keys = "0", .value = Code(ClassAction::Back), .hit = {336, 390, 476, 420}},
    {.box = {508, 390, 628, 420}, .keys = "Zz", .value = Code(ClassAction::Cancel)},
    Pick(0), Pick(1), Pick(2), Pick(3), Pick(4), Pick(5), Pick(6), Pick(7),
};

}  // namespace

ChoiceTable ClassChoices() { return kClassChoices; }

ClassInput ClassInputOf(int value) { return {static_cast<ClassAction>(value / 10), value % 10}; }

namespace {

// The level-1 spells of one school (spells first..first + 29), each learnt by
// its chance plus twice the stat in `statColumn` over 10; every level-1
// spell counts towards the school's first points, at most 2.
void LearnSchool(Game& g, int slot, int first, int statColumn, int pointsColumn, int maxColumn) {
  // Below 10 the stat lowers the chance: 8 gives -4, so a spell with flags of 601 is learnt at 56
  // in 100, and one with a stat of 12 at 64.
  const int bonus = (StatOf(g.MemberStats(slot, statColumn)) - 10) * 2;
  int n = 0;
  for (int p = first; p <= first + 29; ++p) {
    const float flags = g.SpellTable(p, SpellTable::Flags);
    // A spell whose last flag digit is 0 is left out of the count as well as the draw.
    if (con::Mod(flags, 10) == 0 || SpellLevel(g, p) > 1) continue;
    ++n;
    const con::Ext chance = con::Mod(con::Int(flags / 10.0L), 1000) + bonus;
    if (con::Rnd() * 100 > chance) continue;
    SetSpellKnown(g, slot, p, true);
  }
  // Spells 1 to 5 and 31 to 34 are the level-1 ones in the spell table, so either school counts
  // more than 2 and is cut to 2, however many were learnt.
  if (n > 2) n = 2;
  g.MemberStats(slot, pointsColumn) = static_cast<float>(n);
  g.MemberStats(slot, maxColumn) = static_cast<float>(n);
}

}  // namespace

void GiveStartingValues(Game& g, int s, int c) {
  float& code = g.MemberStats(s, MemberStats::ClassCode);
  code = WithClass(code, c);

  const con::Ext r = HitPointCodeOf(g, s);
  // The spread is included: Int of a draw times spread + 1 gives 0 up to the spread itself.
  const con::Ext h = FirstHitPoints(r) + con::Int(con::Rnd() * (FirstHitPointsSpread(r) + 1));
  g.MemberStats(s, MemberStats::MaxHPPieces) = con::Sng(h);
  g.MemberStats(s, MemberStats::HPPieces) = con::Sng(h);
  const con::Ext first = con::Int(con::Rnd() * 40);
  // Two draws of 0 to 39 plus 101 make 101 to 179 gold, with the middle amounts likelier than the
  // ends.
  const con::Ext gold = first + con::Int(con::Rnd() * 40) + 101;
  g.MemberStats(s, MemberStats::GoldPieces) = con::Sng(gold);
  // The whole values are copied from the pieces just written, so both forms start out equal.
  g.MemberValues(s, MemberValues::HP) = g.MemberStats(s, MemberStats::HPPieces);
  g.MemberValues(s, MemberValues::MaxHP) = g.MemberStats(s, MemberStats::HPPieces);
  g.MemberValues(s, MemberValues::Gold) = g.MemberStats(s, MemberStats::GoldPieces);
  g.GameState[GameState::CurrentMember] = static_cast<float>(s);

  if (c == CharClass::Swordsman || c == CharClass::Scout || c == CharClass::Shadowblade) return;
  // Mage and Spellsword are named because a class without the school has 0 as its first level,
  // which the test for more than 1 would let through. A class that starts casting later, at level
  // 3 or 4, is stopped by that test. The mage school below works the same way.
  if (c != CharClass::Mage && c != CharClass::Spellsword && !(g.ClassTable(c, ClassTable::PriestFirstLevel) > 1))
    LearnSchool(g, s, 1, MemberStats::StatColumn(Stat::Faith), MemberStats::PriestPoints, MemberStats::PriestPointsMax);
  if (c != CharClass::Priest && c != CharClass::Paladin && !(g.ClassTable(c, ClassTable::MageFirstLevel) > 1))
    LearnSchool(g, s, 31, MemberStats::StatColumn(Stat::Knowledge), MemberStats::MagePoints,
                MemberStats::MagePointsMax);
}

Place ClassChoice(Game& g, TrainLocals& t) {
  const int s = t.TrainNewSlot;
  Blanks(40, 20, 40);
  Blanks(40, 21, 40);
  Blanks(40, 22, 40);
  Blanks(40, 23, 39);
  con::BoxFill(320, 390, 638, 431, 0);
  for (int r = 8; r <= 22; ++r) Blanks(16, r, 22);
  Blanks(43, 19, 28);
  con::BoxFill(152, 138, 288, 430, 0);
  Blanks(40, 20, 40);
  con::BoxFill(320, 390, 630, 430, 0);

  for (int k = 0; k <= 7; ++k) {
    if (ClassEligible(g, t, k)) {
      con::Color(6);
      DrawButton(kClassChoices[2 + k]);
    } else {
      con::Color(2);
    }
    PrintAt(41, 2 * k + 1, con::NumExpr(k + 1) + "  " + g.ClassNames[k]);
  }
  con::Color(7);
  PrintAt(45, 20, con::Sjis("どのクラスにしますか ?"));
  DrawButton(kClassChoices[0]);
  con::Color(6);
  PrintAt(40, 22, con::Sjis("0  能力値増減に戻る"));
  DrawButton(kClassChoices[1]);
  PrintAt(62, 22, con::Sjis("Z  登録取り止め"));

  for (;;) {
    const Input in = WaitChoice(g, t);
    const ClassInput act = ClassInputOf(in.click ? ChoiceOfClick(kClassChoices, in.x, in.y, 0)
                                                 : ChoiceOfKey(kClassChoices, in.key, 0));
    switch (act.action) {
      case ClassAction::None: break;
      case ClassAction::Back:
        // Covers the column of buttons from the top of the first, y 12, to the foot of the eighth,
        // 36 x 7 + 42 = 294. The loop then wipes the digits, which stand on the odd rows 1 to 15.
        con::BoxFill(348, 12, 452, 294, 0);
        for (int r = 1; r <= 15; r += 2) Blanks(41, r, 3);
        return Place::StatAllocation;
      case ClassAction::Cancel:
        // Condition Free is what marks a roster slot as unused, so the half-made character gives
        // its place back.
        g.MemberNames[s] = "";
        g.MemberStats(s, MemberStats::Condition) = Cond::Free;
        return Place::GuildMenu;
      case ClassAction::Pick: {
        const int c = act.cls;
        t.TrainChoice = c;
        // The digit of a class drawn without a button still answers; this break leaves the switch
        // and the loop waits again.
        if (!ClassEligible(g, t, c)) break;
        GiveStartingValues(g, s, c);
        return Place::GuildMenu;
      }
    }
  }
}

}  // namespace game::guild
