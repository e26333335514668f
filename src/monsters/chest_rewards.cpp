/*
 * Turns one chest prize at a time into a message and an item in the receiver's bag, then pays the
 * gold. The caller must fill ChestPrize, ChestItem, ChestReceiver and ChestItemSlot in FightState
 * before each award, because nothing is checked again here. The gold steps hand the pot on through
 * f.ChestPot and finish by clearing the screen area.
 */
#include "monsters/chest_rewards.h"

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "game/items.h"
#include "game/member_caps.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "game/rare_items.h"

namespace game {

using con::Ext;

namespace {

void BlankAwardRows() {
  Blanks(19, 9, 50);
  Blanks(19, 11, 50);
}

int Floor(const Game& g) { return con::CInt(g.PartyState[PartyState::Floor]); }

}  // namespace

void ChestItemAward(Game& g, FightState& f) {
  const int receiver = con::CInt(f.ChestReceiver);
  const int slot = RosterSlotAt(g, receiver);
  const int k = con::CInt(f.ChestItemSlot);
  const std::string& name = g.MemberNames[slot];
  const Ext floor = g.PartyState[PartyState::Floor];
  BlankAwardRows();

  // Both draws are made on every award.
  const Ext d1 = con::Rnd();
  const Ext d2 = con::Rnd();
  // Only the third prize (counted from 0) below floor 2000 can be special. At floor 6000 the first
  // draw passes 5% of the time and the second 6% (600 in 10000), so about 0.3% together;
  // f.ChestItem is then dropped.
  const bool special = f.ChestPrize == 2 && floor > 2000 && d1 * 200 < 10 && d2 * 10000 < floor / 60 + 500;
  if (!special) {
    // The added 10000 has INAME give the unidentified name, the same offset ChestUseItem adds when
    // listing.
    g.GameState[GameState::ItemNumber] = con::Sng(Ext(f.ChestItem) + 10000);
    INAME(g);
    PrintAt(28, 9, name + con::Sjis("は"));
    PrintAt(26, 11, g.NameSlots[0] + con::Sjis(" を手にいれた"));
    TMWAIT(g);
    BlankAwardRows();
    SetNewItem(g, slot, k, f.ChestItem, false);
    return;
  }

  PrintAt(28, 9, name + con::Sjis("は"));
  if (Ext(con::Rnd()) * 100 < 15) {
    SetNewItem(g, slot, k, MysticRod, true);
    PrintAt(26, 11, con::Sjis("MYSTIC ROD を手にいれた"));
    ForcedWait(g);
    BlankAwardRows();
    return;
  }

  PrintAt(26, 11, con::Sjis("MIRACLE STONE を手にいれた"));
  ForcedWait(g);
  BlankAwardRows();
  const int c = DrawStoneColour(0);
  const Ext luck = StatOf(g.MemberStats(slot, MemberStats::StatColumn(Stat::Luck)));
  // The chance that the stone stays whole: floor 3000 and luck 20 give 550 in 10000, or 5.5%.
  if (Ext(con::Rnd()) * 10000 < floor / 20 + 300 + 5 * luck) {
    SetNewItem(g, slot, k, static_cast<float>(FirstStone + c), false);
    return;
  }
  con::BoxFill(0, 0, 639, 431, StoneFlashColour(c));
  con::BoxFill(147, 186, 518, 228, 0);
  PrintAt(22, 11, StoneBurstText(c));
  BurstStone(g, receiver, c);
  SetNewItem(g, slot, k, 0, true);  // the stone's remains: a broken item
  ForcedWait(g);
  con::Cls();
}

void ChestGoldReward(Game& g, FightState& f) {
  const Ext floor = Floor(g);
  // Level 10 on floor 50 starts at 20 + 10 + 24 = 54. Each further doubling has one chance in ten,
  // and the cap of floor + 60 comes last, so two doublings give 110, not 216.
  Ext pot = Ext(g.GroupLevel[0]) * 2 + con::Int(floor / 5) + 24;
  while (Ext(con::Rnd()) * 10 > 9) pot *= 2;
  if (pot > floor + 60) pot = floor + 60;
  f.ChestPot = con::Sng(pot);
  ChestGoldShare(g, f);
}

void ChestGoldShare(Game& g, FightState& f) {
  float share = con::Sng(con::Int(con::Div(f.ChestPot, f.FightActiveMembers)));
  // A share below 6 is replaced by a random 2 to 5, and only then is a number drawn.
  if (share < 6) share = con::Sng(con::Int(Ext(con::Rnd()) * 4 + 2));
  // Overrides the pot altogether: floor 40 pays 1200 to each member.
  if (g.GameState[GameState::GuardianFight] == 1) share = con::Sng(Ext(Floor(g)) * 30);
  for (int row = 0; row <= 16; ++row) Blanks(0, row, 70);
  PrintAt(28, 9, con::Sjis("パーティーのメンバーは"));
  PrintAt(26, 11, con::Sjis("それぞれ ") + con::NumSingle(share) + con::Sjis(" の金を手にいれた"));
  TMWAIT(g);
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    AddGold(g, RosterSlotAt(g, p), share);
  }
  ChestEnd(g, f);
}

void ChestEnd(Game& g, FightState&) {
  for (int row = 0; row <= 12; ++row) Blanks(4, row, 75);
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) Blanks(10, 17 + p, 1);
  con::BoxFill(232, 97, 639, 310, 0);
  CloseSceneMusic(g);
}

}  // namespace game
