#pragma once
// A small party on a cleared screen, for the tests of the panels and the
// party upkeep.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "game/game.h"

namespace game::testing {

class PartyFixture : public ::testing::Test {
 protected:
  std::unique_ptr<Game> owner = std::make_unique<Game>();
  Game& g = *owner;

  void SetUp() override {
    con::Cls();
    con::Color(7);
    const char* conditions[] = {"正常", "眠り", "麻痺", "毒", "石化", "死亡", "霊魂", "消失", "迷宮内"};
    for (int i = 1; i <= 9; ++i) g.ConditionNames[i] = con::Sjis(conditions[i - 1]);
    g.AlignmentNames[1] = con::Sjis("Ｇ");
    g.AlignmentNames[2] = con::Sjis("Ｎ");
    g.AlignmentNames[3] = con::Sjis("Ｅ");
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

  static void Screenshot(const std::string& name) {
    con::SavePng(std::string(VORLANIS_BUILD_DIR) + "/" + name + ".png");
  }
};

}  // namespace game::testing
