// MNAME: the two names of a generated monster. The full name joins the
// grade, metal, size, species and rank words of the id's digits (each word
// brings its own blank), then the labyrinth's number after the first.
#include <string>

#include "runtime/numeric.h"
#include "game/monster_group.h"
#include "game/save_file.h"
#include "monsters/mname.h"

namespace game {

MonsterNames MonsterNamesOf(const Game& g, int n) {
  const int species = n % 50, size = n / 50 % 10, rank = n / 500 % 5, metal = n / 2500 % 4, grade = n / 10000 % 3;
  const std::string& speciesWord = g.MonsterNameParts[species];
  std::string rankWord = rank == 0 ? "" : g.MonsterNameParts[58 + rank];
  if (species == 15 && rank == 4) rankWord = " QUEEN";
  std::string full = (grade == 0 ? "" : g.MonsterNameParts[65 + grade]) +
                     (metal == 0 ? "" : g.MonsterNameParts[62 + metal]) +
                     (size == 0 ? "" : g.MonsterNameParts[49 + size]) + speciesWord + rankWord;
  if (species == 15 && rank == 2) full += "SS";
  const int labyrinth = LabyrinthNumber(g);
  if (labyrinth > 0) full += " " + std::to_string(labyrinth + 1);
  return {full, speciesWord};
}

void MNAME(Game& g) {
  MonsterNames names = MonsterNamesOf(g, con::CInt(g.GameState[GameState::MonsterIdArg]));
  const int group = con::CInt(g.GameState[GameState::MonsterGroupArg]);
  g.GroupNames(group, 0) = std::move(names.full);
  g.GroupNames(group, 1) = std::move(names.species);
}

}  // namespace game
