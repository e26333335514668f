#pragma once
// A party with the game's own spell and class tables, for the magic tests.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/test_folder.h"
#include "runtime/random.h"
#include "magic/spell_rules.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {

class MagicFixture : public SheetFixture {
 protected:
  static std::string Shot(const std::string& name) {
    return "shot " + testing_support::ScreenFile(name + ".png") + "\n";
  }
  // The script line that writes the text screen to a file named after `name`
  // and the running test; ScreenText reads it back and removes it, so that a
  // screen the script never reached is never an old run's.
  static std::string GridShot(const std::string& name) { return "grid " + GridFile(name) + "\n"; }
  static std::string ScreenText(const std::string& name) {
    std::string text = testing_support::ReadWholeFile(GridFile(name));
    std::remove(GridFile(name).c_str());
    return text;
  }
  static std::string GridFile(const std::string& name) { return testing_support::OwnFile(name + ".txt"); }
  // A priest (roster slot 0), a fighter and a mage, in the party in that order.
  void PriestFighterMage() {
    MakeCharacter(0, "アリス", 1, 1, 30, 40);
    MakeCharacter(1, "ボブ", 0, 1, 12, 50);
    MakeCharacter(2, "マヤ", 2, 1, 20, 20);
    for (int s = 0; s < 3; ++s) Join(s);
  }
  void Know(int s, std::initializer_list<int> spells) {
    for (int sp : spells) magic::Learn(g, s, sp);
  }
  // Points now and at most of every level of a school.
  void Points(int s, int school, float now, float most) {
    for (int l = 1; l <= 8; ++l) {
      magic::PointsNow(g, s, school, l) = now;
      magic::PointsMax(g, s, school, l) = most;
    }
  }
  float Now(int s, int spell) { return magic::PointsNow(g, s, SpellSchool(spell), SpellLevel(g, spell)); }
};

}  // namespace game::testing
