#include "labyrinth/map3d.h"

#include "runtime/numeric.h"
#include "labyrinth/view_rows.h"

namespace game {

int LightValue(const Game& g) {
  return static_cast<int>(con::Mod(g.PartyState[PartyState::LightSpell], 1000));
}

void MAP3D(Game& g) { MAP3D(g, ConsolePainter()); }

void MAP3D(Game& g, ViewPainter& painter) {
  // Text left in the middle of the view (a message of the walk) goes first.
  painter.Locate(29, 12);
  painter.Print("                    ");
  painter.Box(5, 17, 635, 413, view::kWhite);

  // A light whose caster can no longer act already limits this drawing.
  PartyEffectUpkeep(g);

  view::Pass pass{g, painter};
  view::Row0(pass);
  view::Row1(pass);
  // The depth follows the light and the straight way ahead: a closed or dark
  // front cuts off everything behind it, even what a side way would show.
  if (LightValue(g) >= 1 && pass.open(0) && !pass.dark(20)) {
    view::Row2(pass);
    if (LightValue(g) >= 3 && pass.open(5) && !pass.dark(25)) view::Row3(pass);
  }

  StatusRow(g, painter);
}

}  // namespace game
