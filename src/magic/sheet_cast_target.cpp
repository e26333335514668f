// The sheet's spell action: whether the chosen spell works here at all, and
// at whom it is cast.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/using.h"
#include "game/choices.h"
#include "game/panels.h"
#include "magic/sheet_cast.h"
#include "magic/spell_rules.h"

namespace game::magic {

void ClearActionArea(int left) {
  for (int row = 13; row <= 22; ++row) Blanks(0, row, 80);
  Blanks(0, 23, 79);  // a full last row would scroll the window
  con::BoxFill(left, 235, 639, 431, 0);
}

// Tells by school and effect type whether a cast from the sheet makes sense. Priest type 3 depends
// on Count, where 1 is the form that SpellEffectText marks as usable in a fight. On floor 0 the
// choice narrows further: a mage spell of type 17 passes on floor 3 but not on floor 0.
bool SheetCastAllowed(const Game& g, int spell) {
  const int t = con::CInt(g.SpellTable(spell, SpellTable::Effect));
  const bool priest = spell <= 30;
  if (priest) {
    if ((t == 3 && g.SpellTable(spell, SpellTable::Count) == 1) || (t >= 4 && t <= 12) || t == 17) return false;
  } else if (t < 14 || t == 18) {
    return false;
  }
  if (g.PartyState[PartyState::Floor] > 0) return true;
  if (priest) return t == 1 || t == 2 || t == 15 || t == 18;
  return t == 15;
}

SheetStep SheetCastUsability(Game& g, SheetCast& c) {
  c.school = c.spell > 30 ? 1 : 0;
  // Leaves before anything is cleared, because AskAgain goes on with the list still on the screen.
  if (!SheetCastAllowed(g, c.spell)) return SheetStep::AskAgain;
  ClearActionArea(1);
  const int t = con::CInt(g.SpellTable(c.spell, SpellTable::Effect));
  const float target = g.SpellTable(c.spell, SpellTable::Target);
  const bool priest = c.spell <= 30;
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  // The order of these tests matters. Spell 59, priest type 18 and the miracles of type 15 must be
  // sorted out first, since the wider ranges below would otherwise take them as spells without a
  // target question.
  if (c.spell == 59) return SheetStep::PowerBound;
  if (priest && t == 18) return SheetStep::TargetChoice;
  if (t == 15) return SheetStep::Miracle;
  if ((priest && (t > 5 || target == 3)) || (!priest && t > 13)) {
    // CasterTarget packs the caster times 100 plus the target's roster slot. Member 7 gives 700
    // here, with no target named, 707 when casting on himself, and 712 when ChooseSpellTarget
    // picks roster slot 12.
    g.GameState[GameState::CasterTarget] = static_cast<float>(m * 100);
    return SheetStep::PowerEligible;
  }
  if (priest && t < 6 && target == 1) {
    g.GameState[GameState::CasterTarget] = static_cast<float>(m * 100 + m);
    return SheetStep::PowerEligible;
  }
  return SheetStep::TargetChoice;
}

std::vector<Choice> SpellTargetChoices(int partySize) {
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  std::vector<Choice> choices{{.box = {496, 246, 560, 276}, .keys = "0", .value = 0}};
  // The cap at 6 also keeps the index inside kDigits. Each box is 18 pixels high: position 1
  // covers y 288 to 305 and position 2 starts at 306.
  for (int k = 1; k <= partySize && k <= 6; ++k)
    choices.push_back({.box = {16, 18 * k + 270, 152, 18 * k + 287}, .keys = kDigits[k], .value = k});
  return choices;
}

void DrawSpellTargetQuestion(Game& g, ChoiceTable choices) {
  con::Color(7);
  PrintAt(23, 14, con::Sjis("呪文の対象はだれにしますか ?"));
  con::Color(6);
  for (size_t k = 1; k < choices.size(); ++k) {
    DrawButton(choices[k]);
    PrintAt(0, 15 + static_cast<int>(k), con::Using("#", {static_cast<int>(k)}));
  }
  // HYOJI takes its starting row from this cell; 16 puts the first panel beside the number 1
  // printed above.
  g.GameState[GameState::PanelPos] = 16;
  HYOJI(g);
  DrawButton(choices.front());
  PrintAt(60, 14, con::Sjis("0   戻る"));
}

SheetStep ChooseSpellTarget(Game& g, SheetCast& c) {
  const std::vector<Choice> choices = SpellTargetChoices(PartySize(g));
  DrawSpellTargetQuestion(g, choices);
  int chosen = -1;
  while (chosen < 0) {
    c.key = KeyOrClick(g);
    chosen = c.key.empty() ? ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(choices, c.key);
    // Only a chosen member updates byKey, which then decides between typed and button entry in
    // ChooseSpellPower.
    if (chosen > 0) c.byKey = c.key.empty() ? 0 : 1;
  }
  if (chosen == 0) {
    ClearActionArea(0);
    return SheetStep::Start;
  }
  // From here on pick is a party position and no longer the list position that ListPick stored.
  c.pick = chosen;
  const int m = con::CInt(g.GameState[GameState::CurrentMember]);
  g.GameState[GameState::CasterTarget] = static_cast<float>(m * 100 + RosterSlotAt(g, chosen));
  return SheetStep::PowerEligible;
}

}  // namespace game::magic
