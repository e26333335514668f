// The monsters' fixed tables, whole, held against their dumps in
// tests/monsters/tables/.
// When a change is meant, the dump is written anew by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_dump.h"
#include "monsters/kind_table.h"

namespace {

// Every row over every id it applies to (species s: ids s, s + 50, ... up to
// 29999), a line a column, so a change names its species and its column.
TEST(SpeciesTableDump, EveryRowOverEveryIdOfItsSpecies) {
  const char* const kWords[50] = {
      "ORC",     "RAT",         "DOG",     "KOBOLD",  "BAT",       "GOBLIN",  "WOLF",       "SKELETON", "SPIDER",
      "THIEF",   "BEAR",        "WARRIOR", "SNAKE",   "ROGUE",     "LION",    "WITCH",      "TIGER",    "BERSERKER",
      "SLIME",   "PRIEST",      "ZOMBIE",  "ASSASSIN", "HOBGOBLIN", "BISHOP", "SPIRIT",     "FAERIE",   "WIZARD",
      "WERE_WOLF", "SHADE",     "TROLL",   "POLTERGEIST", "MUMMY",  "OGRE",    "BANSHEE",    "CENTAUR",  "WERE_TIGER",
      "GHOST",   "GARGOYLE",    "CYCLOPS", "WYVERN",  "CHIMERA",   "MEDUSA",  "GIANT",      "GORGON",   "SPHINX",
      "GOLEM",   "VAMPIRE",     "DRAGON",  "DEMON",   "PHOENIX"};
  testing_support::TableDump dump("monsters/tables/monster_kinds.txt", "SpeciesFor");
  for (int s = 0; s < 50; ++s) {
    std::vector<std::string> type, size, drain, regen, magic, flags, growth;
    for (int id = s; id < 30000; id += 50) {
      const game::SpeciesRow r = game::SpeciesFor(id);
      type.push_back(std::to_string(r.typeCode));
      size.push_back(std::to_string(r.sizeCode));
      drain.push_back(std::to_string(r.drain));
      regen.push_back(std::to_string(r.regen));
      magic.push_back(std::to_string(r.magicCode));
      growth.push_back(std::to_string(r.attackGrowth));
      // The columns 13 to 23 that the row sets to 10000.
      std::string set;
      for (int c = 13; c <= 23; ++c)
        if (r.Flag(c)) set += (set.empty() ? "" : ",") + std::to_string(c);
      flags.push_back(set.empty() ? "none" : set);
    }
    const std::string of = "species " + std::to_string(s) + " " + kWords[s] + " ";
    const size_t ids = type.size();
    dump.Add(of + "type code", testing_support::TableDump::Runs(type), ids);
    dump.Add(of + "size code", testing_support::TableDump::Runs(size), ids);
    dump.Add(of + "drain", testing_support::TableDump::Runs(drain), ids);
    dump.Add(of + "regen", testing_support::TableDump::Runs(regen), ids);
    dump.Add(of + "magic code", testing_support::TableDump::Runs(magic), ids);
    dump.Add(of + "flags", testing_support::TableDump::Runs(flags), ids);
    dump.Add(of + "attack growth", testing_support::TableDump::Runs(growth), ids);
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
