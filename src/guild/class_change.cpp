/*
 * Moves an existing character to another class: it lists the eight classes, waits for a pick and
 * rewrites the record in place. ClassOffered decides both which classes get a button and which
 * picks are accepted, so the two agree. After a change the slot becomes CurrentMember and the
 * character is shown; the way back redraws through LOOK and returns to the operations menu.
 */
#include "guild/class_change.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/packed.h"
#include "guild/train.h"
#include "sheet/look.h"

namespace game::guild {

bool ClassOffered(const Game& g, int slot, int c) {
  const float code = g.MemberStats(slot, MemberStats::ClassCode);
  return c != ClassOf(code) && MayTakeClass(g, slot, AlignmentOf(code), c);
}

void ChangeClassOf(Game& g, int s, int c) {
  float& code = g.MemberStats(s, MemberStats::ClassCode);
  code = WithClass(code, c);
  // Experience and level are each held twice, as pieces in MemberStats and whole in MemberValues,
  // and both copies have to be set together.
  for (int col = MemberStats::ExperiencePieces; col <= MemberStats::ExperiencePieces + 2; ++col)
    g.MemberStats(s, col) = 0;
  g.MemberValues(s, MemberValues::Experience) = 0;
  g.MemberStats(s, MemberStats::LevelPieces) = 1;
  g.MemberStats(s, MemberStats::LevelPieces + 1) = 0;
  g.MemberValues(s, MemberValues::Level) = 1;

  const float abilities = g.ClassTable(c, ClassTable::Abilities);
  struct School { bool opens; int statColumn, nowColumn, maxColumn, first; };
  // A school opens when the class has the ability and its first casting level is 1. In the class
  // table that is class 1 for priest spells and class 2 for mage spells; classes 4, 5 and 7 begin
  // at level 3 or 4 and open neither.
  const School schools[] = {
      {HasAbility(abilities, Ability::Priest) && g.ClassTable(c, ClassTable::PriestFirstLevel) == 1,
       MemberStats::StatColumn(Stat::Faith), MemberStats::PriestPoints, MemberStats::PriestPointsMax, 1},
      {HasAbility(abilities, Ability::Mage) && g.ClassTable(c, ClassTable::MageFirstLevel) == 1,
       MemberStats::StatColumn(Stat::Knowledge), MemberStats::MagePoints, MemberStats::MagePointsMax, 31},
  };
  for (const School& school : schools) {
    // Raises a maximum below 2; a higher one from the earlier class is kept.
    if (school.opens && g.MemberStats(s, school.maxColumn) < 2) {
      g.MemberStats(s, school.maxColumn) = 2;
      g.MemberStats(s, school.nowColumn) = 2;
    }
  }
  for (const School& school : schools) {
    if (school.opens) {
      // Uses the stat as it was before the reset at the end of this function, so that reset must
      // stay last. A stat of 13 gives 6, and with flags of 601 the chance is 60 + 6 = 66 in 100. A
      // failed draw leaves a spell already known as it is.
      const int bonus = 2 * (StatOf(g.MemberStats(s, school.statColumn)) - 10);
      for (int p = school.first; p <= school.first + 29; ++p) {
        if (SpellLevel(g, p) > 1) continue;
        const con::Ext draw = con::Rnd();
        const con::Ext chance = con::Mod(con::Int(g.SpellTable(p, SpellTable::Flags) / 10.0L), 1000) + bonus;
        if (draw * 100 <= chance) SetSpellKnown(g, s, p, true);
      }
    }
    // Runs for a school that did not open as well, filling its points up to the maximum.
    g.MemberStats(s, school.nowColumn) = g.MemberStats(s, school.maxColumn);
  }

  // Back to the race's base stats; the items come off (identified stays).
  const int race = RaceOf(code);
  for (int k = 0; k < Stat::Count; ++k) {
    float& field = g.MemberStats(s, MemberStats::StatColumn(k));
    field = FreshStatKeepingIdentified(field, g.RaceStats(race, k));
  }
}

namespace {

// Both the value of the way back and its index in kChoices, so it has to remain the ninth entry.
constexpr int kBack = 8;

// The box moves 36 pixels per class while ClassChange prints two text rows per class; change both
// together.
constexpr Choice Offer(int c) {
  constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  return {.box = {96, 36 * c + 138, 224, 36 * c + 168}, .keys = kDigits[c], .value = c};
}
constexpr Choice kChoices[] = {
    Offer(0), Offer(1), Offer(2), Offer(3), Offer(4), Offer(5), Offer(6), Offer(7),
    {.box = {414, 313, 498, 353}, .keys = "0", .value = kBack},
};

void ClassChangePrompt() {
  con::Color(7);
  PrintAt(39, 14, con::Sjis("新しいクラスは何にしますか ?"));
}

}  // namespace

Place ClassChange(Game& g, TrainLocals& t) {
  const int s = t.TrainSelectedSlot;
  for (int r = 6; r <= 22; ++r) Blanks(0, r, 80);
  Blanks(0, 23, 79);
  for (int c = 0; c <= 7; ++c) {
    con::Color(2);
    if (ClassOffered(g, s, c)) {
      con::Color(6);
      DrawButton(kChoices[c]);
    }
    PrintAt(9, 2 * c + 8, con::Using("##@@", {c + 1, "      ", g.ClassNames[c]}));
  }
  DrawButton(kChoices[kBack]);
  con::Color(6);
  PrintAt(50, 18, con::Sjis("0    戻る"));
  ClassChangePrompt();

  for (;;) {
    const Input in = WaitChoice(g, t);
    const int c = in.click ? ChoiceOfClick(kChoices, in.x, in.y) : ChoiceOfKey(kChoices, in.key);
    if (c == kBack) {
      con::BoxFill(90, 138, 498, 430, 0);
      LOOK(g);
      return Place::OperationsMenu;
    }
    if (c < 0) continue;
    // The table holds all eight picks, drawn or not, so a class without a button can still be
    // answered and is turned down here.
    if (!ClassOffered(g, s, c)) {
      ClassChangePrompt();
      continue;
    }
    ChangeClassOf(g, s, c);
    g.GameState[GameState::CurrentMember] = static_cast<float>(s);
    return Place::ShowChosenCharacter;
  }
}

}  // namespace game::guild
