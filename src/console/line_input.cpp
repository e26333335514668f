// The typed line: a prompt, then one line typed at the cursor with echo and
// the editing keys, ended by Enter.
#include <algorithm>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "console/front_end_input.h"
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
    limit_ = std::min<size_t>(kMaxLineBytes, static_cast<size_t>(kScreenCells - start_));
    Layout(text_, cells_);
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
    int last = text_.empty() ? start_ : cells_[PrevChar(text_, text_.size())];
    // The screen around the line is the game's own: a line that reached the
    // last row leaves the cursor there rather than scrolling everything up.
    Locate(0, std::min(last / kCols + 1, kRows - 1));
    ClearKeys();
    return text_;
  }

  // The cell after the last one the line took.
  int End() const { return cells_.back(); }

 private:
  static constexpr int kScreenCells = kCols * kRows;

  // The cell of each byte of s, and one past the last cell used, as the screen
  // prints it: a double-byte character never straddles two rows.
  int Layout(const std::string& s, std::vector<int>& cells) const {
    cells.assign(s.size() + 1, 0);
    int cell = start_;
    for (size_t i = 0; i < s.size();) {
      size_t n = CharLen(s, i);
      if (n == 2 && cell % kCols == kCols - 1) ++cell;
      for (size_t j = 0; j < n; ++j) cells[i + j] = cell + static_cast<int>(j);
      cell += static_cast<int>(n);
      i += n;
    }
    cells[s.size()] = cell;
    return cell;
  }

  void Edit(int k) {
    std::string next = text_;
    size_t caret = caret_;
    switch (k) {
      case 8:  // Backspace
        if (caret == 0) return;
        caret = PrevChar(next, caret);
        next.erase(caret, CharLen(next, caret));
        break;
      case detail::kKeyDelete:
        if (caret >= next.size()) return;
        next.erase(caret, CharLen(next, caret));
        break;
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
      default: {
        if (k >= 0x100 || k < 0x20 || k == 0x7F) return;  // Esc, Tab, up, down, page keys and the like
        std::string ch(1, static_cast<char>(k));
        if (IsLeadByte(static_cast<unsigned char>(k))) {
          int trail = detail::NextKey();
          if (trail < 0 || trail >= 0x100) return;
          ch += static_cast<char>(trail);
        }
        size_t replaced = (!insert_ && caret < next.size()) ? CharLen(next, caret) : 0;
        next.replace(caret, replaced, ch);
        caret += ch.size();
        break;
      }
    }
    std::vector<int> cells;
    if (next.size() > limit_ || Layout(next, cells) > kScreenCells) {
      Beep();
      return;
    }
    Redraw(next, cells, std::min(caret, caret_));
    text_ = std::move(next);
    cells_ = std::move(cells);
    caret_ = caret;
  }

  // Echo the new line from byte `from` on, blanking first what the old one
  // held there.
  void Redraw(const std::string& next, const std::vector<int>& cells, size_t from) {
    const int first = std::min(cells_[std::min(from, text_.size())], cells[from]);
    const int end = std::max(cells_.back(), cells.back());
    for (int c = first; c < end; ++c) {
      Locate(c % kCols, c / kCols);
      Print(" ");
    }
    for (size_t i = from; i < next.size();) {
      size_t n = CharLen(next, i);
      Locate(cells[i] % kCols, cells[i] / kCols);
      Print(std::string_view(next).substr(i, n));
      i += n;
    }
  }

  void ShowCaret() {
    int cell = std::min(cells_[caret_], kScreenCells - 1);
    Locate(cell % kCols, cell / kCols);
    detail::Current().ShowCaret(cell % kCols, cell / kCols);
  }

  int start_;
  size_t limit_;
  std::string text_;
  std::vector<int> cells_;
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

// Blanks the cells from `from` up to `end` (not included).
void BlankCells(int from, int end) {
  for (int c = from; c < end; ++c) {
    Locate(c % kCols, c / kCols);
    Print(" ");
  }
}

}  // namespace

// An unfit line is asked for again in the same place: the prompt and the
// line give way to the request for a moment, so nothing below or above moves.
std::string LineInput(std::string_view prompt) {
  const int col = CursorCol(), row = CursorRow();
  const int at = row * kCols + col;
  for (;;) {
    Locate(col, row);
    Print(prompt);
    TypedLine typed;
    std::string line = typed.Read();
    std::string value;
    if (Evaluate(line, value)) return value;
    BlankCells(at, typed.End());
    const std::string again = Sjis("もう一度入力してください");
    const int size = static_cast<int>(again.size());
    const int from = col + size <= kCols ? at : row * kCols;  // never past the row's end
    Locate(from % kCols, row);
    Print(again);
    Wait(100);
    BlankCells(from, from + size);
  }
}

}  // namespace con
