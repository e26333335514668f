#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/save_file.h"

namespace {

using con::Ext;

// The verdict as the writer once reached it: the value written and read back
// at every offset of its place, one by one.
bool WriteBackVerdictOneByOne(float v, Ext lowest, Ext highest) {
  if (Ext(v) + highest > 999999 || Ext(v) + lowest < -999999) return false;
  if (std::floor(v) == v) return true;
  const Ext half = std::fabs(Ext(v) - std::floor(Ext(v)) - 0.5L);
  if (half > 0.1L && std::fabs(Ext(v)) + std::max(std::fabs(lowest), std::fabs(highest)) < 100000) return true;
  const int32_t whole = con::StoreLong(v);
  for (Ext o = lowest; o <= highest; ++o) {
    const float read = con::Sng(con::Val(con::NumSingle(con::Sng(Ext(v) + o))));
    if (con::StoreLong(con::Sng(Ext(read) - o)) != whole) return false;
  }
  return true;
}

// Values near a half (and at it) of every size a file can hold, of both
// signs, where the written sum crosses a power of two or of ten, or zero.
std::vector<float> WriteBackSampleValues() {
  std::vector<float> wholes = {0, 1, 3, 9, 31, 63, 99, 127, 511, 758, 999, 1023, 4095, 9999, 16383, 65535, 99999,
                               131071, 524287, 999000, 998131};
  // Below zero, some whose sums with the offsets pass through zero.
  for (float w : std::vector<float>(wholes)) wholes.push_back(-w - 1);
  for (float w : {-40.0f, -100.0f, -241.0f, -250.0f, -745.0f, -1148.0f, -1500.0f, -1868.0f}) wholes.push_back(w);
  std::vector<float> values;
  for (float w : wholes) {
    for (double f : {0.5, 0.45, 0.55, 0.499, 0.501, 0.49995, 0.50005, 0.25}) {
      const float x = static_cast<float>(w + f);
      values.push_back(x);
    }
    // The floats next to the half itself.
    float at = w + 0.5f;
    float up = at, down = at;
    for (int k = 0; k < 2; ++k) {
      up = std::nextafter(up, 2e6f);
      down = std::nextafter(down, -2e6f);
      values.push_back(up);
      values.push_back(down);
    }
  }
  // And a spread of fractions at random sizes, from a fixed sequence.
  uint32_t s = 12345;
  for (int n = 0; n < 150; ++n) {
    s = s * 1664525u + 1013904223u;
    const double size = std::pow(10.0, (s >> 8) % 60000 / 10000.0);
    s = s * 1664525u + 1013904223u;
    const double frac = 0.3 + ((s >> 8) % 40000) / 100000.0;
    values.push_back(static_cast<float>(((s & 1) ? -1 : 1) * (std::floor(size) + frac)));
  }
  return values;
}

// For every value of the sample the verdict is the one of trying each offset,
// over the whole range of each kind of place (a member column, a party value,
// the shop stock, with their lowest and highest offsets) and at each end of
// them alone.
TEST(SaveWriteBack, VerdictsMatchTryingEveryOffset) {
  struct Range {
    const char* what;
    Ext lowest, highest;
  };
  const Range ranges[] = {
      {"member slot 3 column 40", 42, 241},  {"party value 11", 248, 745},
      {"shop stock 5", 1148, 1868},          {"lowest member offset alone", 42, 42},
      {"highest member offset alone", 241, 241}, {"lowest stock offset alone", 1148, 1148},
      {"highest stock offset alone", 1868, 1868}, {"offsets from zero", 0, 300},
  };
  const std::vector<float> values = WriteBackSampleValues();
  int kept = 0, refused = 0;
  for (const Range& r : ranges)
    for (float v : values) {
      const bool expected = WriteBackVerdictOneByOne(v, r.lowest, r.highest);
      ASSERT_EQ(game::WrittenBackChecked(v, r.lowest, r.highest), expected)
          << r.what << ": " << std::hexfloat << v << " (" << std::defaultfloat << v << ")";
      (expected ? kept : refused)++;
    }
  // The sample holds both verdicts in number, so it shows each way of failing.
  EXPECT_GT(kept, 500);
  EXPECT_GT(refused, 500);
}

// A damaged file's key can hold a fraction, and so then do the offsets; each
// is tried, the highest too: 3.49999 comes back from offsets 5.5 and 6.5
// (as 8.99999 and 9.99999) but not from 7.5, where it prints as 11.
TEST(SaveWriteBack, OffsetsWithAFractionAreTriedToTheHighest) {
  struct Case { Ext lowest, highest; bool kept; };
  const Case cases[] = {{5.5, 6.5, true}, {5.5, 7.5, false}, {7.5, 7.5, false}};
  for (const Case& c : cases)
    EXPECT_EQ(game::WrittenBackChecked(3.49999f, c.lowest, c.highest), c.kept) << c.lowest << " to " << c.highest;
}

}  // namespace
