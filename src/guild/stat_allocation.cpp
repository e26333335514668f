/*
 * Rolls a new character's bonus points and runs the screen that spreads them over the eight stats.
 * BonusRoll sets the stats to the race's base values, and RaiseStat and LowerStat then trade
 * single points between TrainBonusPoints and a stat. StatAllocation draws in stages and, after
 * each act, repeats only those it affects. It ends in the class choice, once no points are left
 * and some class is open, or in the guild menu with the slot freed.
 */
#include "guild/stat_allocation.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/packed.h"

namespace game::guild {

// Counts successes until the first failure, with a fresh random number for each test. The chance
// shrinks as points grow: 38 in 50 for the first, 28 in 50 at 10 points and none at 38, which is
// therefore the most it can give.
int RollBonusPoints() {
  int points = 0;
  while (static_cast<con::Ext>(con::Rnd()) * 50 < 38 - points) ++points;
  // A low count is replaced, not topped up. The inner whole number is 0 to 10 and its half,
  // rounded down, 0 to 5, so the result is 7 to 12, with 12 half as likely as each of the others.
  if (points < 7)
    points = 7 + static_cast<int>(con::Int(con::Int(static_cast<con::Ext>(con::Rnd()) * 11) / 2));
  return points;
}

bool ClassEligible(const Game& g, const TrainLocals& t, int c) {
  return MayTakeClass(g, t.TrainNewSlot, t.TrainAlignment, c);
}

// Here and in the functions below k runs from 1 to 8, while the stat columns and the race table
// count from 0, hence k - 1.
int NewStat(const Game& g, const TrainLocals& t, int k) {
  return StatOf(g.MemberStats(t.TrainNewSlot, MemberStats::StatColumn(k - 1)));
}

int RaceBase(const Game& g, const TrainLocals& t, int k) {
  return con::CInt(g.RaceStats(RaceOf(g.MemberStats(t.TrainNewSlot, MemberStats::ClassCode)), k - 1));
}

// A stat may go at most 10 above the race's base: from a base of 8 it stops at 18. On a refusal
// nothing changes.
bool RaiseStat(Game& g, TrainLocals& t, int k) {
  if (t.TrainBonusPoints <= 0 || NewStat(g, t, k) >= RaceBase(g, t, k) + 10) return false;
  float& field = g.MemberStats(t.TrainNewSlot, MemberStats::StatColumn(k - 1));
  field = WithStat(field, StatOf(field) + 1);
  --t.TrainBonusPoints;
  return true;
}

// The race's base is the floor, so only points added on this screen can be taken back.
bool LowerStat(Game& g, TrainLocals& t, int k) {
  if (NewStat(g, t, k) <= RaceBase(g, t, k)) return false;
  float& field = g.MemberStats(t.TrainNewSlot, MemberStats::StatColumn(k - 1));
  field = WithStat(field, StatOf(field) - 1);
  ++t.TrainBonusPoints;
  return true;
}

namespace {

// Packs an action and a stat into one choice value, the stat in the units digit; StatInputOf takes
// it apart again, so a stat must stay below 10.
constexpr int StatCode(StatAction a, int stat = 0) { return static_cast<int>(a) * 10 + stat; }

constexpr Choice Up(int k) {
  constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  // DrawUpDown blanks the buttons from the same formula; the two have to change together.
  const int top = 36 * k + 102;
  return {.box = {152, top, 200, top + 30}, .keys = kDigits[k - 1], .value = StatCode(StatAction::Raise, k),
          .hit = {152, top, 200, top + 28}};
}
constexpr Choice Down(int k) {
  constexpr const char* kLetters[] = {"Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh"};
  const int top = 36 * k + 102;
  return {.box = {240, top, 288, top + 30}, .keys = kLetters[k - 1], .value = StatCode(StatAction::Lower, k),
          .hit = {240, top, 288, top + 28}};
}

// The click areas are not all the boxes: the lower two buttons answer eight
// pixels left of where they are drawn, and the up and down buttons answer
// without their bottom two rows.
constexpr Choice kStatChoices[] = {
    {.box = {508, 390, 628, 420}, .keys = "Zz", .value = StatCode(StatAction::Cancel), .hit = {500, 390, 620, 420}},
    {.box = {332, 390, 476, 420}, .keys = "0", .value = StatCode(StatAction::ClassStep), .hit = {324, 390, 467, 420}},
    Up(1),   Down(1), Up(2), Down(2), Up(3), Down(3), Up(4), Down(4),
    Up(5),   Down(5), Up(6), Down(6), Up(7), Down(7), Up(8), Down(8),
};
const Choice& kCancel = kStatChoices[0];
const Choice& kClassStep = kStatChoices[1];
// The pairs follow the two fixed buttons, so stat 1 has entries 2 and 3, and stat 8 has 16 and 17.
// The order of the table matters.
const Choice& UpChoice(int k) { return kStatChoices[2 * k]; }
const Choice& DownChoice(int k) { return kStatChoices[2 * k + 1]; }

}  // namespace

ChoiceTable StatAllocationChoices() { return kStatChoices; }

StatInput StatInputOf(int value) { return {static_cast<StatAction>(value / 10), value % 10}; }

// These four codes act on the stat at the cursor, while the keys in the table name their own stat.
// The cursor stays within 1 to 8, as a move past either end falls through to the table.
StatInput StatAllocationKey(const std::string& key, int cursor) {
  if (key == "\x1e" && cursor > 1) return {StatAction::CursorUp};
  if (key == "\x1f" && cursor < 8) return {StatAction::CursorDown};
  if (key == "\x1c") return {StatAction::Lower, cursor};
  if (key == "\x1d") return {StatAction::Raise, cursor};
  return StatInputOf(ChoiceOfKey(kStatChoices, key, StatCode(StatAction::None)));
}

Place BonusRoll(Game& g, TrainLocals& t) {
  t.TrainBonusPoints = 0;
  t.TrainStatCursor = 1;
  t.TrainBonusPoints = RollBonusPoints();
  // The race comes out of the packed class code, which CreateCharacter has to have filled in
  // before. RaceBase reads the same code, so every stat starts exactly at its floor.
  const int r = RaceOf(g.MemberStats(t.TrainNewSlot, MemberStats::ClassCode));
  for (int k = 1; k <= Stat::Count; ++k)
    g.MemberStats(t.TrainNewSlot, MemberStats::StatColumn(k - 1)) = g.RaceStats(r, k - 1);
  return Place::StatAllocation;
}

namespace {

void DrawFixedParts(Game& g, const TrainLocals& t) {
  DrawButton(kCancel);
  con::Color(6);
  PrintAt(62, 22, con::Sjis("Z  登録取り止め"));
  for (int k = 1; k <= Stat::Count; ++k)
    PrintAt(2, 2 * k + 6, con::Using("@@##", {g.StatNames[k - 1], con::Sjis("度  "), NewStat(g, t, k)}));
}

void DrawClassPreview(Game& g, TrainLocals& t) {
  // Worked out anew on every drawing and read by DrawFromClassStep, which therefore has to come
  // after this.
  t.TrainAnyEligible = 0;
  for (int c = 0; c <= 7; ++c) {
    if (ClassEligible(g, t, c)) {
      con::Color(6);
      t.TrainAnyEligible = 1;
    } else {
      con::Color(2);
    }
    PrintAt(46, 2 * c + 1, g.ClassNames[c]);
    // The name shows whether the class is open with the stats as they are; the minimums change
    // colour only when the alignment rules the class out.
    con::Color(ClosedToAlignment(g, c, t.TrainAlignment) ? 2 : 6);
    for (int k = 0; k < Stat::Count; ++k) PrintAt(57 + 3 * k, 2 * c + 1, con::Using("##", {StatMinimumOf(g, c, k)}));
  }
}

void DrawUpDown(Game& g, TrainLocals& t) {
  for (int k = 1; k <= 8; ++k) {
    const int top = 36 * k + 102;
    // Clears both buttons first, because one that no longer applies is not drawn again and its old
    // frame would stay.
    con::BoxFill(152, top, 296, top + 30, 0);
    const int stat = NewStat(g, t, k);
    const int base = RaceBase(g, t, k);
    // The same limits as in RaiseStat, and below as in LowerStat, so a button is framed exactly
    // when its action would succeed.
    if (t.TrainBonusPoints >= 1 && stat < base + 10) {
      DrawButton(UpChoice(k));
      con::Color(6);
    } else {
      con::Color(2);
    }
    PrintAt(16, 2 * k + 6, con::NumExpr(k) + "  UP");
    if (stat > base) {
      DrawButton(DownChoice(k));
      con::Color(6);
    } else {
      con::Color(2);
    }
    PrintAt(28, 2 * k + 6, std::string(1, static_cast<char>(64 + k)) + "  DOWN");
  }
}

void DrawFromClassStep(const TrainLocals& t) {
  // The step to the classes is shown closed while points remain or no class is open, as
  // StatAllocation would refuse it.
  if (t.TrainBonusPoints > 0 || t.TrainAnyEligible == 0) {
    const Rect& box = kClassStep.box;
    con::BoxFill(box.x1, box.y1, box.x2, box.y2, 0);
    con::Color(2);
  } else {
    DrawButton(kClassStep);
    con::Color(6);
  }
  PrintAt(40, 22, con::Sjis("0  クラスを選択する"));
  con::Color(7);
  PrintAt(43, 19, con::Sjis("どの能力値を変更しますか ?"));
  con::Color(5);
  PrintAt(0, 2 * t.TrainStatCursor + 6, con::Sjis("●"));
  con::Color(6);
  PrintAt(47, 18, con::Sjis("ボーナスポイント  ") + con::NumSingle(static_cast<float>(t.TrainBonusPoints)));
  con::Color(6);
  PrintAt(45, 20, con::Sjis("（増減に矢印キーも使えます）"));
}

}  // namespace

Place StatAllocation(Game& g, TrainLocals& t) {
  // Names the first stage to draw; the cases fall through, so all later stages follow. A moved
  // point starts at the class preview, a moved cursor at the class step.
  enum { Whole, FromPreview, FromClassStep, Wait } draw = Whole;
  for (;;) {
    switch (draw) {
      case Whole: DrawFixedParts(g, t); [[fallthrough]];
      case FromPreview: DrawClassPreview(g, t); DrawUpDown(g, t); [[fallthrough]];
      case FromClassStep: DrawFromClassStep(t); [[fallthrough]];
      case Wait: break;
    }
    // An act that is refused or unknown then redraws nothing.
    draw = Wait;
    const Input in = WaitChoice(g, t);
    const StatInput act = in.click ? StatInputOf(ChoiceOfClick(kStatChoices, in.x, in.y, 0))
                                   : StatAllocationKey(in.key, t.TrainStatCursor);
    switch (act.action) {
      case StatAction::None: break;
      case StatAction::Cancel:
        // Only the name and the condition are cleared; ResetNewCharacter deals with the rest when
        // the slot is next used.
        g.MemberNames[t.TrainNewSlot] = "";
        g.MemberStats(t.TrainNewSlot, MemberStats::Condition) = Cond::Free;
        return Place::GuildMenu;
      case StatAction::ClassStep:
        if (t.TrainBonusPoints > 0) break;
        // One open class is enough to go on; with none, the player stays here and can still lower
        // stats to get points back.
        for (int c = 0; c <= 7; ++c) {
          if (ClassEligible(g, t, c)) return Place::ClassChoice;
        }
        break;
      case StatAction::CursorUp:
      case StatAction::CursorDown:
        // Wipes the marker from its old row before the cursor changes, since the redraw only puts
        // in the new one.
        Blanks(0, 2 * t.TrainStatCursor + 6, 2);
        t.TrainStatCursor += act.action == StatAction::CursorUp ? -1 : 1;
        draw = FromClassStep;
        break;
      case StatAction::Raise:
      case StatAction::Lower: {
        const bool done = act.action == StatAction::Raise ? RaiseStat(g, t, act.stat) : LowerStat(g, t, act.stat);
        if (!done) break;
        con::Color(6);
        // The stat's figure belongs to the fixed parts, which the redraw from the preview leaves
        // out, so it is printed here.
        PrintAt(10, 2 * act.stat + 6, con::Using("##", {NewStat(g, t, act.stat)}));
        draw = FromPreview;
        break;
      }
    }
  }
}

}  // namespace game::guild
