// HYOJI7: the rest of the labyrinth entrance screen under the caller's
// heading: the walking keys, the click diagram of the view, the message time
// button and the start button (Normal and Expert from floor 21 on). It only
// draws; the caller reads the answer.
#include "console/console.h"
#include "runtime/cp932.h"
#include "settings/help_screens.h"
#include "settings/settings_common.h"

namespace game {
namespace {

// Draws the keys, the click diagram and the buttons of the entrance screen, and supplies the
// matching choice table for the caller that reads the answer. The diagram comes from constant
// tables, while the buttons and the answers share kEntranceChoices. HYOJI7 and EntranceChoices
// both ask ExpertOffered, so the third button is drawn under the same condition that lets it be
// chosen.
struct DiagramShape {
  bool box;
  int x1, y1, x2, y2, colour;
};

// The frame, the cyan zones and the white corridor, in drawing order.
constexpr DiagramShape kDiagram[] = {
    {true, 499, 306, 629, 399, 15},  {true, 500, 307, 628, 398, 11},  {false, 540, 307, 540, 338, 11},
    {false, 540, 368, 540, 398, 11}, {false, 588, 307, 588, 338, 11}, {false, 588, 368, 588, 398, 11},
    {false, 500, 338, 540, 338, 11}, {false, 588, 338, 628, 338, 11}, {false, 500, 368, 540, 368, 11},
    {false, 588, 368, 628, 368, 11}, {false, 540, 338, 588, 368, 11}, {false, 540, 368, 588, 338, 11},
    {true, 503, 312, 625, 393, 15},  {true, 559, 349, 567, 356, 15},  {false, 508, 314, 508, 391, 15},
    {false, 620, 314, 620, 391, 15}, {false, 524, 314, 559, 349, 15}, {false, 524, 391, 559, 356, 15},
    {false, 567, 349, 602, 314, 15}, {false, 567, 356, 602, 391, 15}, {false, 534, 324, 534, 381, 15},
    {false, 592, 324, 592, 381, 15}, {false, 549, 339, 549, 366, 15}, {false, 577, 339, 577, 366, 15},
    {false, 556, 346, 556, 359, 15}, {false, 570, 346, 570, 359, 15},
};

struct Letter {
  const char* text;
  int x, y;
};
constexpr Letter kZoneLetters[] = {{"G", 512, 315}, {"L", 512, 343}, {"Z", 512, 373}, {"F", 556, 315},
                                   {"B", 556, 373}, {"P", 600, 315}, {"R", 600, 343}, {"M", 600, 373}};

// The order matters: Expert must stay last, because EntranceChoices drops it by taking the first
// two entries, and HYOJI7 draws the buttons by index.
constexpr Choice kEntranceChoices[] = {
    {.box = {66, 212, 178, 238}, .keys = "1Cc", .value = 1},
    {.box = {248, 200, 396, 250}, .keys = "0Pp", .value = 2},
    {.box = {472, 204, 584, 246}, .keys = "9Ee", .value = 3},
};

// The test is strict: a deepest floor of 20 gives false, 21 gives true.
bool ExpertOffered(const Game& g) { return g.PartyState[PartyState::DeepestFloor] > 20; }

}  // namespace

// With two entries the "9" and "E" keys and the Expert box are not in the table, so they cannot
// give the value 3.
ChoiceTable EntranceChoices(const Game& g) { return ChoiceTable(kEntranceChoices).first(ExpertOffered(g) ? 3 : 2); }

// Nothing is cleared here, so the heading that is already on the screen survives.
void HYOJI7(Game& g) {
  con::Color(4);
  settings::PrintAt(19, 15, con::Sjis("移動中に使用する Ｋｅｙ"));
  settings::PrintAt(65, 15, con::Sjis("MOUSE使用時の"));
  settings::PrintAt(63, 16, con::Sjis("画面上Click位置"));
  con::Color(6);
  settings::PrintAt(1, 17, con::Sjis("７･Ｇ･／　直進する　 ８･Ｆ･↑  前進する　 ９･Ｐ･＊  扉を開く"));
  settings::PrintAt(1, 19, con::Sjis("４･Ｌ･←　左を向く　 ２･Ｂ･↓　後を向く   ６･Ｒ･→　右を向く"));
  settings::PrintAt(1, 21, con::Sjis("１･Ｚ･＝　休息する   ３･Ｍ　地図を見る（呪文使用時のみ）"));
  settings::PrintAt(7, 23, con::Sjis("（ ５･Ｙ･＋  Ｙｅｓ　　０･Ｎ･－　Ｎｏ ）"));
  // Array order is drawing order: where lines cross, the white corridor shapes land over the cyan
  // zones.
  for (const DiagramShape& s : kDiagram) {
    if (s.box)
      con::Box(s.x1, s.y1, s.x2, s.y2, s.colour);
    else
      con::Line(s.x1, s.y1, s.x2, s.y2, s.colour);
  }
  for (const Letter& l : kZoneLetters) con::DrawText(l.x, l.y, l.text, 11, 2, 1);

  DrawButton(kEntranceChoices[0]);
  con::DrawText(50, 216, con::Sjis("1  表示時間変更  (C)"), 13);
  DrawButton(kEntranceChoices[1]);
  // Without Expert the start button takes a one-line label and the drawing ends here, before the
  // third button and its notes.
  if (!ExpertOffered(g)) {
    con::DrawText(232, 216, con::Sjis("0    ＰＬＡＹ開始    (P)"), 13);
    return;
  }
  // The gap between "0" and "(P)" leaves room for the two label lines drawn next, at y 208 and
  // 224.
  con::DrawText(232, 216, "0                    (P)", 13);
  con::DrawText(272, 208, con::Sjis("ＰＬＡＹ開始"), 13);
  con::DrawText(278, 224, "Normal Mode", 13);
  DrawButton(kEntranceChoices[2]);
  con::DrawText(456, 216, "9                (E)", 13);
  con::DrawText(480, 208, con::Sjis("ＰＬＡＹ開始"), 13);
  con::DrawText(486, 224, "Expert Mode", 13);
  con::DrawText(428, 120, con::Sjis("Ｅｘｐｅｒｔ Ｍｏｄｅ は"), 7);
  con::DrawText(412, 140, con::Sjis("迷宮内ではＳＡＶＥできません"), 7);
  con::DrawText(412, 160, con::Sjis("移動呪文は階段位置でのみ作動"), 7);
  con::DrawText(412, 180, con::Sjis("比較的強力なモンスターが出現"), 7);
}

}  // namespace game
