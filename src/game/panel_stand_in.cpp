/*
 * Redraws the party panel row by row from two tables indexed differently: roster data by the
 * member's slot, combat figures by place in the party.
 */
#include "game/panel_stand_in.h"

#include <string>

#include "console/console.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/using.h"
#include "game/packed.h"
#include "game/party_combat.h"

namespace game {

void HYOJI(Game& g) {
  CCHEC3(g);
  con::Color(6);
  const int count = con::CInt(g.PartyState[PartyState::Count]);
  for (int i = 1; i <= count; ++i) {
    const int row = con::CInt(g.GameState[GameState::PanelPos]) + i - 1;
    // PartyState holds roster numbers counted from 1, so a 7 in cell i selects slot 6, while the
    // PartyCombat row stays i - 1.
    const int s = con::CInt(g.PartyState[i]) - 1;
    const float code = g.MemberStats(s, MemberStats::ClassCode);
    con::Locate(3, row);
    con::Print(std::string(76, ' '));
    con::Locate(3, row);
    con::Print(g.MemberNames[s]);
    con::Locate(20, row);
    con::Print(g.AlignmentNames[AlignmentOf(code)]);
    con::Locate(24, row);
    con::Print(g.ClassNames[ClassOf(code)]);
    con::Locate(38, row);
    con::Print(con::NumSingle(g.PartyCombat(i - 1, PartyCombat::ArmourClass) - g.MemberStats(s, MemberStats::ProtectionAC)));
    con::Locate(44, row);
    con::Print(con::Using("##########", {g.MemberValues(s, MemberValues::HP)}) + " /");
    const float change = g.PartyCombat(i - 1, PartyCombat::HPChange);
    // The figure fills columns 44 to 53 and " /" takes 54 and 55, so the sign replaces the blank;
    // a change of 0 leaves it.
    if (change != 0) {
      con::Locate(54, row);
      con::Print(change < 0 ? "-" : "+");
    }
    con::Locate(56, row);
    con::Print(con::NumDouble(g.MemberValues(s, MemberValues::MaxHP)));
  }
}

}  // namespace game
