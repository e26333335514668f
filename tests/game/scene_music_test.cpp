#include "game/scene_music.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/files.h"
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

// A music path of `length` bytes: two folders and the set character "M".
std::string LongMusicPath(size_t length) {
  const size_t first = (length - 3) / 2;
  return std::string(first, 'A') + "\\" + std::string(length - 3 - first, 'B') + "\\M";
}

// The town's file is looked for under a music path of any length the save
// may bring: a name the directory search takes is found like any other, and
// one longer than it takes is no file, so music goes off as for a missing
// one, never with the search's refusal.
TEST(FindTownMusic, ANameTooLongToSearchIsAMissingFile) {
  struct Case {
    size_t pathLength;
    const char* file;
    float type, foundType;
    bool found;
  };
  const Case cases[] = {
      {251, "M-CITY.MID", 0, 0, true},  // "-CITY.MID" makes 260 bytes
      {251, "M-CITY.WAV", 0, 1, true},
      {252, "M-CITY.MID", 0, 1, false},
      {252, "M-CITY.WAV", 1, 0, false},
      {100000, nullptr, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pathLength) + " " + (c.file ? c.file : "no file"));
    auto g = std::make_unique<Game>();
    FillNameTables(*g);
    g->MusicPath[2] = LongMusicPath(c.pathLength);
    g->GameState[GameState::MusicType] = c.type;
    if (c.file) {
      const std::string path = con::HostPath(g->MusicPath[2]);
      const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      std::filesystem::remove_all(folder.parent_path());
      std::filesystem::create_directories(folder);
      std::ofstream(folder / c.file) << "";
      ASSERT_TRUE(std::filesystem::exists(folder / c.file));
    }
    TownMusic m{-1, true};
    EXPECT_NO_THROW(m = FindTownMusic(*g));
    EXPECT_EQ(m.type, c.foundType);
    EXPECT_EQ(m.found, c.found);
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
