#pragma once
// A party with the game's own spell and class tables, for the magic tests.
#include <string>

#include "common/test_folder.h"
#include "console/random.h"
#include "magic/spell_rules.h"
#include "sheet/sheet_fixture.h"

namespace game::testing {

class MagicFixture : public SheetFixture {
 protected:
  static std::string Shot(const std::string& name) {
    return "shot " + testing_support::ScreenFile(name + ".png") + "\n";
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
  float Now(int s, int spell) { return magic::PointsNow(g, s, magic::SchoolOf(spell), magic::LevelOf(g, spell)); }
};

}  // namespace game::testing
