#include "game/scene_music.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/tables.h"

namespace game {
namespace {

// The town looks for its music in the format set; MIDI and WAVE stand in for
// each other once, MP3 has no partner.
TEST(FindTownMusic, MidiAndWaveStandInForEachOtherOnce) {
  struct Case {
    float type;
    std::vector<std::string> files;
    float foundType;
    bool found;
  };
  const Case cases[] = {
      {0, {"M-CITY.MID"}, 0, true},  {0, {"M-CITY.WAV"}, 1, true}, {0, {}, 1, false},
      {1, {"M-CITY.WAV"}, 1, true},  {1, {"M-CITY.MID"}, 0, true}, {1, {}, 0, false},
      {2, {"M-CITY.MP3"}, 2, true},  {2, {"M-CITY.MID", "M-CITY.WAV"}, 2, false},
  };
  for (const Case& c : cases) {
    for (const char* f : {"M-CITY.MID", "M-CITY.WAV", "M-CITY.MP3"}) std::remove(f);
    for (const std::string& f : c.files) std::ofstream(f) << "";
    auto g = std::make_unique<Game>();
    FillNameTables(*g);
    g->MusicPath[2] = "M";
    g->GameState[GameState::MusicType] = c.type;
    const TownMusic m = FindTownMusic(*g);
    EXPECT_EQ(m.type, c.foundType) << c.type << " with " << c.files.size() << " files";
    EXPECT_EQ(m.found, c.found) << c.type << " with " << c.files.size() << " files";
  }
}

// Music is on while its state is 0 or below; only MIDI counts.
TEST(MidiMusicOn, OnlyWhileMusicIsOnInTheMidiFormat) {
  struct Case { float state, type; bool on; };
  const Case cases[] = {{0, 0, true}, {-1, 0, true}, {1, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    auto g = std::make_unique<Game>();
    g->GameState[GameState::MusicState] = c.state;
    g->GameState[GameState::MusicType] = c.type;
    EXPECT_EQ(MidiMusicOn(*g), c.on) << c.state << " " << c.type;
  }
}

}  // namespace
}  // namespace game
