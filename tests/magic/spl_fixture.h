#pragma once
// A party of three and up to four monster groups for the spell procedure:
// casts in and out of fights, with the generator's draws replayed so that a
// test can tell in advance what a cast will roll.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/random.h"
#include "game/random_table.h"
#include "labyrinth/flread.h"
#include "game/party_combat.h"
#include "magic/spells.h"
#include "magic/spl_cast.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {

class SplFixture : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    MakeCharacter(0, "アリス", 2, 1, 30, 50);
    MakeCharacter(1, "ボブ", 1, 1, 20, 40);
    MakeCharacter(2, "キャロル", 0, 1, 10, 60);
    for (int s = 0; s < 3; ++s) {
      for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = 10;
      Join(s);
    }
    for (int grp = 0; grp < 4; ++grp) g.MonsterId[grp] = -1;
    g.PartyState[PartyState::Floor] = 5;
    g.PartyState[PartyState::DeepestFloor] = 5;
    g.PartyState[PartyState::Position] = 10507;  // facing east at (5, 7)
  }

  // Group grp of `count` monsters with `hp` hit points each.
  void Group(int grp, int count, float hp, float level = 0, float nullify = 0) {
    g.MonsterId[grp] = static_cast<float>(grp);
    g.GroupNames(grp, 0) = S("ゴブリン王");
    g.GroupNames(grp, 1) = S("ゴブリン");
    g.GroupUnidentified[grp] = 0;
    g.GroupAlive[grp] = static_cast<float>(count);
    g.GroupLevel[grp] = 0;
    g.MonsterGroupStats(grp, MonsterGroupStats::Level) = level;
    g.MonsterGroupStats(grp, MonsterGroupStats::Exp) = 7;
    g.MonsterGroupStats(grp, 1) = 1;
    for (int m = 0; m < 9; ++m) {
      for (int c = 0; c < 12; ++c) g.MonsterState(grp, m, c) = 0;
      if (m < count) {
        g.MonsterState(grp, m, MonsterState::HP) = hp;
        g.MonsterState(grp, m, MonsterState::Nullify) = nullify;
      }
    }
  }

  // One cast: spell code, caster and target, multiplier.
  void Cast(float code, float casterTarget, float n = 1) {
    g.GameState[GameState::SpellCode] = code;
    g.GameState[GameState::CasterTarget] = casterTarget;
    g.GameState[GameState::PowerMultiplier] = n;
    SPL(g);
  }

  // The next `n` draws of the generator from `state`, leaving it at `state`.
  static std::vector<double> Draws(uint32_t state, int n) {
    con::SetRndState(state);
    std::vector<double> d;
    for (int i = 0; i < n; ++i) d.push_back(con::Rnd());
    con::SetRndState(state);
    return d;
  }
  // The first generator state from `from` whose next draws satisfy `want`.
  template <class F>
  static uint32_t StateWhere(int n, F want, uint32_t from = 1) {
    for (uint32_t s = from;; ++s) {
      if (want(Draws(s, n))) {
        con::SetRndState(s);
        return s;
      }
    }
  }

  // A fresh folder for the tests that read or write files.
  struct TempDir {
    testing_support::TestFolder folder;
    explicit TempDir(const std::string& name) { folder.Enter("vorlanis-spl-" + name + "-"); }
    ~TempDir() { folder.Leave(); }
  };

  static std::string Grid(const std::string& file) {
    return testing_support::ReadWholeFile(file);
  }
  // A grid the test reads goes to its own folder; a picture for looking at
  // goes to the screens folder, named after the running test as well.
  static std::string Out(const std::string& name) {
    if (!name.ends_with(".png")) return testing_support::OwnFile(name);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return testing_support::ScreenFile(name.substr(0, name.rfind('.')) + "-" + info->name() + ".png");
  }
};

// The same party in the labyrinth, for the spells that move it: the map is
// not kept on disk and the generator starts from its initial state, so that
// the floors built are the same in every run.
class SplFloorFixture : public SplFixture {
 protected:
  void SetUp() override {
    SplFixture::SetUp();
    g.GameState[GameState::NoMapSave] = 1;
    con::SetRndState(con::kRndInitialState);
    FillRandomTable(g);
  }
  // Floor f built as the party enters it from town.
  void EnterFloor(float f) {
    g.PartyState[PartyState::Floor] = f;
    g.GameState[GameState::LeftFloor] = 0;
    FLREAD(g);
  }
};

}  // namespace game::testing
