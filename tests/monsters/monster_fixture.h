#pragma once
// A game with the name and rule tables filled and a party of up to six, for
// the monster and treasure tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/random.h"
#include "game/fight_state.h"
#include "game/game.h"
#include "game/packed.h"
#include "game/tables.h"

namespace game::testing {

class MonsterFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;
  FightState f;

  void SetUp() override {
    con::Cls();
    con::Color(7);
    con::SetRndState(con::kRndInitialState);
    FillNameTables(g);
    FillRuleTables(g);
    const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
    for (int c = 0; c < 8; ++c) g.ClassNames[c] = classes[c];
  }

  // Roster slot s: class c, the given level and hit points, joins the party.
  void Member(int s, const std::string& name, int cls, double level = 1, double hp = 10, double maxHp = 10,
              float condition = 1) {
    g.MemberNames[s] = name;
    g.MemberStats(s, MemberStats::Condition) = condition;
    g.MemberStats(s, MemberStats::ClassCode) = MakeClassCode(cls, 1, 0);
    g.MemberValues(s, MemberValues::Level) = level;
    g.MemberValues(s, MemberValues::HP) = hp;
    g.MemberValues(s, MemberValues::MaxHP) = maxHp;
    const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
    g.PartyState[PartyState::Members + n - 1] = static_cast<float>(s + 1);
    g.PartyState[PartyState::Count] = static_cast<float>(n);
  }

  // Draws of the generator since `from`.
  static int DrawsSince(uint32_t from) {
    const uint32_t now = con::RndState();
    con::SetRndState(from);
    for (int n = 0; n < 100000; ++n) {
      if (con::RndState() == now) return n;
      con::Rnd();
    }
    return -1;
  }
};

}  // namespace game::testing
