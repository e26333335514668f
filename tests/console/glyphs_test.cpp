// The glyphs of the text font: every character of the game's own text made
// ahead of its first use, pixel for pixel as the font draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "console/screen_internal.h"
#include "frontend/sdl_screen.h"

namespace {

namespace fs = std::filesystem;

// The printable single bytes and the game's own characters, as CP932.
std::vector<std::string> GlyphTestCharacters() {
  std::vector<std::string> chars;
  for (int b = 0x20; b < 0x7F; ++b) chars.emplace_back(1, static_cast<char>(b));
  for (int b = 0xA1; b < 0xE0; ++b) chars.emplace_back(1, static_cast<char>(b));
  const std::string& text = con::Sjis(con::detail::kGameCharacters);
  for (size_t i = 0; i < text.size();) {
    const size_t n = con::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

// The UTF-8 characters beyond ASCII in a text.
std::set<std::string> GlyphTestWideCharacters(const std::string& utf8) {
  std::set<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (b >= 0x80) out.insert(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Every glyph's size and ink, at each magnification, as the font drew them
// when it was read from its file glyph by glyph: the same pixels, read from
// memory and made ahead of time. (Another version of the font package would
// change these, as it would the screenshots' checksums.)
TEST(Glyphs, EveryCharacterOfTheGamesTextKeepsItsPixels) {
  const std::vector<std::string> chars = GlyphTestCharacters();
  ASSERT_EQ(chars.size(), 818u);
  con::OpenFont();
  con::detail::StartGlyphWarmUp();
  struct Case {
    int magX, magY;
    uint64_t hash;
  };
  const Case cases[] = {{1, 1, 0x8ed6ef83410545eeull},
                        {2, 2, 0x593612b5f8ddbd60ull},
                        {1, 2, 0x037864dd3ad97dafull},
                        {2, 1, 0x962fe3492198805dull},
                        {3, 2, 0x0f09a34e2735c6acull}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.magX << "x" << c.magY);
    uint64_t h = 1469598103934665603ull;  // FNV-1a over sizes and masks
    auto mix = [&](uint8_t b) {
      h ^= b;
      h *= 1099511628211ull;
    };
    for (const std::string& ch : chars) {
      const con::detail::Glyph& g = con::detail::GlyphOf(ch, c.magX, c.magY);
      mix(static_cast<uint8_t>(g.width));
      mix(static_cast<uint8_t>(g.height));
      for (uint8_t b : g.mask) mix(b);
    }
    EXPECT_EQ(h, c.hash) << std::hex << h;
  }
  con::detail::StopGlyphWarmUp();
}

// The warm-up's list is every character beyond ASCII of the sources and of
// the game data's text, so no screen of the game makes a glyph the first
// time it shows one.
TEST(Glyphs, TheWarmUpHoldsEveryCharacterOfTheSourcesAndTheGameData) {
  const fs::path root = VORLANIS_SOURCE_DIR;
  std::set<std::string> used;
  std::vector<fs::path> files = {root / "data" / "VORLAN-S.txt"};
  for (const auto& e : fs::recursive_directory_iterator(root / "src"))
    if ((e.path().extension() == ".cpp" || e.path().extension() == ".h") && e.path().filename() != "game_characters.cpp")
      files.push_back(e.path());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& c : GlyphTestWideCharacters(text)) used.insert(c);
  }
  const std::set<std::string> listed = GlyphTestWideCharacters(con::detail::kGameCharacters);
  std::string missing, extra;
  for (const std::string& c : used)
    if (!listed.count(c)) missing += c;
  for (const std::string& c : listed)
    if (!used.count(c)) extra += c;
  EXPECT_EQ(missing, "") << "add these to src/console/game_characters.cpp";
  EXPECT_EQ(extra, "") << "no longer used: take these out of src/console/game_characters.cpp";
}

// The font's glyph as the cell shows it: ink in the font's top row stays in
// the cell's top row (the overline), and a glyph wider than its cell (the
// font's sign for the byte 7F) is centred, each side cut alike.
TEST(Glyphs, InkAtTheTopRowStaysAndAWideGlyphIsCentred) {
  con::OpenFont();
  auto rows = [](const con::detail::Glyph& g) {
    std::vector<std::string> out;
    for (int y = 0; y < g.height; ++y) {
      std::string row;
      for (int x = 0; x < g.width; ++x) row += g.mask[static_cast<size_t>(y * g.width + x)] ? '#' : '.';
      out.push_back(row);
    }
    return out;
  };
  const std::vector<std::string> overline = rows(con::detail::GlyphOf(con::Sjis("￣"), 1, 1));
  EXPECT_EQ(overline[0], std::string(16, '#'));
  const std::vector<std::string> del = {
      "........", "########", "........", "#......#", "#......#", ".#....#.", "..#..#..", "..#..#..", "...##...",
      "...##...", "..#..#..", "..#..#..", ".#....#.", "#......#", "#......#", "........", "########", "........",
  };
  EXPECT_EQ(rows(con::detail::GlyphOf("\x7f", 1, 1)), del);
}

// A glyph hanging below the picture (a magnified title near the bottom, say)
// is cut at the picture's last row: its ink ends there and nothing is written
// past the picture. The plane here has one row more, to see that.
TEST(Glyphs, AGlyphBelowThePictureIsCutAtItsLastRow) {
  con::detail::Glyph g;
  g.width = 8;
  g.height = 18;
  g.runs = {{16, 1, 7}, {17, 0, 8}};
  const size_t width = con::kWidth;
  std::vector<uint32_t> plane(width * (con::kHeight + 1), 0);
  con::detail::Stamp(plane.data(), 0, con::kHeight - 17, g, 15);
  std::vector<uint32_t> last(8, 0xFFFFFF);
  last.front() = last.back() = 0;
  const auto row = [&](int y) { return std::vector<uint32_t>(plane.data() + y * width, plane.data() + y * width + 8); };
  EXPECT_EQ(row(con::kHeight - 1), last);
  EXPECT_EQ(std::count(plane.data() + con::kHeight * width, plane.data() + plane.size(), 0u), con::kWidth)
      << "nothing past the picture";
}

}  // namespace
