#pragma once
// Reading text the game draws into the picture (not the text grid): the
// expected text is drawn with the game's own font on a blank canvas at its
// place, and the text's box there must match the picture pixel for pixel,
// so a text one pixel out of place or with one character changed fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/png_pixels.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"

namespace testing_support {

// The ground under a text that may show anything but the text's own colour
// (a text drawn over a picture).
inline constexpr int kAnyGround = -1;

// A text drawn into the picture: UTF-8 as written in the game's source, its
// top-left pixel, drawing colour, magnification, and the drawing colour of
// the ground around its strokes.
struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  int colour = 13;
  int ground = 0;
  int magX = 1, magY = 1;
};

// The texts' boxes (each character's cell, 8 or 16 pixels wide and 18 high,
// magnified) in the 640 x 432 picture `rgb`: the text's colour where its
// glyphs ink, the ground elsewhere. Draws on the console to find the glyphs
// and leaves it cleared (con::Cls). NAME says which picture in a failure.
inline ::testing::AssertionResult PictureShows(const std::vector<uint32_t>& rgb, const std::string& name,
                                                const std::vector<DrawnText>& texts) {
  if (rgb.size() != static_cast<size_t>(con::kWidth) * con::kHeight)
    return ::testing::AssertionFailure() << name << ": no 640 x 432 picture";
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool failed = false;
  for (const DrawnText& t : texts) {
    const std::string bytes = con::Sjis(t.text);
    int width = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const bool wide = con::IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size();
      width += (wide ? 16 : 8) * t.magX;
      if (wide) ++i;
    }
    const int height = 18 * t.magY;
    const int x1 = std::max(t.x, 0), y1 = std::max(t.y, 0);
    const int x2 = std::min(t.x + width, con::kWidth), y2 = std::min(t.y + height, con::kHeight);
    // The glyphs' ink: drawn over a ground of another colour.
    const int blank = t.colour == 0 ? 15 : 0;
    con::Cls();
    if (x2 > x1 && y2 > y1) con::BoxFill(x1, y1, x2 - 1, y2 - 1, blank);
    con::DrawText(t.x, t.y, bytes, t.colour, t.magX, t.magY);
    const uint32_t* drawn = con::PixelsRgb();
    const uint32_t inkRgb = con::PaletteRgb(t.colour);
    std::string found, expected;
    int wrong = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        const size_t at = static_cast<size_t>(y) * con::kWidth + x;
        const bool ink = drawn[at] != con::PaletteRgb(blank);
        const uint32_t seen = rgb[at];
        bool right = false;
        if (ink) right = seen == inkRgb;
        else if (t.ground == kAnyGround) right = seen != inkRgb;
        else right = seen == con::PaletteRgb(t.ground);
        wrong += right ? 0 : 1;
        expected += ink ? '#' : '.';
        found += seen == inkRgb ? '#' : (t.ground != kAnyGround && seen == con::PaletteRgb(t.ground) ? '.' : '?');
      }
      expected += '\n';
      found += '\n';
    }
    if (x2 <= x1 || y2 <= y1) {
      wrong = 1;
      found = expected = "(outside the picture)\n";
    }
    if (wrong == 0) continue;
    if (!failed) result = ::testing::AssertionFailure() << name << ":";
    failed = true;
    result << "\n\"" << t.text << "\" at (" << t.x << ", " << t.y << "): " << wrong
           << " pixels differ; found (# its colour, . the ground, ? another):\n"
           << found << "expected:\n"
           << expected;
  }
  con::Cls();
  return result;
}

// The same for the picture taken as NAME.png in build/screens/ (a script's
// "shot" line, as testing_support::Captured writes it).
inline ::testing::AssertionResult ShotShows(const std::string& name, const std::vector<DrawnText>& texts) {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  if (!ReadPngRgb(ScreenFile(name + ".png"), width, height, rgb))
    return ::testing::AssertionFailure() << name << ".png cannot be read";
  return PictureShows(rgb, name, texts);
}

// The same for the picture as it stands now, kept in build/screens/ as
// NAME.png to look at.
inline ::testing::AssertionResult PictureNowShows(const std::string& name, const std::vector<DrawnText>& texts) {
  con::SavePng(ScreenFile(name + ".png"));
  const std::vector<uint32_t> rgb(con::PixelsRgb(), con::PixelsRgb() + con::kWidth * con::kHeight);
  return PictureShows(rgb, name, texts);
}

}  // namespace testing_support
