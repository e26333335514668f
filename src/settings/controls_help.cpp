// HYOJI8: how the party is walked with clicks and keys. The view is split
// into the eight areas that the walk takes as commands.
#include "console/console.h"
#include "runtime/cp932.h"
#include "settings/help_screens.h"
#include "settings/settings_common.h"

namespace game {
namespace {

struct Shape {
  bool box;
  int x1, y1, x2, y2;
};

// The corridor in white: the frame, the far end, wall edges, the diagonals.
constexpr Shape kCorridor[] = {
    {true, 5, 17, 635, 413},      {true, 302, 197, 338, 233},   {false, 32, 21, 32, 409},
    {false, 608, 21, 608, 409},   {false, 284, 179, 284, 251},  {false, 356, 179, 356, 251},
    {false, 248, 143, 248, 287},  {false, 392, 143, 392, 287},  {false, 176, 71, 176, 359},
    {false, 464, 71, 464, 359},   {false, 126, 21, 302, 197},   {false, 126, 409, 302, 233},
    {false, 338, 197, 514, 21},   {false, 338, 233, 514, 409},
};

// The borders of the click areas in cyan.
constexpr Shape kAreas[] = {
    {false, 200, 1, 200, 140},   {false, 200, 290, 200, 431}, {false, 440, 1, 440, 140},
    {false, 440, 290, 440, 431}, {false, 1, 140, 200, 140},   {false, 440, 140, 639, 140},
    {false, 1, 290, 200, 290},   {false, 440, 290, 639, 290}, {false, 200, 140, 440, 290},
    {false, 200, 290, 440, 140},
};

struct Text {
  const char* utf8;
  int x, y;
};

void DrawShapes(const Shape* shapes, int count, int colour) {
  for (int i = 0; i < count; ++i) {
    const Shape& s = shapes[i];
    if (s.box)
      con::Box(s.x1, s.y1, s.x2, s.y2, colour);
    else
      con::Line(s.x1, s.y1, s.x2, s.y2, colour);
  }
}

}  // namespace

void HYOJI8(Game& g) {
  con::Cls();
  DrawShapes(kCorridor, sizeof kCorridor / sizeof kCorridor[0], 15);
  DrawShapes(kAreas, sizeof kAreas / sizeof kAreas[0], 11);
  constexpr Text kLabels[] = {{"直進する", 36, 52},   {"扉を開く", 476, 52},  {"前進する", 256, 72},
                              {"後を向く", 256, 322}, {"左を向く", 78, 197},  {"右を向く", 434, 197},
                              {"休息する", 36, 342},  {"地図表示", 476, 342}};
  for (const Text& t : kLabels) con::DrawText(t.x, t.y, con::Sjis(t.utf8), 11, 2, 2);
  con::DrawText(458, 386, con::Sjis("（MEMORY 呪文使用時）"), 11);
  con::Color(5);
  constexpr Text kHints[] = {{"(Hit 7 or G or T Key)", 2, 6},     {"(Hit 8 or F or ↑ Key)", 29, 8},
                             {"(Hit 5 or 9 or K or P)", 57, 6},   {"(Hit 4 or L or ← Key)", 4, 14},
                             {"(Hit 2 or B or ↓ Key)", 29, 21},   {"(Hit 6 or R or → Key)", 55, 14},
                             {"(Hit 0 or 1 or or C or Z)", 0, 23}, {"(Hit 3 or M or V Key)", 57, 23}};
  for (const Text& t : kHints) settings::PrintAt(t.x, t.y, con::Sjis(t.utf8));
  settings::HelpScreenWait(g, 23);
}

}  // namespace game
