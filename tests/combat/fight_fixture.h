#pragma once
// A party in the labyrinth ready to meet monsters, for the fight's tests.
#include <memory>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "game/fight_arrays.h"
#include "game/fight_state.h"
#include "game/game.h"
#include "game/mouse.h"
#include "game/party_combat.h"
#include "game/tables.h"

namespace game::testing {

struct FightParty {
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;
  FightState f{};

  FightParty() {
    FillNameTables(g);
    FillRuleTables(g);
    const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
    for (int c = 0; c < 8; ++c) g.ClassNames[c] = classes[c];
    g.GameState[GameState::MessageTime] = 0;
    g.GameState[GameState::MusicState] = 1;
    g.GameState[GameState::MonsterPicturesOff] = 1;
    g.GameState[GameState::ScreenMode] = 2;
    g.PartyState[PartyState::Floor] = 1;
    g.PartyState[PartyState::Position] = 505;
    g.PartyState[PartyState::PreviousFloor] = 1;
    g.PartyState[PartyState::PreviousPosition] = 504;
    for (int k = 0; k < 4; ++k) {
      f.FightGroupOrigin[k] = static_cast<float>(k);
      g.MonsterId[k] = -1;
    }
  }

  // Roster slot s joins at the next position: class c (0 fighter, 2 priest),
  // alignment a, level, hit points, every stat `stat`.
  int Join(int s, const std::string& nameUtf8, int cls = 0, int alignment = 2, double level = 5, double hp = 40,
           int stat = 15) {
    g.MemberNames[s] = con::Sjis(nameUtf8);
    g.MemberStats(s, MemberStats::Condition) = 1;
    g.MemberStats(s, MemberStats::ClassCode) = static_cast<float>(cls + 100 * alignment);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = static_cast<float>(stat);
    g.MemberValues(s, MemberValues::Level) = level;
    g.MemberValues(s, MemberValues::HP) = hp;
    g.MemberValues(s, MemberValues::MaxHP) = hp;
    const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
    g.PartyState[n] = static_cast<float>(s + 1);
    g.PartyState[PartyState::Count] = static_cast<float>(n);
    CCHEC3(g);
    return n;
  }

  // Group k present with `count` standing monsters of `hp` hit points.
  void Group(int k, int count, float hp = 5, float id = 3) {
    g.MonsterId[k] = id;
    g.GroupAlive[k] = static_cast<float>(count);
    g.GroupNames(k, 0) = "KOBOLD";
    g.GroupNames(k, 1) = "KOBOLD";
    g.MonsterGroupStats(k, MonsterGroupStats::Level) = 1;
    for (int m = 0; m < count; ++m) {
      g.MonsterState(k, m, MonsterState::MaxHP) = hp;
      g.MonsterState(k, m, MonsterState::HP) = hp;
    }
  }

  std::string Row(int row, int col, size_t len) const { return con::GridRow(row).substr(static_cast<size_t>(col), len); }
};

inline std::string Sj(const char* utf8) { return con::Sjis(utf8); }

// A step of the command phase run headless under a script; `returned` tells
// that it came back rather than stopping at the script's end.
template <typename Step>
void RunStep(FightParty& p, const std::string& script, Step step, bool* returned = nullptr) {
  con::HeadlessRun run;
  run.script = script;
  con::RunHeadless(run, [&] {
    con::Cls();
    InstallMouseClickHandler(p.g);
    step();
    if (returned) *returned = true;
    return 0;
  });
}

}  // namespace game::testing
