// Numbers read from and written as text at their edges: a view that is a
// slice of a longer line (a field cut from a file record) is read to its own
// end and no further, the largest values still convert, and the widths and
// digit counts hold at their limits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/using.h"
#include "console/val.h"

namespace number_text_mutant_pins {

// The first `n` characters of `line`: what lies after them must not count.
std::string_view Cut(const char* line, size_t n) { return std::string_view(line, n); }

TEST(NumberText, ASliceIsReadToItsOwnEnd) {
  struct Case {
    const char* line;
    size_t cut;
    double value;
    bool spells;
  };
  const Case cases[] = {
      {"12", 1, 1, true},          // digits of the whole part
      {"1.5", 2, 1, true},         // digits of the fraction
      {"1E23", 3, 1e2, true},      // digits of the exponent
      {"&H12", 3, 1, true},        // hexadecimal digits
      {"  5", 2, 0, false},        // only blanks
      {"&H1", 2, 0, false},        // the radix with no digit
      {"+5", 1, 0, false},         // only the sign
      {"&H1", 3, 1, true},         // one digit after the radix is a number
      {"&H0", 3, 0, true},         // and so is a zero
      {"&O0", 3, 0, true},
  };
  for (const Case& c : cases) {
    const std::string_view text = Cut(c.line, c.cut);
    EXPECT_EQ(con::Val(text), c.value) << c.line << " cut at " << c.cut;
    EXPECT_EQ(con::SpellsNumber(text), c.spells) << c.line << " cut at " << c.cut;
  }
}

TEST(NumberText, TheLargestHexadecimalValueIsNoOverflow) {
  // DBL_MAX is 0xFFFFFFFFFFFFF8 followed by 242 hexadecimal zeros.
  const std::string largest = "&HFFFFFFFFFFFFF8" + std::string(242, '0');
  EXPECT_EQ(con::Val(largest), DBL_MAX);
  EXPECT_THROW(con::Val("&H1" + std::string(256, '0')), con::RuntimeError);
}

TEST(NumberText, ConversionsHoldTheirWholeRange) {
  EXPECT_EQ(con::CInt(2147483647.0L), INT32_MAX);
  EXPECT_EQ(con::StoreLong(2147483647.0L), INT32_MAX);
  EXPECT_THROW(con::CInt(2147483648.0L), con::RuntimeError);
  EXPECT_THROW(con::StoreLong(2147483648.0L), con::RuntimeError);
  const con::Ext two63 = std::ldexp(1.0L, 63);
  EXPECT_EQ(con::CLng64(-two63), INT64_MIN);
  EXPECT_EQ(con::CLng64(two63 - 1), INT64_MAX);
  EXPECT_THROW(con::CLng64(two63), con::RuntimeError);
}

TEST(NumberText, DigitCountsAreClampedToOneAndForty) {
  const con::Ext third = 1.0L / 3;
  EXPECT_EQ(con::FormatNumber(1.25L, 1, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(1.25L, 0, 'E'), " 1");
  EXPECT_EQ(con::FormatNumber(third, 41, 'D'), con::FormatNumber(third, 40, 'D'));
  EXPECT_EQ(con::FormatNumber(third, 40, 'D').size(), 42u);  // sign, point, 40 digits
}

TEST(NumberText, AFieldIsCutWhereTheFormatViewEnds) {
  // The view holds "##"; the "#" after it in the line is not part of the field.
  EXPECT_EQ(con::Using(Cut("###", 2), {5}), " 5");
}

}  // namespace number_text_mutant_pins
