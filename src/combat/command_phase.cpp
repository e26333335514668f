// The command phase of a round: every member in party order is asked what
// to do, and the confirmation after the last member.
#include <string>

#include "combat/command_steps.h"
#include "combat/fight.h"
#include "combat/fight_turns.h"
#include "combat/fight_util.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/monster_group.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

using namespace fight;
using con::Ext;

namespace {

// Runs the command phase as a chain of steps: each step function draws or asks something, changes
// the shared Game and FightState, and returns the CmdStep to run next, which CommandPhase at the
// end dispatches. FightEntryMember holds the position being asked; the phase start sets it to 1,
// NextMemberOrConfirm moves it on and the back answers move it down again. The menu table serves
// drawing, keys and clicks alike, and the answer is stored in the member's PartyCombat row.
// FightFleeChosen ties the members together: once it is 1, later members flee unasked until a step
// clears it.
bool Mad(const Game& g) { return g.GameState[GameState::MadMember] > 0; }
bool IsMad(const Game& g, int p) { return MadPosition(g) == p; }

// Redraws the changing parts of one party row; position p sits on text row 17 + p, so the six
// positions use rows 18 to 23. For the mad member the name, alignment, class and maximum are
// printed again in colour 3, while hit points show as "?" and the condition stays blank.
void PartyRow(Game& g, int p) {
  const int r = RosterSlotAt(g, p), row = 17 + p;
  const float w = g.MemberStats(r, MemberStats::Condition);
  const Ext ac = static_cast<Ext>(g.PartyCombat(p - 1, PartyCombat::ArmourClass)) - g.MemberStats(r, MemberStats::ProtectionAC);
  con::Color(6);
  if (IsMad(g, p)) {
    con::Color(3);
    PrintAt(3, row, g.MemberNames[r]);
    PrintAt(19, row, g.AlignmentNames[AlignmentOf(g.MemberStats(r, MemberStats::ClassCode))]);
    PrintAt(24, row, g.ClassNames[ClassOf(g.MemberStats(r, MemberStats::ClassCode))]);
    PrintAt(56, row, con::NumDouble(g.MemberValues(r, MemberValues::MaxHP)));
  }
  PrintAt(38, row, con::NumExpr(ac));
  Blanks(67, row, 12);
  if (IsMad(g, p)) {
    PrintAt(45, row, "        ?");
    return;
  }
  PrintAt(45, row, con::Using("#########", {g.MemberValues(r, MemberValues::HP)}));
  int name = 0;
  // The first match wins, so at most one of these five words is chosen. Zero stays the mark for
  // none of them.
  if (w == Cond::Lost) name = ConditionName::Lost;
  else if (w == Cond::Soul) name = ConditionName::Soul;
  else if (w == Cond::Dead) name = ConditionName::Dead;
  else if (AtLeastStone(w)) name = ConditionName::Stone;
  else if (IsParalysed(w)) name = ConditionName::Paralysed;
  // One of the five words ends the row here, so neither sleep nor the sign of a hit point change
  // is drawn beside it.
  if (name != 0) {
    PrintAt(70, row, g.ConditionNames[name]);
    return;
  }
  if (IsAsleep(w)) PrintAt(70, row, g.ConditionNames[ConditionName::Asleep]);
  // Poison shows "-" whatever the change is: a poisoned member with a change of +3 still gets the
  // minus. No change prints a space, which also wipes a sign left from the round before.
  const float change = g.PartyCombat(p - 1, PartyCombat::HPChange);
  PrintAt(54, row, IsPoisoned(w) || change < 0 ? "-" : change > 0 ? "+" : " ");
}

// Counted among the fight's living members: hit points left and a condition
// word below 13000, whether or not the member can act this round (Able).
bool MemberLiving(const Game& g, int p) {
  const int r = RosterSlotAt(g, p);
  return g.MemberValues(r, MemberValues::HP) > 0 && StandsInFight(g.MemberStats(r, MemberStats::Condition));
}

// Stricter than MemberLiving in the condition test: the member must be able to act, not just stand
// in the fight.
bool Able(const Game& g, int p) {
  const int r = RosterSlotAt(g, p);
  return g.MemberValues(r, MemberValues::HP) > 0 && CanAct(g.MemberStats(r, MemberStats::Condition));
}

}  // namespace

// Writes over what is there without blanking first, so a step that takes a command back has to
// clear the ten columns from 69 itself.
void CommandWord(Game&, int p, const char* utf8) {
  con::Color(6);
  PrintAt(69, 17 + p, con::Sjis(utf8));
}

// Also runs again when the player starts over, so everything the member steps build on is set anew
// here: target counters, party rows, the two member counts and the flight marks.
CmdStep CommandPhaseStart(Game& g, FightState& f) {
  con::Color(6);
  for (int k = 0; k < kMonsterGroups; ++k) g.GroupTargetNext[k] = 0;
  const int n = PartySize(g);
  // Rows of positions the party does not fill are wiped. With three members rows 21 and 22 go here
  // and row 23 below; with five only row 23 is left to clear.
  if (n < 5) {
    for (int row = 18 + n; row <= 22; ++row) {
      con::Locate(0, row);
      con::PrintLn(std::string(79, ' '));
    }
  }
  if (n < 6) Blanks(0, 23, 79);
  for (int p = 1; p <= n; ++p) PartyRow(g, p);
  int standing = 0;
  for (int p = 1; p <= n; ++p) standing += MemberLiving(g, p) ? 1 : 0;
  f.FightLivingMembers = static_cast<float>(standing);
  // With a surprise value of 2 nobody is asked. The commands are zeroed so that none from an
  // earlier round is carried out, and the living count above is already stored by then.
  if (f.FightSurprise == 2) {
    for (int p = 1; p <= n; ++p) {
      g.PartyCombat(p - 1, PartyCombat::Command) = 0;
      g.PartyCombat(p - 1, PartyCombat::CommandEntered) = 0;
    }
    return CmdStep::Ambushed;
  }
  int able = 0;
  for (int p = 1; p <= n; ++p) able += Able(g, p) ? 1 : 0;
  f.FightAbleMembers = static_cast<float>(able);
  // The flight marks must be cleared before the first prompt: a FightFleeChosen left at 1 would
  // make each member who is asked flee without seeing a menu.
  f.FightFleeMember = 0;
  f.FightFleeChosen = 0;
  f.FightEntryMember = 1;
  return CmdStep::TurnStart;
}

// Decides whether the member is asked at all. Command is zeroed only for a member passed over; for
// the others it keeps its old value until Accept replaces it.
CmdStep MemberTurnStart(Game& g, FightState& f) {
  const int p = Member(f);
  g.PartyCombat(p - 1, PartyCombat::FirstTarget) = 0;
  g.PartyCombat(p - 1, PartyCombat::CommandEntered) = 0;
  // Passed over below one whole hit point, though a fraction still counts
  // the member as able for the back step of the confirmation.
  const int r = RosterSlotAt(g, p);
  if (IsMad(g, p) || g.MemberValues(r, MemberValues::HP) < 1 || !CanAct(g.MemberStats(r, MemberStats::Condition))) {
    g.PartyCombat(p - 1, PartyCombat::Command) = 0;
    return CmdStep::NextMember;
  }
  return CmdStep::Prompt;
}

namespace {

// The entries in the order a click looks at them; value 9 is "0". The
// bottom row's areas reach one pixel below their boxes; a click beside the
// menu's column is the default command.
constexpr Choice kEntries[] = {
    {.box = {180, 137, 284, 167}, .label = "1 直接戦闘     (F)", .col = 21, .row = 8, .keys = "Ff1",
     .value = MemberCommand::Fight},
    {.box = {340, 137, 444, 167}, .label = "5 防御に徹する (G Key)", .col = 41, .row = 8, .keys = "GgPp5",
     .value = MemberCommand::Guard},
    {.box = {180, 173, 284, 203}, .label = "2 呪文を唱える (S)", .col = 21, .row = 10, .keys = "Ss2",
     .value = MemberCommand::Spell},
    {.box = {340, 173, 444, 203}, .label = "6 逃走を試みる (R)", .col = 41, .row = 10, .keys = "Rr6",
     .value = MemberCommand::Flee},
    {.box = {180, 209, 284, 239}, .label = "3 解呪を行う   (T)", .col = 21, .row = 12, .keys = "TtDd3",
     .value = MemberCommand::Dispel},
    {.box = {340, 209, 444, 239}, .label = "7 表示時間変更 (C)", .col = 41, .row = 12, .keys = "Cc7", .value = 7},
    {.box = {180, 245, 284, 275}, .label = "4 アイテム使用 (U)", .col = 21, .row = 14, .keys = "Uu4",
     .value = MemberCommand::Item, .hit = {180, 245, 284, 276}},
    {.box = {340, 245, 444, 275}, .label = "8 一人戻る     (B)", .col = 41, .row = 14, .keys = "Bb8", .value = 8,
     .hit = {340, 245, 444, 276}},
    {.box = {212, 281, 412, 311}, .label = "0 選択を最初からやりなおす (O)", .col = 25, .row = 16, .keys = "Oo0",
     .value = 9},
    {.value = 0, .hit = {-kOpenEdge, -kOpenEdge, 159, kOpenEdge}},
    {.value = 0, .hit = {465, -kOpenEdge, kOpenEdge, kOpenEdge}},
};

// The entry numbered n (1..9), for drawing them in their own order.
const Choice& Entry(int n) { return ChoiceValued(kEntries, n); }

}  // namespace

ChoiceTable CommandChoices() { return kEntries; }

// Gives an entry's value, 0 for the default or -1 for nothing. The key "0" belongs to the last
// button and so gives 9, while an unlisted key such as "x" gives 0, which the prompt turns into
// Fight or Guard.
int CommandKeyChoice(const std::string& key) {
  // "9" names nothing; any other key that names no entry is the default command.
  return ChoiceOfKey(kEntries, key, key == "9" ? -1 : 0);
}

// Returns a bit mask in which bit c stands for command c. The menu uses it for its colours and the
// prompt for refusing a choice, so both follow the same rules.
int CommandEntriesOpen(Game& g, FightState& f, int p) {
  const int r = RosterSlotAt(g, p);
  const float code = g.MemberStats(r, MemberStats::ClassCode);
  const int cls = ClassOf(code);
  int open = 0;
  // The first three positions may fight. Further back it takes one of the two named classes and a
  // level of at least 100; level 99 is not enough.
  if (p <= 3 || ((cls == CharClass::Scout || cls == CharClass::Shadowblade) && g.MemberValues(r, MemberValues::Level) > 99))
    open |= 1 << MemberCommand::Fight;
  // The maximum counts, not the points left, so a caster who has spent everything still gets the
  // entry.
  const bool priest = g.MemberStats(r, MemberStats::PriestPointsMax) > 0,
             mage = g.MemberStats(r, MemberStats::MagePointsMax) > 0;
  // Either kind of spell points opens the spells, but not in a round with surprise value 1.
  // Dispelling needs priest points and ignores the surprise.
  if ((priest || mage) && f.FightSurprise != 1) open |= 1 << MemberCommand::Spell;
  if (priest) open |= 1 << MemberCommand::Dispel;
  // Only the first slot is looked at: an item in it, or slot flags past 99, opens the item list.
  if (SlotItem(g, r, 1) > 0 || FlagsPast99(g.MemberStats(r, MemberStats::SlotFlagsColumn(1))))
    open |= 1 << MemberCommand::Item;
  // Guard is open to everyone, which is why the prompt can fall back on it when Fight is closed.
  open |= 1 << MemberCommand::Guard;
  if (!Mad(g)) open |= 1 << MemberCommand::Flee;
  return open;
}

namespace {

// Draws the entries by number, not in table order. An open entry gets its button and colour 6; a
// closed one keeps its text in colour 2 without a button.
void DrawMenu(Game& g, int p, int open) {
  con::Color(7);
  PrintAt(23, 6, g.MemberNames[RosterSlotAt(g, p)] + con::Sjis(" は どうしますか ?"));
  const bool backOpen = p != 1 && !Mad(g);
  for (int number = 1; number <= 9; ++number) {
    const Choice& e = Entry(number);
    // Going back and starting over are the last two numbers, so leaving the loop at 8 drops both.
    if (number >= 8 && !backOpen) break;
    const bool available = number >= 7 || (open >> number & 1) != 0;
    // The six commands' states also go into six consecutive GameState slots from SlotWork1, 1 for
    // open and 0 for closed.
    if (number <= 6) g.GameState[GameState::SlotWork1 + number - 1] = available ? 1 : 0;
    con::Color(available ? 6 : 2);
    if (available) DrawButton(e);
    PrintAt(e.col, e.row, con::Sjis(e.label));
  }
  con::Color(6);
}

// The command is stored, its word written and the menu cleared.
void Accept(Game& g, FightState& f, int p, int c) {
  g.PartyCombat(p - 1, PartyCombat::Command) = static_cast<float>(c);
  g.PartyCombat(p - 1, PartyCombat::CommandEntered) = static_cast<float>(c);
  // Spell and Item write no word here; the prompt sends them on to steps of their own.
  switch (c) {
    case MemberCommand::Fight: CommandWord(g, p, "Fight"); break;
    case MemberCommand::Dispel: CommandWord(g, p, "Turning"); break;
    case MemberCommand::Guard: CommandWord(g, p, "Guard"); break;
    case MemberCommand::Flee:
      // From here on the prompt accepts Flee for each later member it reaches, without a menu.
      f.FightFleeChosen = 1;
      CommandWord(g, p, "Escape");
      break;
    default: break;
  }
  // The text rows and the pixel area are cleared separately. The box spans every button of the
  // menu, whose edges run from 180 to 444 across and from 137 to 311 down.
  for (int row = 5; row <= 16; ++row) Blanks(1, row, 77);
  con::BoxFill(180, 137, 444, 312, 0);
}

}  // namespace

// Asks one member and loops until an answer counts. Each return names the step that follows, so a
// command needing more detail leaves for its own screen after Accept has already stored it.
CmdStep MemberCommandPrompt(Game& g, FightState& f) {
  const int p = Member(f);
  // Keys typed ahead are thrown away, so that a key meant for the screen before cannot choose a
  // command here.
  while (!con::Inkey().empty()) {
  }
  for (int row = 6; row <= 16; ++row) Blanks(12, row, 68);
  con::BoxFill(150, 137, 490, 311, 0);
  // Packs the roster slot in the thousands with a 1 below it: slot 12 gives 12001. It is set at
  // every prompt, even when the flight below is accepted unasked.
  g.PartyCombat(p - 1, PartyCombat::Multiplier) = static_cast<float>(RosterSlotAt(g, p) * 1000 + 1);
  if (f.FightFleeChosen == 1) {
    Accept(g, f, p, MemberCommand::Flee);
    return CmdStep::NextMember;
  }

  const int open = CommandEntriesOpen(g, f, p);
  DrawMenu(g, p, open);
  // The shift binds tighter than the "&", so this tests Fight's bit in the mask.
  const int fallback = (open & 1 << MemberCommand::Fight) != 0 ? MemberCommand::Fight : MemberCommand::Guard;
  const bool backOpen = p != 1 && !Mad(g);
  for (;;) {
    // Every poll draws a number, so the rolls to come follow the player's pace.
    const std::string key = KeyOrClick(g, true);
    int c = g.GameState[GameState::MouseClicked] != 0
                ? ChoiceOfClick(kEntries, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                : CommandKeyChoice(key);
    // An unlisted key or a click beside the menu arrives as 0 and becomes the default, Fight where
    // it is open and Guard elsewhere. Negative answers are left to the next line, which polls
    // again.
    if (c == 0) c = fallback;
    if (c < 0) continue;
    // The keys obey the menu: where the two entries are not drawn, they do nothing.
    if ((c == 8 || c == 9) && !backOpen) continue;
    if (c == 9) return CmdStep::PhaseStart;
    // The turn starts afresh rather than going on in this loop, so the cleared menu area is drawn
    // again.
    if (c == 7) {
      ChangeFightMessageTime(g, f);
      return CmdStep::TurnStart;
    }
    // Remembers who chose the flight, since the confirmation's back step returns to this member
    // and not to one who merely followed.
    if (c == MemberCommand::Flee) f.FightFleeMember = static_cast<float>(p);
    if (c == 8) {
      // Row 16 + p is that of the member before: at p = 3 it is row 19, where member 2's word
      // stands.
      Blanks(69, 16 + p, 10);
      f.FightEntryMember = static_cast<float>(p - 1);
      return CmdStep::Prompt;
    }
    // A dimmed entry is refused here for key and click alike. Entries 7 to 9 have left the loop
    // body by now, so only the six commands reach the mask.
    if ((open >> c & 1) == 0) continue;
    Accept(g, f, p, c);
    switch (c) {
      case MemberCommand::Fight: case MemberCommand::Dispel: return CmdStep::TargetGroup;
      case MemberCommand::Spell: return CmdStep::Spell;
      case MemberCommand::Item: return CmdStep::Item;
      default: return CmdStep::NextMember;
    }
  }
}

// Leaves FightEntryMember as it is; the NextMember step is what moves it on.
CmdStep EndMemberCommand(Game& g, FightState& f) {
  RedrawGroupPictures(g, f);
  Blanks(41, 6, 39);
  return CmdStep::NextMember;
}

// Goes up by one position without asking whether that member can act, since MemberTurnStart passes
// over those who cannot and comes back here.
CmdStep NextMemberOrConfirm(Game& g, FightState& f) {
  const int p = Member(f);
  if (p < PartySize(g)) {
    f.FightEntryMember = static_cast<float>(p + 1);
    return CmdStep::TurnStart;
  }
  for (int row = 6; row <= 15; ++row) Blanks(10, row, 70);
  // With a mad member the commands stand at once. This fits the menu, which then offers no way
  // back either.
  return Mad(g) ? CmdStep::Finished : CmdStep::Confirm;
}

namespace {

// The confirmation's buttons. A click answers across their column: above the
// middle button is "start over", below it "back one", however far.
constexpr Choice kConfirm[] = {
    {.box = {200, 174, 440, 268}, .value = 1},
    {.box = {200, 130, 440, 170}, .value = 0, .hit = {200, -kOpenEdge, 440, 173}},
    {.box = {200, 272, 440, 312}, .keys = "Bb-8", .value = 8, .hit = {200, 269, 440, kOpenEdge}},
};

}  // namespace

// Only the third button lists keys, so the first lookup can give nothing but 8 or a negative. The
// answers 1 and 0 come from the yes or no test, and -1 makes the caller ask again.
int ConfirmKeyAnswer(const std::string& key) {
  // Going back first: its "-" is no "no" here.
  const int back = ChoiceOfKey(kConfirm, key);
  if (back >= 0) return back;
  switch (YesNoOfKey(key, "\r1", "*")) {
    case 'Y': return 1;
    case 'N': return 0;
    default: return -1;
  }
}

ChoiceTable ConfirmChoices() { return kConfirm; }

namespace {

// The indexes follow the table, where the middle button comes first, so the drawing order 1, 0, 2
// runs from top to bottom. The texts have pixel places of their own: if a box moves, its two texts
// must be moved too.
void DrawConfirmButtons() {
  DrawButton(kConfirm[1]);
  con::DrawText(186, 141, "0                               (N)", 13);
  con::DrawText(236, 132, con::Sjis("最初に戻る"), 13, 2, 2);
  DrawButton(kConfirm[0]);
  con::DrawText(186, 212, "1                               (Y)", 13);
  con::DrawText(236, 203, con::Sjis("選択終了"), 13, 2, 2);
  DrawButton(kConfirm[2]);
  con::DrawText(186, 283, "8                               (B)", 13);
  con::DrawText(236, 274, con::Sjis("一人戻る"), 13, 2, 2);
}

// Back from the confirmation: the last member who was asked, or, after a
// flight that the later members followed, the member who chose it.
CmdStep BackFromConfirm(Game& g, FightState& f) {
  const int n = PartySize(g);
  // Whether a flight was chosen, not the last command: a last member who
  // cannot act took no part in it.
  if (f.FightFleeChosen != 1) {
    const int p = con::CInt(f.FightAbleMembers);
    // Nobody could act: there is no member to go back to.
    if (p < 1) return CmdStep::Confirm;
    Blanks(69, 17 + p, 10);
    f.FightEntryMember = static_cast<float>(p);
    return CmdStep::Prompt;
  }
  const int from = con::CInt(f.FightFleeMember);
  // If member 3 of six chose the flight, positions 3 to 6 are undone. The command must be read
  // before it is zeroed, because it decides whether the word in the row is a flight's.
  for (int q = from; q <= n; ++q) {
    // Only the flight's word goes: a member passed over keeps his condition.
    if (CommandKind(g, q - 1) == MemberCommand::Flee) Blanks(69, 17 + q, 10);
    g.PartyCombat(q - 1, PartyCombat::Command) = 0;
  }
  // Without this the prompt would accept the flight again at once, and the player could never
  // choose otherwise.
  f.FightFleeChosen = 0;
  f.FightEntryMember = static_cast<float>(from);
  return CmdStep::Prompt;
}

}  // namespace

CmdStep ConfirmCommands(Game& g, FightState& f) {
  con::Color(7);
  PrintAt(31, 6, con::Sjis("よろしいですか　?"));
  for (;;) {
    // Drawn on every pass because the box fill below wipes the buttons after each key or click,
    // even one that answers nothing.
    DrawConfirmButtons();
    const std::string key = KeyOrClick(g);
    con::BoxFill(186, 130, 470, 312, 0);
    const int answer = g.GameState[GameState::MouseClicked] != 0
                           ? ChoiceOfClick(kConfirm, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ConfirmKeyAnswer(key);
    if (answer == 0) return CmdStep::PhaseStart;
    if (answer == 1) return CmdStep::Finished;
    if (answer == 8) return BackFromConfirm(g, f);
  }
}

// The loop ends only through Finished or Ambushed. A new CmdStep needs a case here: without one,
// step would keep its value and the loop would spin for ever.
CommandPhaseEnd CommandPhase(Game& g, FightState& f) {
  CmdStep step = CmdStep::PhaseStart;
  for (;;) {
    switch (step) {
      case CmdStep::PhaseStart: step = CommandPhaseStart(g, f); break;
      case CmdStep::TurnStart: step = MemberTurnStart(g, f); break;
      case CmdStep::Prompt: step = MemberCommandPrompt(g, f); break;
      case CmdStep::Item: step = ItemChoice(g, f); break;
      case CmdStep::Spell: step = SpellChoice(g, f); break;
      case CmdStep::SpellList: step = SpellList(g, f); break;
      case CmdStep::LevelCost: step = LevelCostQuestion(g, f); break;
      case CmdStep::SpellTarget: step = ChooseSpellTarget(g, f); break;
      case CmdStep::TargetGroup: step = ChooseTargetGroup(g, f); break;
      case CmdStep::Multiplier: step = ChoosePowerMultiplier(g, f); break;
      case CmdStep::EndMember: step = EndMemberCommand(g, f); break;
      case CmdStep::NextMember: step = NextMemberOrConfirm(g, f); break;
      case CmdStep::Confirm: step = ConfirmCommands(g, f); break;
      case CmdStep::Finished: return CommandPhaseEnd::Done;
      case CmdStep::Ambushed: return CommandPhaseEnd::Monsters;
    }
  }
}

}  // namespace game
