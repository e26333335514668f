#pragma once
// The character sheet's spell action, step by step: the choice of the spell,
// whether it may be cast here and at whom, its power, and the cast itself.
// Each step says which step follows; the sheet's CastSpellFromSheet runs
// them in turn and draws the sheet again where a step says so.
#include <string>
#include <vector>

#include "game/choices.h"
#include "game/game.h"

namespace game::magic {

// The action's working values, kept while the action runs.
struct SheetCast {
  int slot = 0;        // party slot of the member on the sheet (its PartyCombat row)
  std::string key;     // the key last read, or the typed line
  int spell = 0;       // 1..60
  int school = 0;      // 0 priest, 1 mage
  int byKey = 0;       // 1: the last choice came from the keyboard; 0: a click
  int listCount = 0;   // spells in the list
  int pick = 0;        // list position, then the target's party position
};

enum class SheetStep {
  Start,          // the action from its beginning
  AskAgain,       // the spell asked again (list prompt or typed name)
  LevelQuestion,  // consent to a spell that costs levels
  Usability,      // may it be cast here, and at whom
  TargetChoice,   // which member
  PowerEligible,  // does the spell take a power question
  PowerBound,     // the bound and the question
  Cast,           // pay and cast
  Miracle,        // pay and work a miracle
  Menu,           // back to the action menu
  SheetMenu,      // the sheet drawn again, then back to the action menu
  SheetStart,     // the sheet drawn again, then the action from its beginning
  End,            // leave the sheet at once
};

// The spell choice: Start, AskAgain and LevelQuestion.
SheetStep ChooseSheetSpell(Game& g, SheetCast& c, SheetStep from);
// Usability and routing, then the target question.
SheetStep SheetCastUsability(Game& g, SheetCast& c);
SheetStep ChooseSpellTarget(Game& g, SheetCast& c);
// Whether the spell may be cast from the sheet here at all.
bool SheetCastAllowed(const Game& g, int spell);
// The power multiplier.
SheetStep ChooseSpellPower(Game& g, SheetCast& c, bool eligibility);
// The cast and the miracle route, with what follows them.
SheetStep SheetCastSpell(Game& g, SheetCast& c);
SheetStep SheetCastMiracle(Game& g, SheetCast& c);

// The action area of the sheet cleared: rows 13 to 23 and the pixels from
// y 235 (from x `left`).
void ClearActionArea(int left);
// The target question under the sheet, as a cast from the sheet and an
// item's spell ask it: the back button (value 0, key "0") and the party's
// rows, position k valued k with its digit.
std::vector<Choice> SpellTargetChoices(int partySize);
// "呪文の対象はだれにしますか ?", the rows as buttons with their numbers,
// the members' panels from row 16 and the back button.
void DrawSpellTargetQuestion(Game& g, ChoiceTable choices);

}  // namespace game::magic
