/*
 * Lists the characters of the roster who need help, takes the fee from a party member and cures or
 * revives the one chosen. TempleRevival drives each round: patient, fee, payer, outcome. Patients
 * are known by roster slot and payers by party position, which must be converted before a member's
 * record is read. After each outcome the list is built again from the records, so it shows what
 * the treatment changed.
 */
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/using.h"
#include "runtime/val.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/screen_text.h"
#include "town/temple.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Those in need, rows 1..n (the digits 1 to 9 as keys), and back ("0").
std::vector<Choice> PatientChoices(int n) {
  // Back stands first and the rows follow in order, so front() is the back button and back() is
  // row n. The drawing code relies on both. Rows from 10 on have no key and are chosen by click
  // alone.
  std::vector<Choice> choices{{.box = {382, 43, 450, 83}, .keys = kDigits[0], .value = 0}};
  for (int r = 1; r <= n; ++r)
    choices.push_back({.box = {96, 18 * r + 72, 240, 18 * r + 89}, .keys = r <= 9 ? kDigits[r] : "", .value = r});
  return choices;
}

// The party's members, 1..size by their digits, and back ("0").
std::vector<Choice> PayerChoices(int size) {
  // Laid out as in PatientChoices, with back first and member k last. The size must not exceed 9,
  // as it indexes kDigits.
  std::vector<Choice> choices{{.box = {392, 84, 440, 114}, .keys = kDigits[0], .value = 0}};
  for (int k = 1; k <= size; ++k)
    choices.push_back({.box = {86, 36 * k + 103, 218, 36 * k + 130}, .keys = kDigits[k], .value = k});
  return choices;
}


using con::Ext;

// The grid has room for 19 rows (text rows 5 to 23); a 20th in need waits
// for the next pass, after one of the others has been helped.
constexpr int kMostRows = 19;

std::vector<int> SlotsInNeed(const Game& g) {
  std::vector<int> slots;
  // Walks all 20 roster slots, not just the party, so characters outside the party can be helped
  // as well.
  for (int s = 0; s < 20 && static_cast<int>(slots.size()) < kMostRows; ++s)
    if (TempleInNeed(g, s)) slots.push_back(s);
  return slots;
}

// The list of those in need; empty when nobody is.
std::vector<int> DrawPatients(const Game& g) {
  FacilityFrame(4);
  const std::vector<int> slots = SlotsInNeed(g);
  float n = 0;
  for (int s : slots) {
    n += 1;
    const int r = static_cast<int>(n);
    con::Color(6);
    // A list built for r rows ends with row r, which gives the button to draw.
    DrawButton(PatientChoices(r).back());
    PrintAt(9, r + 4, con::NumSingle(n) + "  " + g.MemberNames[s]);
    PrintAt(45, r + 4, "Level " + con::NumDouble(g.MemberValues(s, MemberValues::Level)));
    PrintAt(59, r + 4, TempleConditionText(g, g.MemberStats(s, MemberStats::Condition)));
  }
  // Returns before any prompt is written; TempleRevival takes the empty list as the sign to go
  // back to the menu.
  if (slots.empty()) return slots;
  DrawButton(PatientChoices(0).front());
  con::Color(6);
  PrintAt(46, 3, con::Sjis("0   戻る"));
  con::Color(7);
  PrintAt(20, 3, con::Sjis("だれを助けますか ?"));
  return slots;
}

// The chosen row (1..n), or 0 for back.
int ChoosePatient(Game& g, int n) {
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const std::vector<Choice> choices = PatientChoices(n);
    const int r = in.click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, in.key);
    // Negative means nothing was hit. Row 0 is back, so it must pass this test too.
    if (r >= 0) return r;
  }
}

void DrawPayment(const Game& g, int patient, double fee) {
  con::Cls();
  con::Color(6);
  PrintAt(60, 6, con::Sjis("所持金"));
  for (int k = 1; k <= PartySize(g); ++k) {
    const int s = RosterSlotAt(g, k);
    DrawButton(PayerChoices(k).back());
    PrintAt(8, 2 * k + 6, con::NumSingle(static_cast<float>(k)) + "  " + g.MemberNames[s]);
    PrintAt(53, 2 * k + 6, con::Using("#############", {g.MemberValues(s, MemberValues::Gold)}));
  }
  const float c = g.MemberStats(patient, MemberStats::Condition);
  PrintAt(23, 1, g.MemberNames[patient]);
  // The wording follows the same test by which Outcome decides whether a roll is needed: living
  // patients are healed, others revived.
  PrintAt(19, 2, con::Sjis(CountsAlive(c) ? "回復" : "蘇生"));
  PrintAt(23, 2, con::Sjis("のための祈祷料は ") + con::NumDouble(fee) + con::Sjis(" です"));
  con::Color(7);
  PrintAt(10, 5, con::Sjis("だれが料金を支払いますか ?"));
  DrawButton(PayerChoices(0).front());
  con::Color(6);
  PrintAt(47, 5, con::Sjis("0  戻る"));
}

// The paying party position, or 0 for back. A member who cannot pay is
// passed over without a word.
int ChoosePayer(Game& g, double fee) {
  const int size = PartySize(g);
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const std::vector<Choice> choices = PayerChoices(size);
    const int k = in.click ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, in.key);
    if (k < 0) continue;
    if (k == 0) return 0;
    // The gold is read through the roster slot, while k itself, the party position, is what
    // Outcome receives. Gold equal to the fee is enough.
    if (fee > g.MemberValues(RosterSlotAt(g, k), MemberValues::Gold)) continue;
    return k;
  }
}

void Outcome(Game& g, int patient, double fee, int payer) {
  con::BoxFill(86, 84, 540, 430, 0);
  for (int row = 1; row <= 18; ++row) Blanks(8, row, 68);
  double& gold = g.MemberValues(RosterSlotAt(g, payer), MemberValues::Gold);
  // Paid before the test, and kept when the revival fails.
  gold = con::Dbl(Ext(gold) - fee);
  con::Locate(23, 8);
  // A reference, so each assignment to c below changes the patient's record directly.
  float& c = g.MemberStats(patient, MemberStats::Condition);
  bool success = true;
  // The living skip the roll and cannot fail.
  if (!CountsAlive(c)) {
    const Ext h = StatOf(g.MemberStats(patient, MemberStats::StatColumn(Stat::Health)));
    const Ext f = g.MemberFeatures(patient, MemberFeatures::StatModifierColumn(Stat::Health));
    // The chance in percent, from health and its modifier: a sum of 12 gives 24 - 20 + 75 = 79.
    // From 23 on it passes 100 and the revival cannot fail, as r stays below 100.
    const float m = con::Sng(con::Int((h + f) * 2 - 20) + 75);
    const Ext r = Ext(con::Rnd()) * 100;
    // A failure moves the patient one stage down: the dead become a soul, which can be tried once
    // more at twice the fee, and a soul is lost. On an exact tie the dead fail and a soul
    // succeeds.
    if (c == Cond::Dead) {
      success = m > r;
      if (!success) c = Cond::Soul;
    } else {
      success = !(m < r);
      if (!success) c = Cond::Lost;
    }
    // Full hit points come with a revival only; a living patient who is cured keeps the present
    // ones.
    if (success) g.MemberValues(patient, MemberValues::HP) = g.MemberValues(patient, MemberValues::MaxHP);
  }
  if (success) {
    c = Cond::Normal;
    con::Color(5);
    con::Print(g.MemberNames[patient] + con::Sjis(" は回復した"));
  } else {
    con::Color(3);
    con::Print(g.MemberNames[patient] + con::Sjis(" は復活に失敗した !"));
  }
  con::Color(6);
  TMWAIT(g);
}

}  // namespace

bool TempleInNeed(const Game& g, int slot) {
  const float c = g.MemberStats(slot, MemberStats::Condition);
  // A character with a LeftFloor above 0 is not listed, whatever the condition.
  return TempleTreats(c) && g.MemberStats(slot, MemberStats::LeftFloor) <= 0;
}

std::string TempleConditionText(const Game& g, float c) {
  // The first match wins and stands alone; only the milder conditions below are joined into one
  // text.
  if (c == Cond::Soul) return g.ConditionNames[ConditionName::Soul];
  if (c == Cond::Dead) return g.ConditionNames[ConditionName::Dead];
  if (AtLeastStone(c)) return g.ConditionNames[ConditionName::Stone];
  // Sleep has no name here; poison and paralysis stand side by side.
  std::string text;
  if (IsPoisoned(c)) text += g.ConditionNames[ConditionName::Poisoned];
  if (IsParalysed(c)) text += g.ConditionNames[ConditionName::Paralysed];
  return text;
}

// Soul and dead have a flat rate per level; the other conditions add up. At level 10 a soul costs
// 5000 and a dead member 2500, while stone, poison and paralysis together come to 2000 + 1 + 1000
// = 3001. Poison costs 1 at any level.
double TempleFee(float c, double level) {
  if (c == Cond::Soul) return con::Dbl(Ext(500) * level);
  if (c == Cond::Dead) return con::Dbl(Ext(250) * level);
  double fee = 0;
  if (StoneOrWorse(c)) fee = con::Dbl(Ext(200) * level);
  if (PoisonDigitSet(c)) fee = con::Dbl(Ext(fee) + 1);
  if (ParalysisDigitSet(c)) fee = con::Dbl(Ext(fee) + Ext(100) * level);
  // Limits the summed fee; the two flat rates have returned before this point.
  if (fee > 10000000) fee = 10000000;
  return fee;
}

Where TempleRevival(Game& g) {
  for (;;) {
    const std::vector<int> slots = DrawPatients(g);
    if (slots.empty()) return Where::Temple;
    const int row = ChoosePatient(g, static_cast<int>(slots.size()));
    if (row == 0) return Where::Temple;
    // Rows count from 1 and the vector from 0.
    const int patient = slots[row - 1];
    // Worked out once and passed on, so the fee shown, the one tested against the payer's gold and
    // the one taken are the same.
    const double fee = TempleFee(g.MemberStats(patient, MemberStats::Condition),
                                 g.MemberValues(patient, MemberValues::Level));
    DrawPayment(g, patient, fee);
    const int payer = ChoosePayer(g, fee);
    // Going back from the payment leaves for the temple's menu, not for the list of patients.
    if (payer == 0) return Where::Temple;
    Outcome(g, patient, fee, payer);
  }
}

}  // namespace game
