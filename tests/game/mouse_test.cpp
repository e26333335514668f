// A key's digit, as the screens that choose by a digit key read it.
#include "game/mouse.h"

#include <gtest/gtest.h>

#include "runtime/cp932.h"

namespace game {
namespace {

// A key's digit is the digit of its first character alone ("37" reads 3);
// a full-width "３" is no digit.
TEST(KeyDigit, IsTheFirstCharactersDigit) {
  EXPECT_EQ(KeyDigit("37"), 3);
  EXPECT_EQ(KeyDigit("7"), 7);
  EXPECT_EQ(KeyDigit(con::Sjis("３")), 0);
}

}  // namespace
}  // namespace game
