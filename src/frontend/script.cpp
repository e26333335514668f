/*
 * Turns the text of a script into the list of commands that a headless run plays back. ParseScript
 * goes line by line, splits each into words, chooses the command by its lowercased first word and
 * checks the arguments. Blank lines and # lines yield no command but still count, so line numbers
 * match the script. The first bad line throws a ScriptError, so the caller gets the whole list or
 * nothing.
 */
#include "frontend/script.h"

#include <cctype>
#include <charconv>

#include "runtime/cp932.h"
#include "console/front_end_input.h"

namespace con::detail {
namespace {

std::string LowerWord(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The number must fill the whole word: "12x", "+5" and values too large for an int are refused.
// out may be changed even then, as "12x" leaves 12 in it.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The words are views into s and hold only as long as its text does.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Length of the UTF-8 sequence that starts with byte b (0 when b cannot start one).
size_t ScriptUtf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

int KeyByName(std::string_view name) {
  static const struct {
    const char* name;
    int code;
  } kNames[] = {
      {"enter", 13},       {"esc", 27},         {"tab", 9},           {"right", 28},
      {"left", 29},        {"up", 30},          {"down", 31},         {"backspace", 8},
      {"delete", kKeyDelete}, {"insert", kKeyInsert}, {"home", kKeyHome}, {"end", kKeyEnd},
      {"pageup", kKeyPageUp}, {"pagedown", kKeyPageDown}, {"ctrl+c", kBreakKey},
  };
  std::string lower = LowerWord(name);
  for (const auto& k : kNames) {
    if (lower == k.name) return k.code;
  }
  // A plain number is the key's code, not the character: "5" gives byte 5, while the digit 5 would
  // be "53".
  int byte = -1;
  if (ParseInt(name, byte) && byte >= 0 && byte <= 255) return byte;
  return -1;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& baseDir) {
  std::vector<ScriptCommand> out;
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      throw ScriptError("script line " + std::to_string(lineNo) + ": " + why + ": " + std::string(line));
    };
    std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;

    ScriptCommand c;
    c.line = lineNo;
    std::string verb = LowerWord(words[0]);
    // Dropping the first word lets the rest be parsed as an ordinary capture: "pause shot a.png"
    // becomes two words, the count that path() expects.
    if (verb == "pause") {
      c.atPause = true;
      words.erase(words.begin());
      verb = words.empty() ? "" : LowerWord(words[0]);
      if (verb != "grid" && verb != "shot") fail("expected pause grid FILE or pause shot FILE");
    }
    auto path = [&]() {
      if (words.size() != 2) fail("expected one file name");
      std::string p(words[1]);
      return p[0] == '/' ? p : baseDir + "/" + p;
    };
    if (verb == "type") {
      c.kind = ScriptCommand::Kind::Type;
      // Exactly one separator after the verb is skipped and the rest is typed as it stands, so a
      // second blank or a trailing one is typed too.
      size_t at = line.find(words[0]) + words[0].size();
      std::string_view rest = at < line.size() ? line.substr(at + 1) : std::string_view{};
      for (size_t i = 0; i < rest.size();) {
        size_t n = ScriptUtf8Length(static_cast<unsigned char>(rest[i]));
        if (n == 0 || i + n > rest.size()) fail("not UTF-8");
        std::string_view ch = rest.substr(i, n);
        const std::string& sjis = Sjis(ch);
        // A '?' in the result is taken as the mark of a failed conversion, so a question mark
        // really in the script has to be let through by name.
        if (sjis.empty() || sjis.size() > 2 || (ch != std::string_view("?") && sjis.find('?') != std::string::npos))
          fail("a character without a CP932 form");
        c.chars.push_back(sjis);
        i += n;
      }
      if (c.chars.empty()) fail("nothing to type");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (words.size() != 2 || (c.key = KeyByName(words[1])) < 0) fail("unknown key");
    } else if (verb == "click") {
      c.kind = ScriptCommand::Kind::Click;
      if (words.size() != 3 || !ParseInt(words[1], c.x) || !ParseInt(words[2], c.y)) fail("expected click X Y");
    } else if (verb == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      // Counted in hundredths of a second of game time: wait 150 is a second and a half.
      if (words.size() != 2 || !ParseInt(words[1], c.hundredths) || c.hundredths < 0) fail("expected wait N");
    } else if (verb == "shot") {
      c.kind = ScriptCommand::Kind::Shot;
      c.path = path();
    } else if (verb == "grid") {
      c.kind = ScriptCommand::Kind::Grid;
      c.path = path();
    } else if (verb == "close") {
      c.kind = ScriptCommand::Kind::Close;
      if (words.size() != 1) fail("close takes nothing");
    } else {
      fail("unknown command");
    }
    // fail always throws, so a command gets here only after its checks have passed.
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace con::detail
