#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/numform.h"

namespace {

// Appended, a number reads as NumSingle prints it: every whole number of up
// to six digits of both signs (the whole range the short way serves), and
// beside them fractions, wider numbers and negative zero.
TEST(AppendNumSingle, PrintsAsNumSingle) {
  std::string out;
  for (int v = -999999; v <= 999999; ++v) {
    out.clear();
    con::AppendNumSingle(out, static_cast<float>(v));
    ASSERT_EQ(out, con::NumSingle(static_cast<float>(v))) << v;
  }
  for (float v : {-0.0f, 0.5f, -0.5f, 999999.5f, 1000000.0f, -1000000.0f, 1234567.0f, 16777216.0f, 1e-30f, 3.49999f,
                  -2.1e9f, 1e30f, 999998.9f}) {
    out = "x";
    con::AppendNumSingle(out, v);
    EXPECT_EQ(out, "x" + con::NumSingle(v)) << v;
  }
}

}  // namespace
