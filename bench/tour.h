#pragma once
// The scripted tours of the latency tour and the benchmarks: the saves they
// start from, their scripts, and a run that stamps each key handed to the
// game and the game's next wait for input.
#include <sys/wait.h>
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

#include "console/random.h"
#include "console/testing.h"
#include "explore/strong_party.h"
#include "game/experience.h"
#include "game/headless_run.h"
#include "game/tables.h"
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
};

struct Stamp {
  bool handed;
  int line;
  double ms;  // since the run started
};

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
    auto now = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    con::testing::HeadlessRun run;
    run.script = script;
    run.dir = folder.Dir().string();
    run.clock = "26/12/12 10:00:00";
    run.soundLog = (folder.Work() / "sound.log").string();
    run.onInput = [&](bool handed, int line) { stamps.push_back({handed, line, now()}); };
    run.warmGlyphs = true;
    rc = con::testing::RunHeadless(run, game::GameMain);
    stamps.push_back({false, 0, now()});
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
};

// Each handed event and the time to the next wait for input (or the end).
inline std::vector<KeyTime> KeyTimes(const std::vector<Stamp>& stamps) {
  std::vector<KeyTime> keys;
  for (size_t i = 0; i < stamps.size(); ++i) {
    if (!stamps[i].handed) continue;
    for (size_t j = i + 1; j < stamps.size(); ++j)
      if (!stamps[j].handed) {
        keys.push_back({stamps[i].line, stamps[j].ms - stamps[i].ms});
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
