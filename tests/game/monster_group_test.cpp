// The monster types' names as the bestiary prints them: the fifteen types,
// and no name for a type outside them.
#include "game/monster_group.h"

#include <gtest/gtest.h>

#include "console/cp932.h"
#include "console/errors.h"

namespace game {
namespace {

TEST(MonsterTypeName, NamesTheFifteenTypesAndNoOther) {
  struct Case {
    int type;
    const char* name;  // nullptr: no such type
  };
  const Case cases[] = {{-1, nullptr}, {0, "戦士"}, {14, "精霊"}, {15, nullptr}};
  for (const Case& c : cases) {
    if (c.name) {
      EXPECT_EQ(MonsterTypeName(c.type), con::Sjis(c.name)) << c.type;
    } else {
      EXPECT_THROW(MonsterTypeName(c.type), con::RuntimeError) << c.type;
    }
  }
}

}  // namespace
}  // namespace game
