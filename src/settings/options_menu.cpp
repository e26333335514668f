// The options menu "どれを変更しますか ?", entered from the pub and the camp.
// Each option asks its question, stores the answer at once and shows the
// menu again; only "0" (or a key that is not a digit) and "0  戻る" leave.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/val.h"
#include "game/panels.h"
#include "settings/message_time.h"
#include "settings/options_menu.h"
#include "settings/settings_common.h"
#include "settings/sound_settings.h"
#include "settings/yes_no.h"

namespace game {
namespace {

bool MusicOptionShown(const Game& g) { return g.GameState[GameState::MusicState] != 1; }

void DrawOptionsMenu(Game& g) {
  for (int row = 18; row <= 23; ++row) settings::BlankRow(row);
  con::BoxFill(70, 270, 560, 431, 0);
  con::BoxFill(370, 227, 500, 260, 0);
  con::DrawText(232, 270, con::Sjis("どれを変更しますか ?"), 15);
  settings::Button(560, 296, 621, 426);
  con::DrawText(546, 353, con::Sjis("0  戻る"), 13);
  settings::Button(30, 296, 257, 327);
  settings::Button(294, 296, 519, 327);
  con::DrawText(16, 303, con::Sjis("1  メッセージ表示時間　　　　　　2  アイテムを捨てるときの確認"), 13);
  settings::Button(30, 329, 257, 360);
  settings::Button(294, 329, 519, 360);
  con::DrawText(16, 336, con::Sjis("3  呪文や罠の選択　　　　　　　　4  商店での表示"), 13);
  settings::Button(30, 362, 257, 393);
  settings::Button(294, 362, 519, 393);
  con::DrawText(16, 369, con::Sjis("5　迷宮グラフィック表示　　　　　6  モンスターグラフィック表示"), 13);
  settings::Button(30, 395, 257, 426);
  con::DrawText(16, 402, con::Sjis("7　ＭＡＰの記録保存"), 13);
  if (MusicOptionShown(g)) {
    settings::Button(294, 395, 519, 426);
    con::DrawText(280, 402, con::Sjis("8  ＢＧＭファイルの変更"), 13);
  }
}

// A yes/no option: its question, the current state, the chooser; true for "Y".
bool AskOption(Game& g, const char* question, bool shownYes) {
  con::DrawText(184, 300, con::Sjis(question), 15);
  con::DrawText(264, 327, con::Sjis(shownYes ? "(現在はＹＥＳ)" : "(現在はＮＯ)"), 13);
  AskYesNo(g);
  return g.KeyInput == "Y";
}

void ScreenModeQuestion(Game& g) {
  con::Color(7);
  settings::PrintAt(20, 18, con::Sjis("画面表示モードはどれにしますか ?"));
  con::Color(6);
  con::Locate(56, 18);
  const float mode = g.GameState[GameState::ScreenMode];
  const char* name = mode == 0 ? "重ね合わせ" : mode == 1 ? "パーティ優先" : "迷宮優先";
  con::Print(con::Sjis("(現在は") + con::Sjis(name) + ")");
  settings::Button(200, 361, 488, 383);
  con::DrawText(184, 363, con::Sjis("1   重ね合わせ表示"), 13);
  settings::Button(200, 385, 488, 407);
  con::DrawText(184, 387, con::Sjis("2   パーティの状態を優先して表示"), 13);
  settings::Button(200, 409, 488, 431);
  con::DrawText(184, 411, con::Sjis("3   迷宮のグラフィックを優先して表示"), 13);
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    int chosen = -1;
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x < 200 || x > 488 || y < 361) continue;
      chosen = y < 384 ? 0 : y > 408 ? 2 : 1;
    } else {
      const int n = con::ValChar(g.KeyInput);
      if (n < 1 || n > 3) continue;
      chosen = n - 1;
    }
    con::BoxFill(200, 361, 488, 431, 0);
    g.GameState[GameState::ScreenMode] = static_cast<float>(chosen);
    return;
  }
}

void PictureCountQuestion(Game& g) {
  con::BoxFill(84, 300, 584, 431, 0);
  con::Color(7);
  settings::PrintAt(19, 18, con::Sjis("モンスター数の分のグラフィックを表示しますか ?"));
  settings::Button(196, 361, 492, 383);
  con::DrawText(184, 363, con::Sjis("1   常に１つだけのグラフィックを表示"), 13);
  settings::Button(196, 385, 492, 407);
  con::DrawText(184, 387, con::Sjis("2   モンスターの数だけ分割して表示"), 13);
  float& layout = g.PartyState[PartyState::PictureLayout];
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    int digit;
    if (g.GameState[GameState::MouseClicked] != 0) {
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x < 196 || x > 492 || y < 360) continue;
      digit = y > 384 ? 0 : 1;
    } else {
      const int n = con::ValChar(g.KeyInput);
      if (n < 1 || n > 2) continue;
      digit = n % 2;
    }
    layout = con::Sng(con::Int(static_cast<con::Ext>(layout) / 10) * 10 + digit);
    return;
  }
}

// The option that a click chooses: 0 back, 1 to 8, -1 none.
int OptionOfClick(const Game& g, float x, float y) {
  if (559 < x && x < 622 && 295 < y && y < 427) return 0;
  const bool left = 29 < x && x < 258, right = 293 < x && x < 520;
  if (295 < y && y < 328) return left ? 1 : right ? 2 : -1;
  if (328 < y && y < 361) return left ? 3 : right ? 4 : -1;
  if (361 < y && y < 394) return left ? 5 : right ? 6 : -1;
  if (394 < y && y < 427) {
    if (left) return 7;
    if (right && MusicOptionShown(g)) return 8;
  }
  return -1;
}

}  // namespace

int OptionOfKey(const Game& g, std::string_view key) {
  if (MusicOptionShown(g) && key == "8") return 8;
  const int n = con::ValChar(key);
  if (n < 0 || n > 7) return -1;
  return n;
}

int OptionOfClickAt(const Game& g, float x, float y) { return OptionOfClick(g, x, y); }

void OptionsMenu(Game& g) {
  for (;;) {
    DrawOptionsMenu(g);
    int option = -1;
    while (option < 0) {
      g.KeyInput = settings::PollKeyOrClick(g);
      option = g.GameState[GameState::MouseClicked] != 0
                   ? OptionOfClick(g, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                   : OptionOfKey(g, g.KeyInput);
    }
    if (option == 0) return;
    if (option == 8) {
      WAVC(g);
      HYOJI5(g);
      continue;
    }
    con::BoxFill(16, 270, 629, 431, 0);
    for (int row = 19; row <= 23; ++row) settings::BlankRow(row);
    switch (option) {
      case 1:
        SetMessageTime(g);
        break;
      case 3:
        g.DefeatedMonsters[DefeatedMonsters::SettingsWord] =
            AskOption(g, "呪文や罠の選択を文字入力しますか ?",
                      g.DefeatedMonsters[DefeatedMonsters::SettingsWord] == 1)
                ? 1
                : 0;
        break;
      case 4:
        g.SimpleShopList = AskOption(g, "商店での表示を簡略化しますか ?", g.SimpleShopList == 1) ? 1 : 0;
        break;
      case 5:
        ScreenModeQuestion(g);
        break;
      case 6:
        g.GameState[GameState::MonsterPicturesOff] =
            AskOption(g, "戦闘時にモンスターグラフィックを表示しますか ?",
                      g.GameState[GameState::MonsterPicturesOff] == 0)
                ? 0
                : 1;
        PictureCountQuestion(g);
        break;
      case 7:
        g.GameState[GameState::NoMapSave] =
            AskOption(g, "踏破した部分のＭＡＰデ－タを保存しますか ?", g.GameState[GameState::NoMapSave] == 0)
                ? 0
                : 1;
        break;
      default:
        AskOption(g, "アイテムを捨てるときに確認をしますか ?", g.GameState[GameState::ConfirmDiscard] == 0);
        g.GameState[GameState::ConfirmDiscard] = g.KeyInput == "N" ? 1 : 0;
        break;
    }
  }
}

}  // namespace game
