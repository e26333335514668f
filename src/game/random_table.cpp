/*
 * The labyrinth number picks which stretch of the generator's sequence fills the table.
 */
#include "game/random_table.h"

#include "runtime/numeric.h"
#include "runtime/random.h"
#include "game/save_file.h"

namespace game {

void FillRandomTable(Game& g) {
  float& labyrinth = GlobalCell(g, GlobalRow::LabyrinthNumber);
  if (labyrinth > 998) labyrinth = 0;
  // Labyrinth 2 discards 8,002 draws, so its table starts where that of labyrinth 1 ends.
  for (int count = 1; count <= labyrinth; ++count)
    for (int i = 0; i <= 4000; ++i) con::Rnd();
  for (int i = 0; i <= 4000; ++i)
    g.RandomTable[i] = con::Sng(con::Int(static_cast<con::Ext>(con::Rnd()) * 10000));
}

}  // namespace game
