// The music the game comes with, as the build compiles its scores, held
// whole against the dump in tests/music/tables/.
// When a change is meant, the dump is written anew by
//   VORLANIS_TABLES_REWRITE=1 build/vorlanis_tests --gtest_filter='*TableDump*'
#include <gtest/gtest.h>

#include <string>

#include "common/table_dump.h"
#include "game/headless_run.h"
#include "music/song.h"

namespace {

// A line for each track of each scene, so a changed note names its scene and
// track; and one for the whole file, for what lies around the events.
TEST(CompiledScoreTableDump, EverySceneAsBuilt) {
  testing_support::TableDump dump("music/tables/scenes.txt", "the compiled scores");
  for (const char* scene :
       {"CITY", "GUILD", "PUB", "SHOP", "CASTLE", "GOD", "HOTEL", "DUNGEO", "CAMP", "ENCOUN", "FIGHT", "BOX"}) {
    const std::string file = std::string("M-") + scene + ".MID";
    const std::string bytes = game::test::HeadlessGame::ReadFile(game::test::GameFolder() / file);
    ASSERT_FALSE(bytes.empty()) << file;
    const music::Song song = music::ReadSmf(bytes);
    dump.Add(file, std::to_string(bytes.size()) + " bytes, digest " + testing_support::TableDump::Digest(bytes));
    for (size_t t = 0; t < song.tracks.size(); ++t) {
      std::string events;
      for (const music::Event& e : song.tracks[t].events)
        events += std::to_string(e.tick) + ":" + std::to_string(static_cast<int>(e.kind)) + ":" +
                  std::to_string(e.channel) + ":" + std::to_string(e.value) + ":" + std::to_string(e.velocity) + " ";
      dump.Add(file + " track " + std::to_string(t),
               std::to_string(song.tracks[t].events.size()) + " events to tick " + std::to_string(song.tracks[t].end) +
                   ", digest " + testing_support::TableDump::Digest(events));
    }
  }
  EXPECT_TRUE(dump.Matches());
}

}  // namespace
