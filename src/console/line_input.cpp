// The typed line: a prompt, then one line typed at the cursor with echo and
// the editing keys, ended by Enter.
#include <algorithm>
#include <string>

#include "console/backend.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/input_internal.h"

namespace con {
namespace {

constexpr size_t kMaxLineBytes = 255;

// Byte index where the character before `at` starts.
size_t PrevChar(const std::string& s, size_t at) {
  size_t i = 0, prev = 0;
  while (i < at) {
    prev = i;
    i += (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
  }
  return prev;
}

size_t CharLen(const std::string& s, size_t at) {
  return (IsLeadByte(static_cast<unsigned char>(s[at])) && at + 1 < s.size()) ? 2 : 1;
}

class TypedLine {
 public:
  TypedLine() : start_(CursorRow() * kCols + CursorCol()) {
    limit_ = std::min<size_t>(kMaxLineBytes, static_cast<size_t>(kCols * kRows - start_));
  }

  std::string Read() {
    ShowCaret();
    for (;;) {
      int k = detail::NextKey();
      if (k < 0) {
        detail::IdleStep();
        continue;
      }
      if (k == 13) break;
      Edit(k);
      ShowCaret();
    }
    detail::Current().ShowCaret(-1, -1);
    // Below the last row the line reaches, at column 0.
    int lastCell = start_ + static_cast<int>(text_.empty() ? 0 : text_.size() - 1);
    int row = lastCell / kCols + 1;
    if (row < kRows) {
      Locate(0, row);
    } else {
      Locate(0, kRows - 1);
      PrintLn();
    }
    ClearKeys();
    return text_;
  }

 private:
  void Edit(int k) {
    const size_t oldSize = text_.size();
    switch (k) {
      case 8:  // Backspace
        if (caret_ == 0) return;
        caret_ = PrevChar(text_, caret_);
        text_.erase(caret_, CharLen(text_, caret_));
        Redraw(caret_, oldSize);
        return;
      case detail::kKeyDelete:
        if (caret_ >= text_.size()) return;
        text_.erase(caret_, CharLen(text_, caret_));
        Redraw(caret_, oldSize);
        return;
      case 29:  // left
        if (caret_ > 0) caret_ = PrevChar(text_, caret_);
        return;
      case 28:  // right
        if (caret_ < text_.size()) caret_ += CharLen(text_, caret_);
        return;
      case detail::kKeyHome:
        caret_ = 0;
        return;
      case detail::kKeyEnd:
        caret_ = text_.size();
        return;
      case detail::kKeyInsert:
        insert_ = !insert_;
        return;
      default:
        break;
    }
    if (k >= 0x100 || k < 0x20 || k == 0x7F) return;  // Esc, Tab, up, down, page keys and the like
    std::string ch(1, static_cast<char>(k));
    if (IsLeadByte(static_cast<unsigned char>(k))) {
      int trail = detail::NextKey();
      if (trail < 0 || trail >= 0x100) return;
      ch += static_cast<char>(trail);
    }
    size_t replaced = (!insert_ && caret_ < text_.size()) ? CharLen(text_, caret_) : 0;
    if (text_.size() - replaced + ch.size() > limit_) {
      Beep();
      return;
    }
    text_.replace(caret_, replaced, ch);
    Redraw(caret_, oldSize);
    caret_ += ch.size();
  }

  void Place(size_t index) {
    int cell = start_ + static_cast<int>(index);
    Locate(cell % kCols, cell / kCols);
  }

  // Echo the line from byte `from` on, and blank what a shorter line left.
  void Redraw(size_t from, size_t oldSize) {
    for (size_t i = from; i < text_.size();) {
      size_t n = CharLen(text_, i);
      Place(i);
      Print(std::string_view(text_).substr(i, n));
      i += n;
    }
    for (size_t i = text_.size(); i < oldSize; ++i) {
      Place(i);
      Print(" ");
    }
    Place(caret_);
  }

  void ShowCaret() {
    int cell = start_ + static_cast<int>(caret_);
    if (cell >= kCols * kRows) cell = kCols * kRows - 1;
    detail::Current().ShowCaret(cell % kCols, cell / kCols);
  }

  int start_;
  size_t limit_;
  std::string text_;
  size_t caret_ = 0;
  bool insert_ = true;
};

// What the line gives: trimmed, a quoted text as it stands; false when an
// unquoted comma or colon makes it unfit.
bool Evaluate(const std::string& line, std::string& value) {
  size_t b = line.find_first_not_of(' ');
  if (b == std::string::npos) {
    value.clear();
    return true;
  }
  size_t e = line.find_last_not_of(' ');
  std::string s = line.substr(b, e - b + 1);
  size_t unquotedFrom = 0;
  if (s[0] == '"') {
    size_t close = s.find('"', 1);
    value = s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    unquotedFrom = close == std::string::npos ? s.size() : close + 1;
  } else {
    value = s;
  }
  for (size_t i = unquotedFrom; i < s.size(); i += CharLen(s, i)) {
    if (s[i] == ',' || s[i] == ':') return false;
  }
  return true;
}

}  // namespace

std::string LineInput(std::string_view prompt) {
  for (;;) {
    Print(prompt);
    std::string line = TypedLine().Read();
    std::string value;
    if (Evaluate(line, value)) return value;
    PrintLn(Sjis("もう一度入力してください"));
  }
}

}  // namespace con
