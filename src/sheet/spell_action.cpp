// Action 1 of the character sheet: the spell screens' steps in turn. A step
// done with its screen says whether the sheet comes back; the sheet is drawn
// here, so that the spells need know nothing of it.
#include "magic/sheet_cast.h"
#include "sheet/actions.h"
#include "sheet/look.h"

namespace game {

bool CastSpellFromSheet(Game& g, int sheetMemberRow) {
  using magic::SheetStep;
  magic::SheetCast c;
  c.slot = sheetMemberRow;
  SheetStep step = SheetStep::Start;
  for (;;) {
    switch (step) {
      case SheetStep::Start:
      case SheetStep::AskAgain:
      case SheetStep::LevelQuestion: step = magic::ChooseSheetSpell(g, c, step); break;
      case SheetStep::Usability: step = magic::SheetCastUsability(g, c); break;
      case SheetStep::TargetChoice: step = magic::ChooseSpellTarget(g, c); break;
      case SheetStep::PowerEligible: step = magic::ChooseSpellPower(g, c, true); break;
      case SheetStep::PowerBound: step = magic::ChooseSpellPower(g, c, false); break;
      case SheetStep::Cast: step = magic::SheetCastSpell(g, c); break;
      case SheetStep::Miracle: step = magic::SheetCastMiracle(g, c); break;
      case SheetStep::SheetStart: LOOK(g); step = SheetStep::Start; break;
      case SheetStep::SheetMenu: LOOK(g); return false;
      case SheetStep::Menu: return false;
      case SheetStep::End: return true;
    }
  }
}

}  // namespace game
