// The guild's experience table, whole, held against the dump in
// tests/guild/tables/.
// When a change is meant, the dump is written anew by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/table_dump.h"
#include "game/tables.h"
#include "guild/experience_table.h"

namespace {

// A line a class: the figures of levels 2 to 20, then the increment beyond.
TEST(ExperienceTableDump, EveryClassAtEveryLevel) {
  auto g = std::make_unique<game::Game>();
  game::FillRuleTables(*g);
  testing_support::TableDump dump("guild/tables/experience.txt", "the experience table");
  for (int c = 0; c < 8; ++c) {
    std::vector<int32_t> figures;
    for (int level = 2; level <= 20; ++level) figures.push_back(game::guild::TableExperience(*g, c, level));
    figures.push_back(game::guild::TableIncrement(*g, c));
    dump.Add("class " + std::to_string(c) + " levels 2 to 20, then the increment", figures);
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
