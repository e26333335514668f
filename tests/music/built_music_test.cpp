// The music the game comes with: every scene's file in the game folder the
// build lays out, and a new player's game sending them scene by scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "explore/strong_party.h"
#include "game/headless_run.h"
#include "music/music_files.h"
#include "music/song.h"

namespace music {
namespace {

using game::test::HeadlessGame;

TEST(BuiltMusic, EverySceneIsAWholeMidiFileOfItsLength) {
  struct Scene {
    const char* name;
    double shortest, longest;  // seconds
    bool playsAgain;
  };
  // The scenes the player stays in play a minute or two, again and again
  // while the scene lasts; the encounter's alarm and the chest's fanfare a
  // few seconds, once.
  const Scene scenes[] = {
      {"CITY", 60, 120, true},   {"GUILD", 60, 120, true},  {"PUB", 60, 120, true},   {"SHOP", 60, 120, true},
      {"CASTLE", 60, 120, true}, {"GOD", 60, 120, true},    {"HOTEL", 60, 120, true}, {"DUNGEO", 60, 120, true},
      {"CAMP", 60, 120, true},   {"FIGHT", 60, 120, true},  {"ENCOUN", 2, 8, false},  {"BOX", 2, 8, false},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    const std::string bytes =
        HeadlessGame::ReadFile(game::test::GameFolder() / (std::string("M-") + s.name + ".MID"));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(8, 2), std::string("\0\1", 2)) << "format 1";
    Song song;
    ASSERT_NO_THROW(song = ReadSmf(bytes));
    EXPECT_EQ(song.playsAgain, s.playsAgain);
    // The window plays what the game's reader keeps of a piece: for the
    // shipped pieces, everything, so they sound as composed.
    const music::MidiPiece piece = music::CheckMidi(bytes);
    ASSERT_TRUE(piece.song) << piece.why;
    EXPECT_EQ(piece.song->playsAgain, s.playsAgain) << "as the window reads it";
    EXPECT_TRUE(music::WriteSmf(*piece.song) == bytes) << "kept whole";
    const double seconds = LengthSeconds(song);
    EXPECT_GE(seconds, s.shortest);
    EXPECT_LE(seconds, s.longest);
    // A tune, a bass and harmony: at least three channels that play, each
    // with an instrument, every note ended within its track.
    ASSERT_GE(song.tracks.size(), 4u);
    for (size_t t = 1; t < song.tracks.size(); ++t) {
      SCOPED_TRACE(t);
      std::map<int, int> sounding;
      int notes = 0;
      bool instrument = false, drums = false;
      for (const Event& e : song.tracks[t].events) {
        drums = e.channel == 9;
        if (e.kind == Event::Kind::Program) instrument = true;
        if (e.kind == Event::Kind::NoteOn) {
          ++sounding[e.value];
          ++notes;
        }
        if (e.kind == Event::Kind::NoteOff) {
          EXPECT_GE(--sounding[e.value], 0);
        }
        EXPECT_LE(e.tick, song.tracks[t].end);
      }
      EXPECT_GT(notes, 0);
      EXPECT_TRUE(instrument || drums) << "the General MIDI instrument is chosen";
      for (const auto& [note, count] : sounding) EXPECT_EQ(count, 0) << note;
    }
  }
}

// The scenes' files a run opened, in order.
std::vector<std::string> OpenedFiles(const std::string& log) {
  std::vector<std::string> files;
  const std::string open = "OPEN SEQUENCER!";
  for (size_t at = 0; (at = log.find(open, at)) != std::string::npos;) {
    at += open.size();
    files.push_back(log.substr(at, log.find(" ALIAS", at) - at));
  }
  return files;
}

TEST(BuiltMusic, ANewPlayersGameFindsSetMAndPlaysEachScene) {
  ASSERT_TRUE(HeadlessGame::Available()) << "build/game/ holds no game data";
  HeadlessGame game;
  // The party saved on floor 1 at (8, 8) facing north, its lair ahead.
  auto g = game::test::StrongParty();
  g->PartyState[game::PartyState::Floor] = 1;
  g->PartyState[game::PartyState::Position] = 808;
  g->PartyState[game::PartyState::PreviousFloor] = 1;
  g->PartyState[game::PartyState::PreviousPosition] = 808;
  g->PartyState[game::PartyState::DeepestFloor] = 1;
  game::test::WriteStrongSave(game, *g);
  // Town, labyrinth, the camp's sound settings (set M taken), the walk, the
  // lair's fight to its chest.
  std::string script =
      "type 8\ntype p\n"
      "type 8\ntype 8\nwait 5\ngrid @/sets.txt\ntype m\ntype 0\n"
      "click 500 415\ntype 8\n";
  for (int i = 0; i < 14; ++i) script += "key Enter\n";
  script += "wait 10\ngrid @/chest.txt\nclose\n";
  ASSERT_EQ(game.Run(script), 0) << game.Output();
  EXPECT_NE(game.Capture("chest.txt").find("宝箱をどうしますか ?"), std::string::npos) << game.Capture("chest.txt");
  const std::string sets = game.Capture("sets.txt");
  EXPECT_NE(sets.find("M-????.MID"), std::string::npos) << sets;
  EXPECT_EQ(sets.find("現在は使用しない"), std::string::npos) << sets;

  const std::string log = game.SoundLog();
  EXPECT_EQ(log.rfind("OPEN SEQUENCER!M-CITY.MID ALIAS MIDI1\nPLAY MIDI1\n", 0), 0u) << log;
  std::vector<std::string> scenes;
  for (const std::string& f : OpenedFiles(log)) {
    EXPECT_TRUE(std::filesystem::exists(game.Dir() / f)) << f;
    if (scenes.empty() || scenes.back() != f) scenes.push_back(f);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"M-CITY.MID", "M-CAMP.MID", "M-DUNGEO.MID", "M-ENCOUN.MID",
                                              "M-FIGHT.MID", "M-BOX.MID"}))
      << log;
}

}  // namespace
}  // namespace music
