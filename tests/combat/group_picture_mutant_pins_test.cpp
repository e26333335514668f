// The group picture's layouts where one gives way to the next: four in a
// square of 48s, seven in the grid of 32s, and a tenth monster never drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fight_turns.h"

namespace game {
namespace {

std::string Layout(const std::vector<PictureCell>& cells) {
  std::string s;
  for (const PictureCell& c : cells) {
    s += std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.size);
    if (c.marked) s += " x" + std::to_string(c.markX) + "," + std::to_string(c.markY) + "*" + std::to_string(c.magnification);
    s += "; ";
  }
  return s;
}

TEST(GroupPictureLayouts, AtTheEdgesOfEachLayout) {
  struct Case {
    int n;
    const char* layout;
  };
  const Case cases[] = {
      {4, "0,0 48; 48,0 48; 0,48 48 x8,54*2; 48,48 48 x56,54*2; "},
      {5, "0,0 64; 64,0 32; 64,32 32 x72,40*1; 0,64 32 x8,72*1; 32,64 32 x38,72*1; "},
      {7, "0,0 32; 32,0 32; 64,0 32 x72,8*1; 0,32 32 x8,40*1; 32,32 32 x40,40*1; 64,32 32 x72,40*1; "
          "0,64 32 x8,72*1; "},
      {10, "0,0 32; 32,0 32; 64,0 32 x72,8*1; 0,32 32 x8,40*1; 32,32 32 x40,40*1; 64,32 32 x72,40*1; "
           "0,64 32 x8,72*1; 32,64 32 x40,72*1; 64,64 32 x72,72*1; "},
  };
  for (const Case& c : cases) EXPECT_EQ(Layout(GroupPictureCells(c.n, 2, false, 0, 0)), c.layout) << c.n;
}

}  // namespace
}  // namespace game
