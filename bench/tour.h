#pragma once
// The scripted tours of the latency tour and the benchmarks: the saves they
// start from, their scripts, and a run that stamps each key handed to the
// game and the game's next wait for input.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "common/town_save.h"
#include "explore/strong_party.h"
#include "game/experience.h"
#include "game/headless_run.h"
#include "game/packed.h"
#include "game/random_table.h"
#include "game/tables.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/visited_map.h"
#include "main/main.h"
#include "monsters/bestiary.h"

namespace tour {

namespace fs = std::filesystem;
using game::Game;
using game::test::HeadlessGame;
namespace GameState = game::GameState;
namespace GameValues = game::GameValues;
namespace MemberValues = game::MemberValues;
namespace PartyState = game::PartyState;

// The town party, ALDO with the experience for 1,040 levels at the castle,
// every monster of the book defeated, gold for the shop.
inline void TownSave(const HeadlessGame& folder) {
  auto owner = game::test::StrongParty();
  Game& g = *owner;
  {
    // The experience a level needs comes from the rule tables.
    auto rules = std::make_unique<Game>();
    game::FillRuleTables(*rules);
    rules->MemberStats(0, game::MemberStats::ClassCode) = g.MemberStats(0, game::MemberStats::ClassCode);
    rules->MemberValues(0, MemberValues::Level) = 1040;
    rules->GameState[GameState::CurrentMember] = 0;
    game::LVCALC(*rules);
    g.MemberValues(0, MemberValues::Experience) = rules->GameValues[GameValues::NextLevelExp];
  }
  g.MemberValues(0, MemberValues::Level) = 1;
  g.MemberValues(0, MemberValues::HP) = g.MemberValues(0, MemberValues::MaxHP) = 8;
  for (int s = 0; s < 6; ++s) g.MemberValues(s, MemberValues::Gold) = 90000000;
  for (int w = 0; w < game::kBestiaryWords; ++w) g.DefeatedMonsters[w] = 32767;
  // Every item of the shop in stock without end: 25555 - stock = 55555.
  for (int e = 0; e < 2000; ++e) g.ShopStock[e] = -30000;
  g.PartyState[PartyState::DeepestFloor] = 30000;
  game::test::WriteStrongSave(folder, g);
}

// The party saved deep in the labyrinth at `position` of `floor`.
inline void LabyrinthSave(const HeadlessGame& folder, float floor, float position) {
  auto owner = game::test::StrongParty();
  Game& g = *owner;
  for (int s = 0; s < 6; ++s) {
    g.MemberValues(s, MemberValues::Level) = 5000;
    g.MemberValues(s, MemberValues::HP) = g.MemberValues(s, MemberValues::MaxHP) = 900000;
  }
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor] = floor;
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition] = position;
  g.PartyState[PartyState::DeepestFloor] = floor;
  g.GameState[GameState::MonsterPicturesOff] = 1;
  for (int w = 0; w < game::kBestiaryWords; ++w) g.DefeatedMonsters[w] = 32767;
  game::test::WriteStrongSave(folder, g);
}

inline void LairSave(const HeadlessGame& folder) { LabyrinthSave(folder, 1, 808); }
inline void DeepSave(const HeadlessGame& folder) { LabyrinthSave(folder, 29999, 808); }

// The strong party as it is, saved on floor 1 facing the lair.
inline void FightSave(const HeadlessGame& folder) {
  auto owner = game::test::StrongParty();
  Game& g = *owner;
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor] = 1;
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition] = 808;
  g.PartyState[PartyState::DeepestFloor] = 1;
  g.GameState[GameState::MonsterPicturesOff] = 1;
  g.GameValues[GameValues::AdventureCount] += 1;
  game::test::WriteStrongSave(folder, g);
}

// The strong party with a full roster of 20 (the six and fourteen more like
// them waiting at the pub) at `floor` and `position` (the town is 0).
inline std::unique_ptr<Game> RosterGame(float floor, float position) {
  auto owner = game::test::StrongParty();
  Game& g = *owner;
  for (int s = 6; s < 20; ++s) {
    const int from = s % 6;
    g.MemberNames[s] = g.MemberNames[from] + std::to_string(s);
    // Column 84 holds the game-wide rows, not the member's own values.
    for (int c = 0; c < game::MemberStats::GlobalColumn; ++c) g.MemberStats(s, c) = g.MemberStats(from, c);
    for (int v = 0; v < 6; ++v) g.MemberValues(s, v) = g.MemberValues(from, v);
  }
  for (int w = 0; w < game::kBestiaryWords; ++w) g.DefeatedMonsters[w] = 32767;
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor] = floor;
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition] = position;
  g.PartyState[PartyState::DeepestFloor] = std::max(floor, 1.0f);
  g.GameState[GameState::MonsterPicturesOff] = 1;
  return owner;
}

inline void RosterTownSave(const HeadlessGame& folder) { game::test::WriteStrongSave(folder, *RosterGame(0, 0)); }
inline void RosterCampSave(const HeadlessGame& folder) { game::test::WriteStrongSave(folder, *RosterGame(1, 808)); }

// The strong party saved on floor `floor`, on the square of `code` (the
// stairs up or down, the bottom) as the game builds the floor.
inline void SquareSave(const HeadlessGame& folder, int floor, int code) {
  auto built = std::make_unique<Game>();
  con::SetRndState(con::kRndInitialState);
  game::FillRandomTable(*built);
  game::FloorBuild b;
  b.BuildFloor = floor;
  b.FloorSlot = game::FloorSlotOf(floor);
  game::BuildFloorLayout(*built, b);
  int at = 808;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y)
      if (game::SquareAt(*built, x, y) == code) at = static_cast<int>(game::MakePosition(0, x, y));
  LabyrinthSave(folder, static_cast<float>(floor), static_cast<float>(at));
}

// On the stairs up of floor 11: the floor above belongs to the group of ten
// below it, so each change of floor writes one group's file and reads the other.
inline void GroupStairsSave(const HeadlessGame& folder) { SquareSave(folder, 11, game::SquareCode::StairsUp); }
// Saved on the bottom square of floor 30000, entered again from the town.
inline void BottomSave(const HeadlessGame& folder) { SquareSave(folder, game::kLastFloor, game::SquareCode::Bottom); }

// Six casters of both schools deep down, each with the points for many rounds.
inline void CastersSave(const HeadlessGame& folder) {
  auto owner = game::test::StrongParty();
  Game& g = *owner;
  for (int s = 0; s < 6; ++s) {
    for (int c = 0; c < game::MemberStats::GlobalColumn; ++c) g.MemberStats(s, c) = g.MemberStats(5, c);
    for (int l = 0; l < 8; ++l)
      for (int col : {game::MemberStats::PriestPoints, game::MemberStats::PriestPointsMax,
                      game::MemberStats::MagePoints, game::MemberStats::MagePointsMax})
        g.MemberStats(s, col + l) = 99;
    g.MemberValues(s, MemberValues::Level) = 5000;
    g.MemberValues(s, MemberValues::HP) = g.MemberValues(s, MemberValues::MaxHP) = 900000;
  }
  g.PartyState[PartyState::Floor] = g.PartyState[PartyState::PreviousFloor] = 29999;
  g.PartyState[PartyState::Position] = g.PartyState[PartyState::PreviousPosition] = 808;
  g.PartyState[PartyState::DeepestFloor] = 29999;
  g.GameState[GameState::MonsterPicturesOff] = 1;
  for (int w = 0; w < game::kBestiaryWords; ++w) g.DefeatedMonsters[w] = 32767;
  game::test::WriteStrongSave(folder, g);
}

// Four characters in town and nobody in the party, the first strong enough
// for any class: room at the guild for a new one.
inline void GuildSave(const HeadlessGame& folder) {
  game::test::TownSave save;
  save.Character(0, {"ALDO", 1, 0, 5, 30, 30, 5000, 100})
      .Character(1, {"BRUN", 1, 3, 3, 12, 12, 0, 50})
      .Character(2, {"CORA", 1, 1, 2, 9, 9, 0, 0})
      .Character(3, {"DENA", 1, 2, 1, 6, 6, 0, 0})
      .Party({});
  for (int k = 0; k < 8; ++k) save.g().MemberStats(0, game::MemberStats::StatSlot + k) = 18;
  save.WriteTo(folder);
}

struct Tour {
  const char* name;
  void (*save)(const HeadlessGame&);
  // One command a line; "# screen NAME" names the screen of the keys below it.
  const char* script;
};

inline const Tour kTours[] = {
    {"town", TownSave,
     "# screen town\n"
     "grid @/town.txt\nshot @/town.png\n"
     "# screen pub\n"
     "type 1\ngrid @/pub.txt\nshot @/pub.png\ntype 0\n"
     "# screen shop\n"
     "type 2\ntype 1\ngrid @/shop.txt\ntype 1\ngrid @/shop_buy.txt\nshot @/shop_buy.png\n"
     "type L\ngrid @/shop_L.txt\nshot @/shop_L.png\ntype U\ntype H\ngrid @/shop_H.txt\nshot @/shop_H.png\n"
     "type 0\ntype 0\ngrid @/shop_who.txt\ntype 0\n"
     "# screen hotel\n"
     "type 3\ngrid @/hotel.txt\nshot @/hotel.png\ntype 0\ngrid @/hotel_0.txt\n"
     "# screen temple\n"
     "type 4\ngrid @/temple.txt\nshot @/temple.png\ntype 0\ngrid @/temple_0.txt\n"
     "# screen castle\n"
     "type 5\ngrid @/castle.txt\ntype 1\ngrid @/castle1.txt\nshot @/castle.png\n"
     "type 2\ngrid @/castle_limit.txt\nshot @/castle_limit.png\ntype 0\ngrid @/castle_0.txt\n"
     "type 0\n"
     "# screen guild\n"
     "type 6\ngrid @/guild.txt\nshot @/guild.png\ntype 0\n"
     "# screen save and quit\n"
     "grid @/town_back.txt\ntype 9\n"},
    {"labyrinth", LairSave,
     "# screen entrance\n"
     "type 8\ngrid @/entrance.txt\nshot @/entrance.png\n"
     "# screen camp\n"
     "type p\ngrid @/camp.txt\nshot @/camp.png\n"
     "# screen records\n"
     "type 9\ngrid @/records.txt\nshot @/records.png\n"
     "# screen bestiary\n"
     "type M\ngrid @/bestiary1.txt\nshot @/bestiary1.png\ntype 1\ngrid @/bestiary2.txt\n"
     "type 2\ngrid @/bestiary12.txt\nshot @/bestiary12.png\ntype 3\ngrid @/bestiary112.txt\nshot @/bestiary112.png\n"
     "type 0\ngrid @/records2.txt\n"
     "# screen records\n"
     "type 0\ngrid @/camp2.txt\n"
     "type 0\n"},
    // The lair of floor 1 ahead, fought to victory at message time 0.
    {"fight", FightSave,
     "# screen camp\n"
     "type 8\ntype p\n"
     "# screen walk\n"
     "click 500 415\n"
     "# screen fight\n"
     "type 8\ngrid @/fight0.txt\nshot @/fight0.png\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/fight1.txt\nshot @/fight1.png\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/fight2.txt\nshot @/fight2.png\n"
     "# screen chest\n"
     "type 0\ngrid @/walk.txt\nshot @/walk.png\n"
     "# screen sheet\n"
     "type 1\ntype 1\ntype 1\ngrid @/sheet.txt\nshot @/sheet.png\n"},
    // Deep down, four groups met as the party walks out of the camp.
    {"deep", DeepSave,
     "# screen camp\n"
     "type 8\ntype p\n"
     "# screen walk\n"
     "click 500 415\ngrid @/d1.txt\nshot @/d1.png\n"
     "# screen fight\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/d2.txt\nshot @/d2.png\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/d3.txt\nshot @/d3.png\n"},
    // Options with the message time and the shop list, and the sound settings, from the camp.
    {"settings", TownSave,
     "# screen entrance\n"
     "type 7\n"
     "# screen camp\n"
     "type 0\ngrid @/camp.txt\n"
     "# screen options\n"
     "type 8\ngrid @/options.txt\ntype 1\ngrid @/options_time.txt\ntype 3\ntype 2\ntype y\ntype 4\ntype n\n"
     "# screen sound\n"
     "type 8\ngrid @/sound.txt\ntype 0\ngrid @/sound_back.txt\ntype 0\ngrid @/camp_back.txt\n"},
    // A new character at the guild: name, alignment, race, points and class.
    {"creation", GuildSave,
     "# screen creation\n"
     "type 6\n"
     "grid @/guild.txt\n"
     "type 1\n"
     "grid @/create_name.txt\n"
     "type TARO\n"
     "key Enter\n"
     "grid @/create_alignment.txt\n"
     "type 2\n"
     "grid @/create_race.txt\n"
     "type 1\n"
     "grid @/create_stats.txt\n"
     "type 2\ntype 2\n"
     "type 1\ntype 1\ntype 1\ntype 1\ntype 1\ntype 1\ntype 1\ntype 1\ntype 1\ntype 1\n"
     "type 2\ntype 2\ntype 2\ntype 2\ntype 2\ntype 2\ntype 2\ntype 2\ntype 2\ntype 2\n"
     "type 3\ntype 3\ntype 3\ntype 3\ntype 3\ntype 3\ntype 3\ntype 3\ntype 3\ntype 3\n"
     "type 4\ntype 4\ntype 4\ntype 4\ntype 4\ntype 4\ntype 4\ntype 4\ntype 4\ntype 4\n"
     "type 5\ntype 5\ntype 5\ntype 5\ntype 5\ntype 5\ntype 5\ntype 5\ntype 5\ntype 5\n"
     "type 6\ntype 6\ntype 6\ntype 6\ntype 6\ntype 6\ntype 6\ntype 6\ntype 6\ntype 6\n"
     "type 7\ntype 7\ntype 7\ntype 7\ntype 7\ntype 7\ntype 7\ntype 7\ntype 7\ntype 7\n"
     "type 8\ntype 8\ntype 8\ntype 8\ntype 8\ntype 8\ntype 8\ntype 8\ntype 8\ntype 8\n"
     "grid @/create_points.txt\n"
     "type 0\n"
     "grid @/create_class.txt\n"
     "type 1\n"
     "grid @/created.txt\n"},
    // Up the stairs of floor 11 to floor 10: the group of ten changes, so the
    // file of the group left is written and the one of the group entered read.
    {"floors", GroupStairsSave,
     "# screen camp\n"
     "type 8\ntype p\n"
     "# screen stairs\n"
     "click 500 415\ngrid @/stairs11.txt\n"
     "# screen floor change\n"
     "type y\ngrid @/floor10.txt\n"},
    // From the town to the bottom of floor 30000.
    {"floor 30000", BottomSave,
     "# screen floor 30000\n"
     "type 8\ngrid @/arrived.txt\n"
     "# screen camp\n"
     "type p\ngrid @/camp30000.txt\n"
     "# screen bottom\n"
     "click 500 415\ngrid @/bottom.txt\n"},
    // Four rounds deep down with six casters of both schools: in the first each
    // casts a spell on every group; the next three take each member's default
    // command (Enter), as members fall there and a fixed choice would go astray.
    {"casters", CastersSave,
     "# screen camp\n"
     "type 8\ntype p\n"
     "# screen walk\n"
     "click 500 415\n"
     "# screen fight\n"
     "type 2\ntype 2\ntype M\ntype 1\nkey Enter\ntype 2\ntype 2\ntype M\ntype 1\nkey Enter\ntype 2\ntype 2\ntype M\ntype 1\nkey Enter\n"
     "type 2\ntype 2\ntype M\ntype 1\nkey Enter\ntype 2\ntype 2\ntype M\ntype 1\nkey Enter\ntype 2\ntype 2\ntype M\ntype 1\nkey Enter\nkey Enter\ngrid @/round1.txt\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/round2.txt\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/round3.txt\n"
     "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\ngrid @/round4.txt\n"},
    // Save and quit with a roster of 20, from the town and from the camp.
    {"town save", RosterTownSave,
     "# screen town\n"
     "grid @/roster_town.txt\n"
     "# screen save and quit\n"
     "type 9\n"},
    {"camp save", RosterCampSave,
     "# screen camp\n"
     "type 8\ntype p\ngrid @/roster_camp.txt\n"
     "# screen save and quit\n"
     "type 6\ngrid @/roster_camp6.txt\ntype Y\n"},
};

struct Stamp {
  bool handed;
  int line;
  double ms;     // since the run started
  double cpuMs;  // the process's processor time since the run started
};

// The processor time the process has used, in milliseconds.
inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run of a tour in a child process; the stamps come back through a pipe.
inline std::vector<Stamp> RunOnce(const Tour& t, const fs::path& keep) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    int rc = 0;
    {
    HeadlessGame folder;
    t.save(folder);
    // The save writer draws from the generator; the game starts as a fresh process does.
    con::SetRndState(con::kRndInitialState);
    std::string script = t.script;
    for (size_t at; (at = script.find('@')) != std::string::npos;) script.replace(at, 1, folder.Work().string());
    std::vector<Stamp> stamps;
    stamps.reserve(4096);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    auto now = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    con::HeadlessRun run;
    run.script = script;
    run.dir = folder.Dir().string();
    run.clock = "26/12/12 10:00:00";
    run.soundLog = (folder.Work() / "sound.log").string();
    run.onInput = [&](bool handed, int line) { stamps.push_back({handed, line, now(), ProcessCpuMs() - cpuStart}); };
    run.warmGlyphs = true;
    rc = con::RunHeadless(run, game::GameMain);
    stamps.push_back({false, 0, now(), ProcessCpuMs() - cpuStart});
    if (rc != 0) std::cerr << "vorlanis-latency: tour " << t.name << " ended with " << rc << "\n";
    if (!keep.empty()) {
      std::error_code ec;
      fs::remove_all(keep, ec);
      fs::create_directories(keep);
      fs::copy(folder.Work(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    const char* p = reinterpret_cast<const char*>(stamps.data());
    size_t left = stamps.size() * sizeof(Stamp);
    while (left > 0) {
      const ssize_t n = write(fd[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    close(fd[1]);
    }
    std::_Exit(rc);
  }
  close(fd[1]);
  std::string bytes;
  char buf[65536];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<Stamp> stamps(bytes.size() / sizeof(Stamp));
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stamps.size() * sizeof(Stamp)),
            reinterpret_cast<char*>(stamps.data()));
  return stamps;
}

struct KeyTime {
  int line;
  double ms;
  double cpuMs;
};

// Each handed event and the time to the next wait for input (or the end).
inline std::vector<KeyTime> KeyTimes(const std::vector<Stamp>& stamps) {
  std::vector<KeyTime> keys;
  for (size_t i = 0; i < stamps.size(); ++i) {
    if (!stamps[i].handed) continue;
    for (size_t j = i + 1; j < stamps.size(); ++j)
      if (!stamps[j].handed) {
        keys.push_back({stamps[i].line, stamps[j].ms - stamps[i].ms, stamps[j].cpuMs - stamps[i].cpuMs});
        break;
      }
  }
  return keys;
}

// The screen named above each script line.
inline std::vector<std::string> ScreensOf(const std::string& script) {
  std::vector<std::string> screens{""};
  std::istringstream in(script);
  std::string current = "?";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# screen ", 0) == 0) current = line.substr(9);
    screens.push_back(current);
  }
  return screens;
}

}  // namespace tour
