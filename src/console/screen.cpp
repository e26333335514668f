// The text screen: the 80 x 24 grid, the cursor and printing onto the window.
//
// Printed text goes to the window only; each cell written is first restored
// from the stored picture, so printing blanks erases earlier text while the
// drawing under it comes back.
//
// Wrapping: a character that does not fit in what is left of the row (a
// double-byte one at column 79) goes to the start of the next row, never
// split. Filling column 79 moves the cursor to the next row at once, and a
// line end straight after such a wrap adds no second one, so an 80-byte line
// takes one row. On the last row the move is held back until something more
// is printed, so the bottom-right cell can be written without scrolling.
//
// Scrolling moves the whole picture, the stored picture with it, up one text
// row (18 pixels) and blanks the bottom row in black, as a console does: the
// text keeps its place over what was drawn under it.
#include <algorithm>
#include <cstring>

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/screen_internal.h"

namespace con {

namespace {

// What a cell holds: a single-byte character, or one half of a double-byte one.
enum CellKind : uint8_t { kSingle, kLead, kTrail };

struct Grid {
  char bytes[kRows][kCols];
  uint8_t colour[kRows][kCols];
  uint8_t kind[kRows][kCols];
  int col = 0;
  int row = 0;
  bool wrapped = false;  // the cursor got here by wrapping, not by a line end
  int textColour = 7;
  Grid() { Blank(); }
  void Blank() {
    std::memset(bytes, ' ', sizeof bytes);
    std::memset(colour, textColour, sizeof colour);
    std::memset(kind, kSingle, sizeof kind);
  }
};

Grid& G() {
  static Grid grid;
  return grid;
}

// Text colours onto drawing colours: black, blue, red, magenta, green, cyan, yellow, white.
constexpr uint8_t kTextToDraw[8] = {0, 3, 5, 7, 9, 11, 13, 15};

using detail::kPalette;

void RestoreCell(int col, int row) {
  auto& p = detail::P();
  for (int y = row * kCellH; y < (row + 1) * kCellH; ++y)
    std::memcpy(p.window + y * kWidth + col * kCellW, p.stored + y * kWidth + col * kCellW, kCellW * sizeof *p.window);
}

// Writing over one half of a double-byte character blanks its other half.
void BreakPairAt(int col, int row) {
  Grid& g = G();
  int other = -1;
  if (g.kind[row][col] == kLead && col + 1 < kCols) other = col + 1;
  if (g.kind[row][col] == kTrail && col > 0) other = col - 1;
  if (other < 0) return;
  g.bytes[row][other] = ' ';
  g.kind[row][other] = kSingle;
  g.kind[row][col] = kSingle;
  RestoreCell(other, row);
}

void Scroll() {
  Grid& g = G();
  auto& p = detail::P();
  std::memmove(g.bytes[0], g.bytes[1], sizeof g.bytes[0] * (kRows - 1));
  std::memmove(g.colour[0], g.colour[1], sizeof g.colour[0] * (kRows - 1));
  std::memmove(g.kind[0], g.kind[1], sizeof g.kind[0] * (kRows - 1));
  std::memset(g.bytes[kRows - 1], ' ', kCols);
  std::memset(g.colour[kRows - 1], g.textColour, kCols);
  std::memset(g.kind[kRows - 1], kSingle, kCols);
  const size_t shift = static_cast<size_t>(kCellH) * kWidth;
  const size_t keep = static_cast<size_t>(kWidth) * kHeight - shift;
  std::memmove(p.window, p.window + shift, keep * sizeof *p.window);
  std::memmove(p.stored, p.stored + shift, keep * sizeof *p.stored);
  std::memset(p.window + keep, 0, shift * sizeof *p.window);
  std::memset(p.stored + keep, 0, shift * sizeof *p.stored);
}

void LineEnd() {
  Grid& g = G();
  if (g.wrapped) {
    g.wrapped = false;
    return;
  }
  g.col = 0;
  if (++g.row >= kRows) {
    Scroll();
    g.row = kRows - 1;
  }
}

// One character (one or two bytes) at the cursor.
void PutChar(std::string_view ch) {
  Grid& g = G();
  const int w = static_cast<int>(ch.size());
  if (g.col + w > kCols) {
    g.wrapped = false;
    LineEnd();
  }
  g.wrapped = false;
  const int row = g.row;
  for (int i = 0; i < w; ++i) {
    int c = g.col + i;
    BreakPairAt(c, row);
    g.bytes[row][c] = ch[i];
    g.colour[row][c] = static_cast<uint8_t>(g.textColour);
    g.kind[row][c] = w == 1 ? kSingle : (i == 0 ? kLead : kTrail);
    RestoreCell(c, row);
  }
  detail::Stamp(detail::P().window, g.col * kCellW, row * kCellH, detail::GlyphOf(ch, 1, 1),
                kTextToDraw[g.textColour]);
  g.col += w;
  if (g.col >= kCols && g.row < kRows - 1) {
    g.col = 0;
    ++g.row;
    g.wrapped = true;
  }
}

}  // namespace

detail::Planes& detail::P() {
  static Planes planes;
  return planes;
}

void detail::CheckDrawColour(int colour) {
  if (colour < 0 || colour > 15) throw RuntimeError(err::IllegalCall);
}

void Cls() {
  auto& p = detail::P();
  std::memset(p.window, 0, sizeof p.window);
  std::memset(p.stored, 0, sizeof p.stored);
  Grid& g = G();
  g.Blank();
  g.col = g.row = 0;
  g.wrapped = false;
  detail::Touch();
}

void ClearGraphics() {
  auto& p = detail::P();
  std::memset(p.window, 0, sizeof p.window);
  std::memset(p.stored, 0, sizeof p.stored);
  detail::Touch();
}

void Locate(int col, int row) {
  if (col < 0 || col >= kCols || row < 0 || row >= kRows) throw RuntimeError(err::IllegalCall);
  Grid& g = G();
  g.col = col;
  g.row = row;
  g.wrapped = false;
}

// Held back at the end of the last row, the cursor reads as its last column.
int CursorCol() { return std::min(G().col, kCols - 1); }
int CursorRow() { return G().row; }

void Color(int textColour) {
  if (textColour < 0 || textColour > 7) throw RuntimeError(err::IllegalCall);
  G().textColour = textColour;
}
int TextColour() { return G().textColour; }

void Print(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\r' || b == '\n') {
      LineEnd();
      if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      continue;
    }
    if (IsLeadByte(b) && i + 1 < text.size()) {
      PutChar(text.substr(i, 2));
      ++i;
    } else {
      PutChar(text.substr(i, 1));
    }
  }
  detail::Touch();
}

void PrintLn(std::string_view text) {
  Print(text);
  LineEnd();
  detail::Touch();
}

namespace {

// The drawing colour nearest to a colour; a drawing colour is itself.
int NearestColour(uint32_t rgb) {
  int best = 0;
  long bestDist = -1;
  for (int i = 0; i < 16; ++i) {
    if (kPalette[i] == rgb) return i;
    const long dr = static_cast<long>(rgb >> 16) - static_cast<long>(kPalette[i] >> 16);
    const long dg = static_cast<long>((rgb >> 8) & 0xFF) - static_cast<long>((kPalette[i] >> 8) & 0xFF);
    const long db = static_cast<long>(rgb & 0xFF) - static_cast<long>(kPalette[i] & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

// Worked out again only after the screen has changed.
const uint8_t* Pixels() {
  static uint8_t view[kWidth * kHeight];
  static uint64_t viewVersion = ~uint64_t{0};
  const auto& p = detail::P();
  if (viewVersion != p.version) {
    uint32_t last = 0;
    uint8_t lastColour = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
      if (p.window[i] != last) {
        last = p.window[i];
        lastColour = static_cast<uint8_t>(NearestColour(last));
      }
      view[i] = lastColour;
    }
    viewVersion = p.version;
  }
  return view;
}

const uint32_t* PixelsRgb() { return detail::P().window; }

uint32_t PaletteRgb(int colour) { return colour >= 0 && colour < 16 ? kPalette[colour] : 0; }

std::string GridRow(int row) {
  if (row < 0 || row >= kRows) return std::string(kCols, ' ');
  return std::string(G().bytes[row], kCols);
}

// Blanks at the ends of the rows are left out, so a dump reads as the screen does.
std::string GridUtf8() {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::string row = GridRow(r);
    row.erase(row.find_last_not_of(' ') + 1);
    out += ToUtf8(row);
    out += '\n';
  }
  return out;
}

int GridColour(int col, int row) {
  if (col < 0 || col >= kCols || row < 0 || row >= kRows) return 0;
  return G().colour[row][col];
}

uint64_t ScreenVersion() { return detail::P().version; }

}  // namespace con
