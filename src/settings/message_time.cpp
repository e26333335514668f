// The message display time: 100 buttons in hundreds ("20 で 1 秒"), the
// button "無限" and the keys 0 to 9. There is no way out without a choice.
#include "settings/message_time.h"

#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/val.h"
#include "settings/settings_common.h"

namespace game {

const MessageTimeForm kMainMessageTimeForm{8,   23,  30,  140, 639, 431, 222, 36,  426, false,
                                           172, 198, 13,  140, 630, 431, 8,   10};
const MessageTimeForm kFightMessageTimeForm{6,   17,  1, 100, 639, 319, 170, 25, 319, true,
                                            124, 146, 1, 100, 639, 319, 6,   6};

float MessageTimeOfKey(std::string_view key) {
  if (key == "0") return 0;
  if (key == "9") return 10000;
  const int k = con::ValChar(key);
  if (k >= 1 && k <= 8) return static_cast<float>(k * k * 100);
  return -1;
}

float MessageTimeOfClick(const MessageTimeForm& form, int x, int y) {
  if (x < 16 || x > 622 || y < form.top || y > form.clickBottom) return -1;
  if (x > 555 && y > form.top + 5 * form.pitch - 1) return 10000;
  const int row = static_cast<int>(con::Int(static_cast<con::Ext>(y - form.top) / form.pitch));
  for (int c = 0; c <= 16; ++c) {
    if (36 * c + 16 < x && x < 36 * c + 46) return static_cast<float>((17 * row + c) * 100);
  }
  return -1;
}

namespace {

void DrawMessageTimeScreen(Game& g, const MessageTimeForm& f) {
  for (int row = f.entryRowFirst; row <= f.entryRowLast; ++row) settings::BlankRow(row);
  con::BoxFill(f.entryX1, f.entryY1, f.entryX2, f.entryY2, 0);
  for (int n = 0; n <= 99; ++n) {
    const int x = 36 * (n % 17) + 16;
    const int y = f.top + f.pitch * (n / 17);
    settings::Button(x, y, x + 30, y + 24);
    con::DrawText(n < 10 ? x + 4 : x, y + 3, con::StrSingle(static_cast<float>(n)), 13);
  }
  const int infY = f.top + 5 * f.pitch;  // the sixth row's columns 15 and 16
  settings::Button(556, infY, 622, infY + 24);
  con::DrawText(573, infY + 3, con::Sjis("無限"), 13);
  const std::string question = con::Sjis("メッセージ表示時間はいくらにしますか ?");
  if (f.fightForm) {
    con::DrawText(96, 100, question, 15);
    con::Color(6);
    con::Locate(66, 6);
  } else {
    con::Color(7);
    settings::PrintAt(12, 8, question);
    con::Color(6);
    con::Locate(56, 8);
  }
  const float t = g.GameState[GameState::MessageTime];
  if (t == 10000) {
    con::Print(con::Sjis("(現在 無限)"));
  } else {
    con::Print(con::Sjis("(現在 "));
    con::Print(con::NumExpr(con::Int(static_cast<con::Ext>(t) / 100)));
    con::Print(")");
  }
  con::DrawText(128, f.noteY, con::Sjis("20 で 1 秒  （「無限」では Click するまで停止）"), 13);
  con::DrawText(32, f.legendY,
                con::Sjis("[ キーボード    0 - 0   1 - 1   2 - 4 ････ 7 - 49   8 - 64   9 - 無限 ]"), 13);
}

// Draws the form, waits for a value and stores it; `keyInput` and `choice`
// receive the keys as the main routine's variables do (null for the fight).
void RunMessageTime(Game& g, const MessageTimeForm& f, std::string* keyInput, float* choice) {
  DrawMessageTimeScreen(g, f);
  float value = -1;
  while (value < 0) {
    const std::string key = settings::PollKeyOrClick(g);
    if (keyInput) *keyInput = key;
    if (g.GameState[GameState::MouseClicked] != 0) {
      value = MessageTimeOfClick(f, con::CInt(g.GameState[GameState::MouseX]),
                                 con::CInt(g.GameState[GameState::MouseY]));
    } else {
      if (choice && key != "0" && key != "9") *choice = static_cast<float>(con::ValChar(key));
      value = MessageTimeOfKey(key);
    }
  }
  g.GameState[GameState::MessageTime] = value;
  con::BoxFill(f.leaveX1, f.leaveY1, f.leaveX2, f.leaveY2, 0);
  for (int row = f.leaveRowFirst; row <= f.leaveRowLast; ++row) settings::BlankRow(row);
}

}  // namespace

void SetMessageTime(Game& g) { RunMessageTime(g, kMainMessageTimeForm, &g.KeyInput, &g.Choice); }

void TCH(Game& g) { RunMessageTime(g, kFightMessageTimeForm, nullptr, nullptr); }

}  // namespace game
