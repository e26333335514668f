/*
 * Fills the console's key buffer and checks what comes out: its limit in bytes, whole double-byte
 * characters, skipped keys and clearing. Most tests put keys in directly and read them back with
 * Inkey in the same thread of calls. They share one buffer, so each resets it before and after.
 * The last test sends keys through a headless script instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/console_testing.h"
#include "console/front_end_input.h"
#include "frontend/front_ends.h"

namespace {

using con::HeadlessRun;

// Every byte Inkey gives until the buffer is empty.
std::vector<int> Drain() {
  std::vector<int> out;
  // An empty string ends the loop, so a waiting byte 0 must come as a string of length one. The
  // cast keeps bytes from 0x80 up positive.
  for (std::string k; !(k = con::Inkey()).empty();) out.push_back(static_cast<unsigned char>(k[0]));
  return out;
}

TEST(KeyBuffer, HoldsTwoHundredFiftySixBytesAndBeepsOnTheNext) {
  con::detail::ResetInput();
  // The count runs on across tests, so only the difference matters.
  int beeps = con::testing::BeepCount();
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(con::detail::TypeKey('0' + i % 10)) << i;
  EXPECT_FALSE(con::detail::TypeKey('x'));
  EXPECT_EQ(con::testing::BeepCount(), beeps + 1);
  std::vector<int> got = Drain();
  ASSERT_EQ(got.size(), 256u);
  EXPECT_EQ(got.front(), '0');
  EXPECT_EQ(got.back(), '0' + 255 % 10);  // the dropped key is not there
  con::detail::ResetInput();
}

TEST(KeyBuffer, DoubleByteCharacterNeedsRoomForBothBytes) {
  con::detail::ResetInput();
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(con::detail::TypeKey('a'));
  EXPECT_FALSE(con::detail::TypeChar(con::Sjis("あ")));  // one byte free: dropped whole
  EXPECT_EQ(con::testing::KeysWaiting(), 255u);
  // The refused character used up nothing: this byte takes the 256th place.
  EXPECT_TRUE(con::detail::TypeChar("b"));
  con::detail::ResetInput();
}

TEST(KeyBuffer, InkeySkipsKeysThatAreNotCharacters) {
  con::detail::ResetInput();
  // Drain stops at the first empty string, so Inkey must pass over Home within one call to reach
  // the q.
  con::detail::TypeKey(con::detail::kKeyHome);
  con::detail::TypeKey('q');
  con::detail::TypeKey(con::detail::kKeyDelete);
  EXPECT_EQ(Drain(), std::vector<int>{'q'});
  con::detail::ResetInput();
}

TEST(KeyBuffer, TheByteZeroIsACharacterToo) {
  con::detail::ResetInput();
  con::detail::TypeKey(0);
  con::detail::TypeKey('z');
  EXPECT_EQ(Drain(), (std::vector<int>{0, 'z'}));
  con::detail::ResetInput();
}

TEST(KeyBuffer, ClearKeysEmptiesIt) {
  con::detail::ResetInput();
  con::detail::TypeChar("abc");
  con::ClearKeys();
  EXPECT_EQ(con::Inkey(), "");
  con::detail::ResetInput();
}

// Script key names and typed text reach the game as the bytes it expects.
TEST(KeyBuffer, ScriptKeysArriveAsTheirCodes) {
  std::vector<int> got;
  HeadlessRun run;
  run.script =
      "key Right\nkey Left\nkey Up\nkey Down\nkey Enter\nkey Esc\nkey Backspace\nkey Tab\nkey 200\n"
      "type a#あ\n";
  int rc = con::RunHeadless(run, [&] {
    for (;;) {
      std::string k = con::Inkey();
      if (k.empty()) {
        con::Wait(1);
      } else {
        got.push_back(static_cast<unsigned char>(k[0]));
      }
    }
    // Never reached: the loop has no exit, and the run ends from inside a console call.
    return 9;
  });
  EXPECT_EQ(rc, 0);  // the window closed when the script ended
  const std::string a = con::Sjis("あ");
  // The double-byte character takes two Inkey calls, lead byte first.
  std::vector<int> want = {28, 29, 30, 31, 13, 27, 8, 9, 200, 'a', '#',
                           static_cast<unsigned char>(a[0]), static_cast<unsigned char>(a[1])};
  EXPECT_EQ(got, want);
}

}  // namespace
