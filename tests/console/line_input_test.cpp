#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/input_internal.h"
#include "console/testing.h"

namespace {

using con::testing::HeadlessRun;

struct Typed {
  std::string value;
  int beeps = 0;
  int rc = -1;
};

Typed TypeLine(const std::string& script) {
  Typed t;
  HeadlessRun run;
  run.script = script;
  t.rc = con::testing::RunHeadless(run, [&] {
    con::Cls();
    int before = con::detail::BeepCount();
    t.value = con::LineInput("? ");
    t.beeps = con::detail::BeepCount() - before;
    return 0;
  });
  return t;
}

struct Case {
  const char* name;
  const char* script;  // without the final Enter
  const char* want;    // UTF-8
};

const Case kCases[] = {
    {"plain", "type abc", "abc"},
    {"backspace", "type abc\nkey Backspace\ntype d", "abd"},
    {"backspace at the start", "type ab\nkey Home\nkey Backspace", "ab"},
    {"delete at the cursor", "type abc\nkey Left\nkey Left\nkey Delete", "ac"},
    {"delete at the end", "type abc\nkey Delete", "abc"},
    {"left then insert", "type ac\nkey Left\ntype b", "abc"},
    {"left stops at the start", "type ab\nkey Left\nkey Left\nkey Left\ntype x", "xab"},
    {"right stops at the end", "type ab\nkey Home\nkey Right\nkey Right\nkey Right\ntype x", "abx"},
    {"home and end", "type bc\nkey Home\ntype a\nkey End\ntype d", "abcd"},
    {"insert switches to overwriting", "type abc\nkey Home\nkey Insert\ntype xy", "xyc"},
    {"overwriting past the end appends", "type ab\nkey Insert\nkey Left\ntype xyz", "axyz"},
    {"insert twice is inserting again", "type ac\nkey Left\nkey Insert\nkey Insert\ntype b", "abc"},
    {"keys that do nothing", "type a\nkey Esc\nkey Tab\nkey Up\nkey Down\nkey PageUp\nkey PageDown\ntype b", "ab"},
    {"double-byte goes whole", "type 日本語\nkey Backspace\nkey Left\nkey Delete", "日"},
    {"double-byte overwritten by one byte", "type あい\nkey Home\nkey Insert\ntype x", "xい"},
    {"blanks trimmed", "type   a b  ", "a b"},
    {"quoted keeps commas and colons", "type   \"a, b: c \"  ", "a, b: c "},
    {"quote without its end", "type \"ab", "ab"},
    {"empty quotes", "type \"\"", ""},
    {"a comma just after the closing quote", "type \"a\",b\nkey Enter\ntype ok", "ok"},
    {"empty line", "", ""},
    {"unfit line asks again", "type a,b\nkey Enter\ntype x:y\nkey Enter\ntype ok", "ok"},
};

TEST(LineInput, EditingKeys) {
  for (const Case& c : kCases) {
    std::string script = c.script;
    if (!script.empty()) script += "\n";
    Typed t = TypeLine(script + "key Enter\n");
    EXPECT_EQ(t.rc, 0) << c.name;
    EXPECT_EQ(con::ToUtf8(t.value), c.want) << c.name;
  }
}

TEST(LineInput, TwoHundredFiftyFiveBytesAtMost) {
  Typed t = TypeLine("type " + std::string(260, 'a') + "\nkey Enter\n");
  EXPECT_EQ(t.value, std::string(255, 'a'));
  EXPECT_EQ(t.beeps, 5);
}

TEST(LineInput, DoubleByteCountsTwoAgainstTheLimit) {
  // 254 bytes typed: a double-byte character no longer fits, a byte does.
  Typed t = TypeLine("type " + std::string(254, 'a') + "あb\nkey Enter\n");
  EXPECT_EQ(t.value, std::string(254, 'a') + "b");
  EXPECT_EQ(t.beeps, 1);
}

TEST(LineInput, OverwritingAtTheLimitIsAllowed) {
  Typed t = TypeLine("type " + std::string(255, 'a') + "\nkey Home\nkey Insert\ntype z\nkey Enter\n");
  EXPECT_EQ(t.value, "z" + std::string(254, 'a'));
  EXPECT_EQ(t.beeps, 0);
}

// Keys already waiting are taken as typed; Enter empties the buffer.
TEST(LineInput, TakesWaitingKeysAndEmptiesTheBufferAtEnter) {
  std::string value;
  size_t left = 99;
  HeadlessRun run;
  con::testing::RunHeadless(run, [&] {
    con::detail::TypeChar("a");
    con::detail::TypeKey(con::detail::kKeyHome);
    con::detail::TypeChar("b");
    con::detail::TypeChar("\r");
    con::detail::TypeChar("c");
    value = con::LineInput("");
    left = con::detail::KeysWaiting();
    return 0;
  });
  EXPECT_EQ(value, "ba");
  EXPECT_EQ(left, 0u);
}

TEST(LineInput, CtrlCBreaksTheRead) {
  bool returned = false;
  HeadlessRun run;
  run.script = "type ab\nkey Ctrl+C\ntype x\n";
  int rc = con::testing::RunHeadless(run, [&] {
    con::LineInput("? ");
    returned = true;
    return 7;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(rc, 0);
}

}  // namespace
