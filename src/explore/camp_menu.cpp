/*
 * Runs the camp as a loop: draw the whole screen, wait for one valid item, carry it out, then draw
 * again or leave. The button table serves both drawing and answering, so what is shown and what
 * responds stay in step. Screens called from the loop need not restore anything, because the next
 * pass redraws it all and restarts the music. The loop ends by returning where the game goes next,
 * with the scene music closed on the paths that return from here directly.
 */
#include "explore/camp_menu.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/val.h"
#include "game/mouse.h"
#include "game/panels.h"
#include "game/party.h"
#include "game/party_combat.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "magic/spells.h"
#include "settings/adventure_record.h"
#include "settings/help_screens.h"
#include "settings/options_menu.h"
#include "sheet/chara.h"

namespace game {
namespace {

// Colour 5 marks an item as dimmed and 13 is the normal colour; dimming changes only the text, so
// refusing the item is left to the code that handles it.
void Label(int x, int y, const char* utf8, bool dim = false) { con::DrawText(x, y, con::Sjis(utf8), dim ? 5 : 13); }

void BlankRows(int from, int to) {
  for (int row = from; row <= to; ++row) {
    Blanks(0, row, 79);
  }
}

// Zeroes the count for the first `rows` party rows, starting at row 0.
void ClearDrainedLevels(Game& g, int rows) {
  for (int r = 0; r < rows; ++r) g.PartyCombat(r, PartyCombat::DrainedLevels) = 0;
}

// Waits for a key or a click that names an item; the generator turns at
// every poll, so time spent in the camp changes what comes next.
int ReadCampChoice(Game& g) {
  for (;;) {
    const std::string key = PollKeyOrClick(g, true);
    int choice;
    if (g.GameState[GameState::MouseClicked] == 0) {
      // Only a key press is stored in KeyInput; a click leaves the earlier value there.
      g.KeyInput = key;
      choice = ChoiceOfKey(CampChoices(), key, kCampIgnored);
    } else {
      choice = ChoiceOfClick(CampChoices(), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY], kCampIgnored);
    }
    if (choice == kCampIgnored) continue;
    // Disbanding is refused here while the party is on a bonus floor, matching the dimmed label;
    // the other dimmed items are still returned and come to nothing later.
    if (choice == 3 && g.GameState[GameState::BonusFloor] > 0) continue;
    return choice;
  }
}

}  // namespace

namespace {

constexpr Choice kCampChoices[] = {
    // Item 0 answers from x 8, where its label's "0" starts left of its box.
    {.box = {18, 256, 187, 287}, .keys = "0Pp", .value = 0, .hit = {8, 256, 187, 287}},
    {.box = {242, 256, 403, 287}, .keys = "1Ll", .value = 1},
    {.box = {458, 256, 611, 287}, .keys = "2Rr", .value = 2},
    {.box = {18, 292, 187, 323}, .keys = "3Dd", .value = 3},
    {.box = {242, 292, 403, 323}, .keys = "4Ff", .value = 4},
    {.box = {458, 292, 611, 323}, .keys = "5Jj", .value = 5},
    {.box = {18, 328, 403, 359}, .keys = "6Ss", .value = 6},
    {.box = {458, 328, 611, 359}, .keys = "7Tt", .value = 7},
    {.box = {18, 364, 187, 395}, .keys = "8Cc", .value = 8},
    {.box = {242, 364, 403, 395}, .keys = "9Vv", .value = 9},
    {.box = {458, 364, 611, 395}, .keys = "AaMm", .value = kCampHelp},
    // Item 10 is an outline in dark blue, no button.
    {.box = {20, 403, 401, 428}, .keys = "#", .value = 10},
    // The second way back to the walk, under the help button.
    {.box = {458, 400, 611, 431}, .value = 0},
};
// This refers to the table entry itself, since DrawCampScreen recognises it by address. The index
// counts rows, not item values: row 11 holds item 10, so a row inserted above it means changing
// this number.
const Choice& kQuitOutline = kCampChoices[11];

}  // namespace

ChoiceTable CampChoices() { return kCampChoices; }

// In the bonus labyrinth the item only leads back to the normal one, in
// Expert mode too, and its label says so.
std::string CampItem6Label(const Game& g) {
  if (g.GameState[GameState::BonusFloor] != 0)
    return con::Sjis("6 ボーナスダンジョンから通常の迷宮に戻る          (S)");
  if (g.GameState[GameState::ExpertMode] == 1)
    return con::Sjis("6 ＧＩＶＥ　ＵＰ（ＳＡＶＥしないで終了）          (S)");
  return con::Sjis("6 現在の状態をＳＡＶＥしゲームを終了する          (S)");
}

void DrawCampScreen(Game& g) {
  con::Cls();
  con::Color(6);
  // A ScreenMode above 2 falls back to 0 before the panel is drawn.
  if (g.GameState[GameState::ScreenMode] > 2) g.GameState[GameState::ScreenMode] = 0;
  PlaySceneMusic(g, "CAMP");
  // All six rows are cleared, whatever the party's size, each time the camp is drawn.
  ClearDrainedLevels(g, 6);
  HYOJI5(g);
  con::DrawText(80, 227, con::Sjis("パーティーは休息しています"), 11);
  con::DrawText(370, 227, con::Sjis("何をしますか ?"), 15);

  const int n = PartySize(g);
  // The loop variable must stay a reference, because a copy would have another address and the
  // outline would be drawn as a button too.
  for (const Choice& c : kCampChoices)
    if (&c != &kQuitOutline) DrawButton(c);
  Label(8, 264, "0 行動を再開する       (P)  1 キャラクターを見る  (L)");
  Label(448, 264, "2 順番を変える       (R)", n == 1);
  Label(8, 300, "3 パーティを解散する   (D)", g.GameState[GameState::BonusFloor] > 0);
  Label(232, 300, "4 キャラクターを探す  (F)", n > 5);
  Label(448, 300, "5 呪文の効果を見る   (J)");
  con::DrawText(8, 336, CampItem6Label(g), 13);
  Label(448, 336, "7 罠の効果を見る     (T)");
  Label(8, 372, "8 設定を変更する       (C)");
  Label(232, 372, "9 冒険の記録を見る    (V)");
  Label(448, 372, "A 移動時のClick位置  (M)");
  const Rect& q = kQuitOutline.box;
  con::Box(q.x1, q.y1, q.x2, q.y2, 1);
  con::DrawText(8, 408,
                con::Sjis(g.GameState[GameState::BonusFloor] != 0 ? "# ボーナスダンジョンから通常の迷宮に戻る"
                                                                : "# ＳＡＶＥしないでゲームを終了する"),
                1);
  Label(448, 408, "0 行動を再開する     (P)");
}

Where CampMenu(Game& g, WalkState& w) {
  for (;;) {
    DrawCampScreen(g);
    int choice = ReadCampChoice(g);
    g.Choice = static_cast<float>(choice);
    if (choice == kCampHelp) {
      HYOJI8(g);
      continue;
    }
    // Wipes the button area, from the labels' left edge at x 8 to the lowest button's bottom at y
    // 431, while the party panel above stays. Help skips this and goes straight to a full redraw.
    con::BoxFill(8, 255, 638, 431, 0);
    if (choice == 0) {
      con::Cls();
      CloseSceneMusic(g);
      return Where::ResumeAfterCamp;
    }
    // In Expert mode item 6 becomes item 10, so pressing "6" asks about quitting without saving.
    // On a bonus floor LeaveLabyrinth treats both alike and leads back to the normal labyrinth.
    if (g.GameState[GameState::ExpertMode] == 1 && choice == 6) choice = 10;
    g.Choice = static_cast<float>(choice);
    if (choice >= 3) {
      BlankRows(14, 23);
      switch (choice) {
        // Inside this switch `continue` goes on with the outer loop, so each screen returns to a
        // freshly drawn camp.
        case 5: SPELL(g); continue;
        case 7: HYOJI9(g); continue;
        case 8: OptionsMenu(g); continue;
        case 9: AdventureRecordScreen(g); continue;
        case 4: FindLeftCharacters(g); continue;
        // Only items 3, 6 and 10 get here. An empty result means a no, a save given up or the way
        // back from the bonus labyrinth, and the camp goes on.
        default: {
          if (const auto to = LeaveLabyrinth(g, w, choice)) return *to;
          continue;
        }
      }
    }
    const int n = PartySize(g);
    con::Color(7);
    // Numbers the members on every second text row for items 1 and 2: member 1 on row 0, member 2
    // on row 2, member 6 on row 10.
    for (int p = 1; p <= n; ++p) {
      con::Locate(0, 2 * p - 2);
      con::Print(std::to_string(p));
    }
    con::Color(6);
    if (choice == 2) {
      // A lone member has no order to change, so the camp is simply drawn again.
      if (n > 1) ReorderParty(g);
      continue;
    }
    BlankRows(15, 20);
    g.GameState[GameState::MouseY] = 0;
    CHARA(g);
    // The floor is read again from the party's state after CHARA, and the test for 0 below depends
    // on this fresh value.
    g.CurrentFloor = g.PartyState[PartyState::Floor];
    // A ChooserExtra of 2 after CHARA sends the party straight back to the walk, and is tested
    // before the floor, so it wins over the return to town. The drained levels are cleared here
    // because no further camp redraw will do it.
    if (g.GameState[GameState::ChooserExtra] == 2) {
      g.GameState[GameState::ChooserExtra] = 0;
      ClearDrainedLevels(g, PartySize(g));
      con::Cls();
      CloseSceneMusic(g);
      return Where::ResumeAfterCamp;
    }
    g.GameState[GameState::ChooserExtra] = 0;
    if (g.CurrentFloor == 0) {
      CloseSceneMusic(g);
      return Where::Town;
    }
  }
}

}  // namespace game
