// Drawing in the 16 colours. Every shape goes to the window and to the
// stored picture alike; pixels outside the picture are dropped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/screen_internal.h"

namespace con {

namespace {

// The row's run filled at once on both planes.
void HLine(int x1, int x2, int y, uint8_t c) {
  if (y < 0 || y >= kHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kWidth - 1);
  if (x1 > x2) return;
  auto& p = detail::P();
  const uint32_t rgb = detail::kPalette[c & 15];
  const size_t from = static_cast<size_t>(y) * kWidth + x1, to = static_cast<size_t>(y) * kWidth + x2 + 1;
  std::fill(p.window + from, p.window + to, rgb);
  std::fill(p.stored + from, p.stored + to, rgb);
}

// Bresenham from the first point to the second, both ends included.
void RawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t c) {
  // Nothing to draw when both ends lie beyond the same edge.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kWidth && x2 >= kWidth) ||
      (y1 >= kHeight && y2 >= kHeight))
    return;
  int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
  int64_t dy = y2 > y1 ? y1 - y2 : y2 - y1;  // negative
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  int64_t e = dx + dy;
  for (;;) {
    if (x1 >= 0 && y1 >= 0 && x1 < kWidth && y1 < kHeight)
      detail::PutBoth(static_cast<int>(x1), static_cast<int>(y1), c);
    if (x1 == x2 && y1 == y2) break;
    int64_t e2 = 2 * e;
    if (e2 >= dy) {
      e += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      e += dx;
      y1 += sy;
    }
  }
}

}  // namespace

void Pset(int x, int y, int colour) {
  detail::CheckDrawColour(colour);
  detail::PutBoth(x, y, static_cast<uint8_t>(colour));
  detail::Touch();
}

void Line(int x1, int y1, int x2, int y2, int colour) {
  detail::CheckDrawColour(colour);
  RawLine(x1, y1, x2, y2, static_cast<uint8_t>(colour));
  detail::Touch();
}

void Box(int x1, int y1, int x2, int y2, int colour) {
  detail::CheckDrawColour(colour);
  const uint8_t c = static_cast<uint8_t>(colour);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  HLine(x1, x2, y1, c);
  HLine(x1, x2, y2, c);
  for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y) {
    detail::PutBoth(x1, y, c);
    detail::PutBoth(x2, y, c);
  }
  detail::Touch();
}

void BoxFill(int x1, int y1, int x2, int y2, int colour) {
  detail::CheckDrawColour(colour);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y)
    HLine(x1, x2, y, static_cast<uint8_t>(colour));
  detail::Touch();
}

// The region is found on the stored picture (printed text is no border) and
// painted on both planes.
void Paint(int x, int y, int fillColour, int boundColour) {
  detail::CheckDrawColour(fillColour);
  detail::CheckDrawColour(boundColour);
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  // A picture's pixel bounds the fill only where it has the bounding colour exactly.
  const uint32_t* stored = detail::P().stored;
  const uint32_t bound = detail::kPalette[boundColour];
  const uint8_t fill = static_cast<uint8_t>(fillColour);
  std::vector<uint8_t> seen(kWidth * kHeight, 0);
  std::vector<int> todo;
  auto push = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) return;
    int i = py * kWidth + px;
    if (seen[i] || stored[i] == bound) return;
    seen[i] = 1;
    todo.push_back(i);
  };
  push(x, y);
  while (!todo.empty()) {
    int i = todo.back();
    todo.pop_back();
    int px = i % kWidth, py = i / kWidth;
    push(px - 1, py);
    push(px + 1, py);
    push(px, py - 1);
    push(px, py + 1);
  }
  for (int i = 0; i < kWidth * kHeight; ++i)
    if (seen[i]) detail::PutBoth(i % kWidth, i / kWidth, fill);
  detail::Touch();
}

// Filled: every pixel whose centre lies inside (even-odd rule), then the
// outline, so the filled shape covers exactly what its outline encloses.
void Polygon(const std::vector<std::pair<int, int>>& points, int colour, bool filled) {
  detail::CheckDrawColour(colour);
  if (points.empty()) return;
  const uint8_t c = static_cast<uint8_t>(colour);
  const size_t n = points.size();
  if (filled && n >= 3) {
    int top = points[0].second, bottom = top;
    for (auto& p : points) {
      top = std::min(top, p.second);
      bottom = std::max(bottom, p.second);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, kHeight - 1);
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
      xs.clear();
      const double cy = y + 0.5;
      for (size_t i = 0; i < n; ++i) {
        auto [ax, ay] = points[i];
        auto [bx, by] = points[(i + 1) % n];
        if ((ay <= cy) == (by <= cy)) continue;
        xs.push_back(ax + (cy - ay) * (bx - ax) / static_cast<double>(by - ay));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        int from = static_cast<int>(std::ceil(xs[k] - 0.5));
        int to = static_cast<int>(std::floor(xs[k + 1] - 0.5));
        HLine(from, to, y, c);
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    auto [ax, ay] = points[i];
    auto [bx, by] = points[(i + 1) % n];
    RawLine(ax, ay, bx, by, c);
  }
  detail::Touch();
}

void DrawText(int x, int y, std::string_view text, int colour, int magX, int magY) {
  detail::CheckDrawColour(colour);
  // The game magnifies up to 4; far beyond the picture's size is a mistake.
  if (magX < 1 || magY < 1 || magX > 32 || magY > 32) throw RuntimeError(err::IllegalCall);
  auto& p = detail::P();
  const uint8_t c = static_cast<uint8_t>(colour);
  for (size_t i = 0; i < text.size();) {
    size_t len = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    const detail::Glyph& g = detail::GlyphOf(text.substr(i, len), magX, magY);
    detail::Stamp(p.window, x, y, g, c);
    detail::Stamp(p.stored, x, y, g, c);
    x += g.width;
    i += len;
    if (x >= kWidth) break;
  }
  detail::Touch();
}

}  // namespace con
