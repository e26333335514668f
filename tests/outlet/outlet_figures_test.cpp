// CONTRIBUTING tells the outlet's bounds in figures; each figure is built
// here from the constant the outlet holds it by and looked for in the
// section that tells where a line for the terminal goes. A bound changed
// without the text, or the text without the bound, fails here and names the
// figure.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>

#include "common/document_text.h"
#include "outlet/outlet.h"
#include "outlet/outlet_internal.h"

namespace {

// A time as the section says it: "a second", "2 seconds", "500 ms".
std::string Said(std::chrono::milliseconds t) {
  if (t == std::chrono::seconds(1)) return "a second";
  if (t.count() % 1000 == 0) return std::to_string(t.count() / 1000) + " seconds";
  return std::to_string(t.count()) + " ms";
}

// A part of a whole as the section says it: "a half", "a tenth".
std::string Part(int parts) {
  static const char* const kNames[] = {"", "the whole", "a half", "a third", "a quarter", "a fifth",
                                       "a sixth", "a seventh", "an eighth", "a ninth", "a tenth"};
  return parts > 0 && parts < static_cast<int>(std::size(kNames)) ? kNames[parts] : "1/" + std::to_string(parts);
}

TEST(OutletFigures, ContributingSaysEachBoundAsTheOutletHoldsIt) {
  const std::string text = testing_support::DocumentSection("CONTRIBUTING.md", "## Finding your way");
  ASSERT_FALSE(text.empty()) << "CONTRIBUTING.md has no \"## Finding your way\" section";
  using testing_support::Grouped;
  struct Figure {
    const char* bound;
    std::string phrase;
  };
  const Figure figures[] = {
      {"kOutletLineBytes", "A line is cut at " + Grouped(con::detail::kOutletLineBytes) + " bytes;"},
      {"kOutletWaitingLines", "past " + Grouped(con::detail::kOutletWaitingLines) + " lines waiting,"},
      {"kOutletRememberedLines",
       "or " + Grouped(con::detail::kOutletRememberedLines) + " distinct library lines in a file,"},
      {"kOutletTimes.droppedEvery",
       "said in one line at most once " +
           (con::detail::kOutletTimes.droppedEvery == std::chrono::seconds(1)
                ? "a second."
                : "every " + Said(con::detail::kOutletTimes.droppedEvery) + ".")},
      {"kOutletTimes.stall", "for " + Said(con::detail::kOutletTimes.stall) + " at most by the clock,"},
      {"kCountGraceParts", "for which the end waits " + Part(con::detail::kCountGraceParts) + " of the stall more"},
      {"kOutletTimes.quiet", "until it has said nothing for " + Said(con::detail::kOutletTimes.quiet) + ":"},
  };
  for (const Figure& f : figures)
    EXPECT_TRUE(text.find(f.phrase) != std::string::npos)
        << "CONTRIBUTING.md lacks \"" << f.phrase << "\", as " << f.bound << " has it";
}

}  // namespace
