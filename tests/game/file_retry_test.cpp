// The retry prompt's offer: which keys and which clicks take it, and which
// try the write again.
#include "game/file_retry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"

namespace game {
namespace {

constexpr RetryOffer kTwoLineOffer = {
    {"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります", "（ゲームはそのまま続けられます）"}, nullptr};

// The prompt of a full disk, with or without the offer, answered by one
// command of the script; true when the offer was taken.
bool RetryPromptAnswer(const std::string& command, bool withOffer) {
  bool takes = !withOffer;
  con::HeadlessRun run;
  run.script = "wait 10\n" + command + "\n";
  con::RunHeadless(run, [&] {
    auto g = std::make_unique<Game>();
    InstallMouseClickHandler(*g);
    con::Cls();
    takes = FileRetryPrompt(*g, con::err::DiskFull, "VOR95-U.DAT", withOffer ? &kTwoLineOffer : nullptr);
    return 0;
  });
  return takes;
}

std::string ClickAt(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }

// "N" in either case, or a click on the offer's first line as printed
// (centred on row 16, every pixel of its cells), takes the offer; any other
// key, a click beside, above or below the line (its second line included)
// tries again, and so does everything where no offer is made.
TEST(FileRetryOffer, NOrAClickOnItsFirstLineTakesItAnythingElseTriesAgain) {
  const int bytes = static_cast<int>(con::Sjis(kTwoLineOffer.lines[0]).size());
  const int left = (40 - bytes / 2) * 8, right = left + bytes * 8 - 1;
  const int top = 16 * 18, bottom = top + 17;
  struct Case { std::string command; bool withOffer; bool takes; };
  const Case cases[] = {
      {"type n", true, true},
      {"type N", true, true},
      {"type y", true, false},
      {"type 0", true, false},
      {"key Enter", true, false},
      {"key Esc", true, false},
      {ClickAt(left, top), true, true},
      {ClickAt(right, bottom), true, true},
      {ClickAt(left, bottom), true, true},
      {ClickAt(right, top), true, true},
      {ClickAt(left - 1, top + 9), true, false},
      {ClickAt(right + 1, top + 9), true, false},
      {ClickAt(left + 8, top - 1), true, false},
      {ClickAt(left + 8, bottom + 1), true, false},
      {ClickAt(320, 17 * 18 + 9), true, false},
      {"type n", false, false},
      {ClickAt(left, top), false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RetryPromptAnswer(c.command, c.withOffer), c.takes) << c.command << (c.withOffer ? "" : ", no offer");
}

// The retry prompt's offer: a click takes it on the pixel rows of its first
// line only (row 16: pixels 288 to 305), and both its lines are blanked
// when the prompt ends.
TEST(FileRetryOffer, AClickTakesItOnTheRowsOfItsFirstLineAndBothLinesGo) {
  // 20 bytes each: the first line from column 30, pixels 240 to 399.
  constexpr RetryOffer kOffer = {{"GO ON WITHOUT IT NOW", "THE SECOND LINE HERE"}, nullptr};
  struct Case {
    int y;
    bool takes;
  };
  const Case cases[] = {{287, false}, {288, true}, {305, true}, {306, false}};
  for (const Case& c : cases) {
    Game g;
    con::HeadlessRun run;
    run.script = "wait 10\nclick 320 " + std::to_string(c.y) + "\n";
    bool takes = !c.takes;
    std::string row16, row17;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      con::Cls();
      takes = FileRetryPrompt(g, 72, "A.DAT", &kOffer);
      row16 = con::GridRow(16);
      row17 = con::GridRow(17);
      return 0;
    });
    EXPECT_EQ(takes, c.takes) << c.y;
    EXPECT_EQ(row16, std::string(80, ' ')) << c.y;
    EXPECT_EQ(row17, std::string(80, ' ')) << c.y;
  }
}

}  // namespace
}  // namespace game
