// The message display time: 100 buttons in hundreds ("20 で 1 秒"), the
// button "無限" and the keys 0 to 9. There is no way out without a choice.
#include "settings/message_time.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "game/message_pause.h"
#include "settings/settings_common.h"

namespace game {

const MessageTimeForm kMainMessageTimeForm{8,   23,  30,  140, 639, 431, 222, 36,  426, false,
                                           172, 198, 13,  140, 630, 431, 8,   10};
const MessageTimeForm kFightMessageTimeForm{6,   17,  1, 100, 639, 319, 170, 25, 319, true,
                                            124, 146, 1, 100, 639, 319, 6,   6};

namespace {

// k when n is k x k for a key's k (0 to 8), else -1.
int SquareRoot(int n) {
  for (int k = 0; k <= 8; ++k)
    if (k * k == n) return k;
  return -1;
}

}  // namespace

std::vector<Choice> MessageTimeChoices(const MessageTimeForm& f) {
  // The keys name the squares: "k" sets k x k hundred, as the legend says.
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  std::vector<Choice> choices;
  const int infY = f.top + 5 * f.pitch;  // the sixth row's columns 15 and 16
  // "無限" answers down to the bottom of the click area.
  choices.push_back({.box = {556, infY, 622, infY + 24}, .keys = "9", .value = kMessageTimeUntilKey,
                     .hit = {556, infY, 622, f.clickBottom}});
  for (int n = 0; n <= 99; ++n) {
    const int x = 36 * (n % 17) + 16;
    const int y = f.top + f.pitch * (n / 17);
    // A button answers one pixel inside its sides, and down through the gap
    // below it to the next row (or the bottom of the click area).
    choices.push_back({.box = {x, y, x + 30, y + 24},
                       .keys = SquareRoot(n) >= 0 ? kDigits[SquareRoot(n)] : "",
                       .value = n * 100,
                       .hit = {x + 1, y, x + 29, std::min(y + f.pitch - 1, f.clickBottom)}});
  }
  return choices;
}

namespace {

void DrawMessageTimeScreen(Game& g, const MessageTimeForm& f) {
  for (int row = f.entryRowFirst; row <= f.entryRowLast; ++row) settings::BlankRow(row);
  con::BoxFill(f.entryX1, f.entryY1, f.entryX2, f.entryY2, 0);
  const std::vector<Choice> choices = MessageTimeChoices(f);
  for (int n = 0; n <= 99; ++n) {
    const Choice& c = choices[static_cast<size_t>(n) + 1];
    DrawButton(c);
    con::DrawText(n < 10 ? c.box.x1 + 4 : c.box.x1, c.box.y1 + 3, con::StrSingle(static_cast<float>(n)), 13);
  }
  const Choice& endless = choices.front();
  DrawButton(endless);
  con::DrawText(573, endless.box.y1 + 3, con::Sjis("無限"), 13);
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
  if (t == kMessageTimeUntilKey) {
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
  const std::vector<Choice> choices = MessageTimeChoices(f);
  int value = -1;
  while (value < 0) {
    const std::string key = settings::PollKeyOrClick(g);
    if (keyInput) *keyInput = key;
    if (g.GameState[GameState::MouseClicked] != 0) {
      value = ChoiceOfClick(choices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
    } else {
      if (choice && key != "0" && key != "9") *choice = static_cast<float>(KeyDigit(key));
      value = ChoiceOfKey(choices, key);
    }
  }
  g.GameState[GameState::MessageTime] = static_cast<float>(value);
  con::BoxFill(f.leaveX1, f.leaveY1, f.leaveX2, f.leaveY2, 0);
  for (int row = f.leaveRowFirst; row <= f.leaveRowLast; ++row) settings::BlankRow(row);
}

}  // namespace

void SetMessageTime(Game& g) { RunMessageTime(g, kMainMessageTimeForm, &g.KeyInput, &g.Choice); }

void TCH(Game& g) { RunMessageTime(g, kFightMessageTimeForm, nullptr, nullptr); }

}  // namespace game
