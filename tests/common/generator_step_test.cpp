// The step run backwards is the generator's own: one draw from the state
// before leads to the state asked for.
#include "common/generator_step.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/random.h"

namespace {

TEST(GeneratorStep, OneDrawFromTheStateBeforeLeadsBack) {
  // Any state whose step gives bits: the generator draws again only after a
  // step that gives none (a state below 512).
  for (const uint32_t after : {512u, 0x9E3779B9u, 0xFFFFFFFFu, 204u << 9, 3535199u << 9}) {
    con::SetRndState(testing_support::StateBefore(after));
    const uint32_t bits = con::RndBits();
    EXPECT_EQ(con::RndState(), after) << after;
    EXPECT_EQ(bits, after >> 9) << after;
  }
}

}  // namespace
