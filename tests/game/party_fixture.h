#pragma once
// A small party on a cleared screen, for the tests of the panels and the
// party upkeep.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/game.h"
#include "game/tables.h"

namespace game::testing {

class PartyFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;

  void SetUp() override {
    con::Cls();
    con::Color(7);
    FillNameTables(g);
    const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
    for (int c = 0; c < 8; ++c) g.ClassNames[c] = classes[c];
  }

  // A character in roster slot s: class c, alignment a, hit points of max.
  void MakeCharacter(int s, const std::string& nameUtf8, int cls, int alignment, double hp, double maxHp,
                     float condition = 1) {
    g.MemberNames[s] = con::Sjis(nameUtf8);
    g.MemberStats(s, MemberStats::Condition) = condition;
    g.MemberStats(s, MemberStats::ClassCode) = static_cast<float>(cls + 100 * alignment);
    g.MemberValues(s, MemberValues::Level) = 1;
    g.MemberValues(s, MemberValues::HP) = hp;
    g.MemberValues(s, MemberValues::MaxHP) = maxHp;
  }

  // Roster slot s joins the party at the next position.
  void Join(int s) {
    const int n = static_cast<int>(g.PartyState[PartyState::Count]) + 1;
    g.PartyState[PartyState::Members + n - 1] = static_cast<float>(s + 1);
    g.PartyState[PartyState::Count] = static_cast<float>(n);
  }

  // The bytes of a grid row from column `col`, `len` long.
  static std::string Cells(int row, int col, int len) { return con::GridRow(row).substr(col, len); }
  static std::string S(const char* utf8) { return con::Sjis(utf8); }

  static void Screenshot(const std::string& name) { con::SavePng(testing_support::ScreenFile(name + ".png")); }
};

}  // namespace game::testing
