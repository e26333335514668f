#include "common/readable_failures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/draw_pins.h"
#include "runtime/cp932.h"

namespace testing_support {
namespace {

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Whether the bytes hold valid UTF-8 only.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = Byte(s, i);
    const size_t n = b < 0x80                 ? 1
                     : b >= 0xC2 && b <= 0xDF ? 2
                     : b >= 0xE0 && b <= 0xEF ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((Byte(s, i + k) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// No control byte but the line breaks and tabs a screen or a file holds.
bool HasNoControlBytes(std::string_view s) {
  for (const char c : s)
    if ((c >= 0 && c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F) return false;
  return true;
}
bool HasHighBytes(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}
// Whether the bytes read as CP932 text: every character whole, and no
// control byte. Bytes of another kind (a save file's, a picture's) are left
// as GoogleTest shows them.
bool IsCp932Text(std::string_view s) {
  if (!HasNoControlBytes(s)) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = Byte(s, i);
    if (b == 0x80 || b == 0xA0 || b >= 0xFD) return false;
    if (con::IsLeadByte(b)) {
      if (i + 1 >= s.size() || !IsTrailByte(Byte(s, i + 1))) return false;
      ++i;
    }
  }
  return true;
}

// Raw CP932 in a message: each run of bytes from 0x80 up (with the second
// byte of a double-byte character, which may be a letter) is decoded, unless
// it is UTF-8 already, as the test's own literals are.
std::string DecodeRaw(std::string_view message) {
  std::string out;
  for (size_t i = 0; i < message.size();) {
    if (Byte(message, i) < 0x80) {
      out += message[i++];
      continue;
    }
    const size_t start = i;
    while (i < message.size() && Byte(message, i) >= 0x80)
      i += con::IsLeadByte(Byte(message, i)) && i + 1 < message.size() ? 2 : 1;
    const std::string_view run = message.substr(start, i - start);
    out += IsUtf8(run) ? std::string(run) : con::ToUtf8(run);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One character of GoogleTest's escaped form at `at` (a backslash escape or
// a plain character) added to `bytes`; `at` is moved past it.
void Unescape(std::string_view s, size_t& at, std::string& bytes) {
  if (s[at] != '\\' || at + 1 >= s.size()) {
    bytes += s[at++];
    return;
  }
  const char c = s[at + 1];
  at += 2;
  switch (c) {
    case 'n': bytes += '\n'; return;
    case 'r': bytes += '\r'; return;
    case 't': bytes += '\t'; return;
    case '0': bytes += '\0'; return;
    case 'a': bytes += '\a'; return;
    case 'b': bytes += '\b'; return;
    case 'f': bytes += '\f'; return;
    case 'v': bytes += '\v'; return;
    case 'x': {
      int value = 0, digits = 0;
      while (digits < 2 && at < s.size() && HexDigit(s[at]) >= 0) value = value * 16 + HexDigit(s[at++]), ++digits;
      bytes += static_cast<char>(value);
      return;
    }
    default: bytes += c; return;  // \\, \", \'
  }
}

// Where GoogleTest splits a string so that a character after "\x82" is not
// read as a third hex digit, it writes `" "`.
bool IsSplit(std::string_view s, size_t at) { return s.substr(at, 3) == "\" \""; }

// The strings GoogleTest printed escaped on `line`, each as its bytes.
std::vector<std::string> EscapedStrings(std::string_view line) {
  std::vector<std::string> found;
  size_t at = 0;
  while ((at = line.find('"', at)) != std::string_view::npos) {
    std::string bytes;
    ++at;
    bool closed = false;
    while (at < line.size()) {
      if (IsSplit(line, at)) {
        at += 3;
      } else if (line[at] == '"') {
        ++at;
        closed = true;
        break;
      } else {
        Unescape(line, at, bytes);
      }
    }
    if (closed) found.push_back(bytes);
  }
  return found;
}

// A diff line's text: unquoted, escaped, the splits taken out.
std::string UnescapedDiffText(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size();) {
    if (IsSplit(text, at)) {
      at += 3;
    } else {
      Unescape(text, at, bytes);
    }
  }
  return bytes;
}

bool HoldsGameText(const std::string& bytes) {
  // UTF-8 GoogleTest shows as text itself ("As Text:").
  return HasHighBytes(bytes) && !IsUtf8(bytes) && IsCp932Text(bytes);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// "As text:" and the decoded string, indented as `line`.
std::string AsText(std::string_view line, const std::string& bytes) {
  const size_t lead = line.find_first_not_of(' ');
  const std::string indent(lead == std::string_view::npos ? 0 : lead, ' ');
  std::string text = con::ToUtf8(bytes);
  if (text.find('\n') == std::string::npos) return indent + "As text: \"" + text + "\"\n";
  if (text.ends_with('\n')) text.pop_back();
  std::string out = indent + "As text:\n";
  for (const std::string_view l : Lines(text)) out += indent + "  " + std::string(l) + "\n";
  return out;
}

// Whether line `i` is an "As text:" line already: a message printed again
// (a test's own failure quoting another's) gains no second one.
bool IsAsText(const std::vector<std::string_view>& lines, size_t i) {
  if (i >= lines.size()) return false;
  const size_t lead = lines[i].find_first_not_of(' ');
  return lead != std::string_view::npos && lines[i].substr(lead).starts_with("As text:");
}

// The escaped strings that hold game text, decoded beside them.
std::string DecodeEscaped(std::string_view message) {
  const std::vector<std::string_view> lines = Lines(message);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += std::string(lines[i]) + "\n";
    if (lines[i] == "With diff:") {
      // The diff's lines, each a marker (" ", "-", "+") and escaped text, or
      // a "@@" line; the decoded copy follows the whole diff.
      std::string decoded;
      bool text = false;
      size_t k = i + 1;
      for (; k < lines.size(); ++k) {
        const std::string_view l = lines[k];
        if (l.starts_with("@@")) {
          decoded += std::string(l) + "\n";
          out += std::string(l) + "\n";
          continue;
        }
        if (l.empty() || (l[0] != ' ' && l[0] != '-' && l[0] != '+')) break;
        // GoogleTest shows a diff of UTF-8 strings escaped too.
        const std::string bytes = UnescapedDiffText(l.substr(1));
        const bool utf8 = IsUtf8(bytes) && HasNoControlBytes(bytes);
        text = text || HoldsGameText(bytes) || (utf8 && HasHighBytes(bytes));
        decoded += l[0];
        decoded += (utf8 ? bytes : IsCp932Text(bytes) ? con::ToUtf8(bytes) : std::string(l.substr(1))) + "\n";
        out += std::string(l) + "\n";
      }
      if (text && !IsAsText(lines, k)) out += "As text:\n" + decoded;
      i = k - 1;
      continue;
    }
    if (IsAsText(lines, i + 1)) continue;
    for (const std::string& bytes : EscapedStrings(lines[i]))
      if (HoldsGameText(bytes)) out += AsText(lines[i], bytes);
  }
  if (!message.ends_with('\n') && !out.empty()) out.pop_back();
  return out;
}

// GoogleTest's own printer, handed each failure made readable.
class ReadablePrinter : public ::testing::TestEventListener {
 public:
  explicit ReadablePrinter(::testing::TestEventListener* printer) : printer_(printer) {}

  void OnTestProgramStart(const ::testing::UnitTest& u) override { printer_->OnTestProgramStart(u); }
  void OnTestIterationStart(const ::testing::UnitTest& u, int i) override { printer_->OnTestIterationStart(u, i); }
  void OnEnvironmentsSetUpStart(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpStart(u); }
  void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsSetUpEnd(u); }
  void OnTestSuiteStart(const ::testing::TestSuite& s) override { printer_->OnTestSuiteStart(s); }
  void OnTestCaseStart(const ::testing::TestCase& s) override { printer_->OnTestCaseStart(s); }
  void OnTestStart(const ::testing::TestInfo& t) override {
    drawpin::ForgetPinned();
    printer_->OnTestStart(t);
  }
  void OnTestDisabled(const ::testing::TestInfo& t) override { printer_->OnTestDisabled(t); }
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    std::string message = ReadableFailure(r.message());
    if (r.failed()) {
      if (const std::string note = drawpin::PinnedNote(); !note.empty()) message += "\n" + note;
    }
    printer_->OnTestPartResult(
        ::testing::TestPartResult(r.type(), r.file_name(), r.line_number(), message.c_str()));
  }
  void OnTestEnd(const ::testing::TestInfo& t) override { printer_->OnTestEnd(t); }
  void OnTestSuiteEnd(const ::testing::TestSuite& s) override { printer_->OnTestSuiteEnd(s); }
  void OnTestCaseEnd(const ::testing::TestCase& s) override { printer_->OnTestCaseEnd(s); }
  void OnEnvironmentsTearDownStart(const ::testing::UnitTest& u) override {
    printer_->OnEnvironmentsTearDownStart(u);
  }
  void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& u) override { printer_->OnEnvironmentsTearDownEnd(u); }
  void OnTestIterationEnd(const ::testing::UnitTest& u, int i) override { printer_->OnTestIterationEnd(u, i); }
  void OnTestProgramEnd(const ::testing::UnitTest& u) override { printer_->OnTestProgramEnd(u); }

 private:
  std::unique_ptr<::testing::TestEventListener> printer_;
};

}  // namespace

std::string ReadableFailure(std::string_view message) { return DecodeEscaped(DecodeRaw(message)); }

void InstallReadableFailures() {
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  ::testing::TestEventListener* printer = listeners.default_result_printer();
  if (printer == nullptr) return;
  listeners.Release(printer);
  listeners.Append(new ReadablePrinter(printer));
}

}  // namespace testing_support
