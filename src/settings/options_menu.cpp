// The options menu "どれを変更しますか ?", entered from the pub and the camp.
// Each option asks its question, stores the answer at once and shows the
// menu again; only "0" (or a key that is not a digit) and "0  戻る" leave.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/panels.h"
#include "settings/message_time.h"
#include "settings/options_menu.h"
#include "settings/settings_common.h"
#include "settings/sound_settings.h"
#include "settings/yes_no.h"

namespace game {
namespace {

// Runs the options menu as a loop: draw, wait for a choice, ask that option's question, store the
// answer in the game state, and draw again. Drawing and choosing both depend on MusicOptionShown,
// so option 8 appears and answers under the same condition. The question helpers pass keys through
// g.KeyInput, which the yes/no options read back after AskYesNo. Several settings are stored as
// "off" flags, so a yes is written as 0 for them.
bool MusicOptionShown(const Game& g) { return g.GameState[GameState::MusicState] != 1; }

// Each entry's index equals its value, which the drawing relies on. The music option must stay
// last so that it can be cut off by length.
constexpr Choice kOptions[] = {
    {.box = {560, 296, 621, 426}, .keys = "0", .value = 0},
    {.box = {30, 296, 257, 327}, .keys = "1", .value = 1},
    {.box = {294, 296, 519, 327}, .keys = "2", .value = 2},
    {.box = {30, 329, 257, 360}, .keys = "3", .value = 3},
    {.box = {294, 329, 519, 360}, .keys = "4", .value = 4},
    {.box = {30, 362, 257, 393}, .keys = "5", .value = 5},
    {.box = {294, 362, 519, 393}, .keys = "6", .value = 6},
    {.box = {30, 395, 257, 426}, .keys = "7", .value = 7},
    {.box = {294, 395, 519, 426}, .keys = "8", .value = 8},
};

// Erases the text rows and areas that a question may have left before it draws, since the menu
// comes back after each option.
void DrawOptionsMenu(Game& g) {
  for (int row = 18; row <= 23; ++row) settings::BlankRow(row);
  con::BoxFill(70, 270, 560, 431, 0);
  con::BoxFill(370, 227, 500, 260, 0);
  con::DrawText(232, 270, con::Sjis("どれを変更しますか ?"), 15);
  // The labels run in pairs across the rows, drawn after the row's buttons.
  DrawButton(kOptions[0]);
  con::DrawText(546, 353, con::Sjis("0  戻る"), 13);
  DrawButton(kOptions[1]);
  DrawButton(kOptions[2]);
  con::DrawText(16, 303, con::Sjis("1  メッセージ表示時間　　　　　　2  アイテムを捨てるときの確認"), 13);
  DrawButton(kOptions[3]);
  DrawButton(kOptions[4]);
  con::DrawText(16, 336, con::Sjis("3  呪文や罠の選択　　　　　　　　4  商店での表示"), 13);
  DrawButton(kOptions[5]);
  DrawButton(kOptions[6]);
  con::DrawText(16, 369, con::Sjis("5　迷宮グラフィック表示　　　　　6  モンスターグラフィック表示"), 13);
  DrawButton(kOptions[7]);
  con::DrawText(16, 402, con::Sjis("7　ＭＡＰの記録保存"), 13);
  // Without the music option the last cell of the grid stays empty.
  if (MusicOptionShown(g)) {
    DrawButton(kOptions[8]);
    con::DrawText(280, 402, con::Sjis("8  ＢＧＭファイルの変更"), 13);
  }
}

// A yes/no option: its question, the current state, the chooser; true for "Y".
bool AskOption(Game& g, const char* question, bool shownYes) {
  con::DrawText(184, 300, con::Sjis(question), 15);
  con::DrawText(264, 327, con::Sjis(shownYes ? "(現在はＹＥＳ)" : "(現在はＮＯ)"), 13);
  // AskYesNo leaves its answer in g.KeyInput, and the comparison below reads it there.
  AskYesNo(g);
  return g.KeyInput == "Y";
}

// Shows the current mode, then waits for one of three choices. The keys "1" to "3" store 0 to 2,
// so the stored mode is one less than the key.
void ScreenModeQuestion(Game& g) {
  con::Color(7);
  settings::PrintAt(20, 18, con::Sjis("画面表示モードはどれにしますか ?"));
  con::Color(6);
  con::Locate(56, 18);
  const float mode = g.GameState[GameState::ScreenMode];
  // Any mode other than 0 or 1 is shown under the third name.
  const char* name = mode == 0 ? "重ね合わせ" : mode == 1 ? "パーティ優先" : "迷宮優先";
  con::Print(con::Sjis("(現在は") + con::Sjis(name) + ")");
  // The middle choice answers up to the edges of its neighbours, and the
  // last one everything below it.
  static constexpr Choice kModes[] = {
      {.box = {200, 361, 488, 383}, .label = "1   重ね合わせ表示", .col = 184, .row = 363, .scale = 1, .keys = "1",
       .value = 0},
      {.box = {200, 385, 488, 407}, .label = "2   パーティの状態を優先して表示", .col = 184, .row = 387, .scale = 1,
       .keys = "2", .value = 1, .hit = {200, 384, 488, 408}},
      {.box = {200, 409, 488, 431}, .label = "3   迷宮のグラフィックを優先して表示", .col = 184, .row = 411,
       .scale = 1, .keys = "3", .value = 2, .hit = {200, 409, 488, kOpenEdge}},
  };
  DrawChoices(kModes);
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    const int chosen = g.GameState[GameState::MouseClicked] != 0
                           ? ChoiceOfClick(kModes, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                           : ChoiceOfKey(kModes, g.KeyInput);
    // A miss or an unknown key leaves the mode unchanged and polls again.
    if (chosen < 0) continue;
    con::BoxFill(200, 361, 488, 431, 0);
    g.GameState[GameState::ScreenMode] = static_cast<float>(chosen);
    return;
  }
}

// Sets the last decimal digit of PictureLayout and keeps the digits above it, which belong to the
// same stored number.
void PictureCountQuestion(Game& g) {
  con::BoxFill(84, 300, 584, 431, 0);
  con::Color(7);
  settings::PrintAt(19, 18, con::Sjis("モンスター数の分のグラフィックを表示しますか ?"));
  // Each choice answers beyond its box: the first from y 360 to the
  // second's top, the second everything below it.
  static constexpr Choice kLayouts[] = {
      {.box = {196, 361, 492, 383}, .label = "1   常に１つだけのグラフィックを表示", .col = 184, .row = 363, .scale = 1,
       .keys = "1", .value = 1, .hit = {196, 360, 492, 384}},
      {.box = {196, 385, 492, 407}, .label = "2   モンスターの数だけ分割して表示", .col = 184, .row = 387, .scale = 1,
       .keys = "2", .value = 0, .hit = {196, 385, 492, kOpenEdge}},
  };
  DrawChoices(kLayouts);
  // A reference, so the assignment in the loop writes straight into the party state.
  float& layout = g.PartyState[PartyState::PictureLayout];
  for (;;) {
    g.KeyInput = settings::PollKeyOrClick(g);
    const int digit = g.GameState[GameState::MouseClicked] != 0
                          ? ChoiceOfClick(kLayouts, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                          : ChoiceOfKey(kLayouts, g.KeyInput);
    if (digit < 0) continue;
    // Dividing by 10 and cutting the fraction drops the old last digit: a layout of 21 becomes 20,
    // and the choice adds 0 or 1. Writing the digit alone would lose the tens.
    layout = con::Sng(con::Int(static_cast<con::Ext>(layout) / 10) * 10 + digit);
    return;
  }
}

}  // namespace

// Nine entries are values 0 to 8; eight leave out the music option, so neither its key nor its box
// can match.
ChoiceTable OptionChoices(const Game& g) { return ChoiceTable(kOptions).first(MusicOptionShown(g) ? 9 : 8); }

// The fallback passed to ChoiceOfKey decides what an unmatched key does. "A" gives 0 and leaves
// the menu; "9", or "8" while the music option is hidden, gives -1 and is ignored.
int OptionOfKey(const Game& g, std::string_view key) {
  // A key that is not a digit goes back as "0" does.
  const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  return ChoiceOfKey(OptionChoices(g), key, digit ? -1 : 0);
}

void OptionsMenu(Game& g) {
  for (;;) {
    DrawOptionsMenu(g);
    int option = -1;
    while (option < 0) {
      g.KeyInput = settings::PollKeyOrClick(g);
      // A click that hits no button gives a value below 0 and keeps waiting, unlike a non-digit
      // key, which leaves.
      option = g.GameState[GameState::MouseClicked] != 0
                   ? ChoiceOfClick(OptionChoices(g), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                   : OptionOfKey(g, g.KeyInput);
    }
    if (option == 0) return;
    // Handled before the erasing below, because the sound settings use the whole screen; HYOJI5
    // runs before the menu is drawn again.
    if (option == 8) {
      WAVC(g);
      HYOJI5(g);
      continue;
    }
    // Clears the menu's area so that the question is not drawn over the buttons.
    con::BoxFill(16, 270, 629, 431, 0);
    for (int row = 19; row <= 23; ++row) settings::BlankRow(row);
    switch (option) {
      case 1:
        SetMessageTime(g);
        break;
      case 3:
        g.DefeatedMonsters[DefeatedMonsters::SettingsWord] =
            AskOption(g, "呪文や罠の選択を文字入力しますか ?", TypedChoice(g)) ? 1 : 0;
        break;
      case 4:
        g.SimpleShopList = AskOption(g, "商店での表示を簡略化しますか ?", g.SimpleShopList == 1) ? 1 : 0;
        break;
      case 5:
        ScreenModeQuestion(g);
        break;
      case 6:
        // The flag means pictures off, so the state shown and the answer are both inverted: yes
        // stores 0, no stores 1.
        g.GameState[GameState::MonsterPicturesOff] =
            AskOption(g, "戦闘時にモンスターグラフィックを表示しますか ?",
                      g.GameState[GameState::MonsterPicturesOff] == 0)
                ? 0
                : 1;
        // Asked after either answer, even when the pictures were just turned off.
        PictureCountQuestion(g);
        break;
      case 7:
        // Inverted in the same way: a yes to saving the map clears NoMapSave.
        g.GameState[GameState::NoMapSave] =
            AskOption(g, "踏破した部分のＭＡＰデ－タを保存しますか ?", g.GameState[GameState::NoMapSave] == 0)
                ? 0
                : 1;
        break;
      // Only option 2 arrives here, since 0 and 8 were handled above and the other values have
      // cases.
      default:
        AskOption(g, "アイテムを捨てるときに確認をしますか ?", g.GameState[GameState::ConfirmDiscard] == 0);
        // Despite the name, 0 means that discarding asks for confirmation and 1 that it does not.
        // The key is tested for "N", so the returned value is not used.
        g.GameState[GameState::ConfirmDiscard] = g.KeyInput == "N" ? 1 : 0;
        break;
    }
  }
}

}  // namespace game
