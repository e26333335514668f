#include "explore/labyrinth_bottom.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "explore/view_refresh.h"
#include "game/choices.h"
#include "game/end.h"
#include "game/file_retry.h"
#include "game/labyrinth_state.h"
#include "game/mouse.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

using con::Ext;

float& FlagElement(Game& g) { return GlobalCell(g, GlobalRow::Afflictions); }

// A no: the party walks on from the bottom square, no encounter rolled.
Where BackToWalk(Game& g, WalkState& w) {
  RedrawView(g, w);
  return Where::ReadCommand;
}

constexpr RetryOffer kRenewalOffer = {
    {"Ｎ を押すか この行をクリックすると 更新しないで戻ります", "（VOR95-U.DAT は前のままです 迷宮は更新されません）"},
    "迷宮を更新しないで戻ります（ゲームはそのまま続けられます）"};

// The group's seen squares written, then the next labyrinth.
void Renew(Game& g) {
  g.GameState[GameState::LeftFloor] = g.PartyState[PartyState::Floor];
  MWRIT(g);
  RenewRoster(g);
}

}  // namespace

void SetBottomFlag(Game& g, int flag) {
  float& e = FlagElement(g);
  e = con::Sng(con::Int(static_cast<Ext>(e) / 10) * 10 + flag);
}

void RenewRoster(Game& g) {
  for (int s = 0; s < 20; ++s) {
    for (int c = 2; c <= 83; ++c) g.MemberStats(s, c) = 0;
    for (int c = 6; c <= 13; ++c) g.MemberStats(s, c) = 15;
    g.MemberValues(s, MemberValues::Level) = 1;
    g.MemberValues(s, MemberValues::HP) = 10;
    g.MemberValues(s, MemberValues::MaxHP) = 10;
    g.MemberValues(s, MemberValues::Experience) = 10000;
    g.MemberValues(s, MemberValues::Gold) = 1000;
    g.MemberValues(s, MemberValues::Kills) = 0;
  }
  g.GameValues[GameValues::AdventureCount] = 0;
  SetBottomFlag(g, 0);
  for (int i = 0; i < 2000; ++i) g.DefeatedMonsters[i] = 0;
  for (int i = 4; i < 2000; ++i) g.ShopStock[i] = 25555;
  g.ShopStock[0] = -30000;
  g.ShopStock[1] = -29450;
  g.ShopStock[2] = 23443;
  g.ShopStock[3] = 25055;
  g.ShopStock[123] = 25055;
  // The party goes back to town, as by any other road: nothing of this
  // labyrinth stays with it, and only the fit stay in the party. The trap
  // positions bought in it are forgotten in the stored row as well, which the
  // save keeps as it is and the next start reads back.
  ClearLabyrinthState(g);
  g.GameState[GameState::TrapRevealFloor] = 0;
  GlobalCell(g, GlobalRow::TrapRevealFloor) = 0;
  KeepFitMembers(g);
  for (int e = PartyState::PreviousFloor; e <= PartyState::DeepestFloorCheck; ++e) g.PartyState[e] = 0;
  float& number = GlobalCell(g, GlobalRow::LabyrinthNumber);
  number = con::Sng(static_cast<Ext>(number) + 1);
  DrawShopSeed(g);
}

Where BottomOfLabyrinth(Game& g, WalkState& w) {
  con::BoxFill(1, 1, 639, 431, 0);
  SetBottomFlag(g, 1);
  Blanks(10, 1, 60);
  CloseSceneMusic(g);
  con::Color(7);
  PrintAt(19, 4, con::Sjis("Ｃ Ｏ Ｎ Ｇ Ｒ Ａ Ｔ Ｕ Ｌ Ａ Ｔ Ｉ Ｏ Ｎ"));
  con::Color(6);
  const Ext number = static_cast<Ext>(GlobalCell(g, GlobalRow::LabyrinthNumber)) + 1;
  PrintAt(21, 7, con::Sjis("あなたは第") + con::NumExpr(number) + con::Sjis("の迷宮の最深部に到達した"));
  PrintAt(23, 9, con::Sjis("もういちど別の迷宮に挑戦しますか ?"));
  DrawLargeYesNo({210});
  if (!AskLargeYesNo(g, {210})) return BackToWalk(g, w);

  // The second question: keys typed ahead cannot answer it.
  con::ClearKeys();
  con::BoxFill(180, 210, 450, 266, 0);
  for (int row = 4; row <= 14; ++row) Blanks(9, row, 66);
  con::Color(7);
  PrintAt(25, 5, con::Sjis("本当に更新してよろしいですか ?"));
  con::Color(6);
  PrintAt(23, 8, con::Sjis("更新を選択するとパーティは地上にもどり"));
  PrintAt(21, 10, con::Sjis("経験値やアイテム等はほぼ初期状態になります"));
  DrawLargeYesNo({270});
  if (!AskLargeYesNo(g, {270})) return BackToWalk(g, w);
  // The answer's buttons go: the files' messages may come next.
  con::BoxFill(180, 270, 450, 326, 0);

  // The renewal stands only once it is saved: otherwise the party is back
  // on the bottom square as it was, and may ask again.
  if (const auto to = SaveAndEnd(g, Renew, kRenewalOffer)) return *to;
  return BackToWalk(g, w);
}

}  // namespace game
