// The mystery shop's short services: gold for experience, trap positions,
// the teleport one floor down, the bonus labyrinth and the lifting of a seal.
#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/random.h"
#include "runtime/val.h"
#include "explore/energy_drain.h"
#include "explore/shop.h"
#include "explore/walk.h"
#include "game/end.h"
#include "game/experience.h"
#include "game/labyrinth_state.h"
#include "game/packed.h"
#include "labyrinth/floor_build.h"
#include "labyrinth/floor_map.h"
#include "labyrinth/flread.h"

namespace game {
namespace {

double FloorPrice(const Game& g, int perFloor) {
  return con::Dbl(static_cast<con::Ext>(g.PartyState[PartyState::Floor]) * perFloor);
}

// The square of the floor's stairs up, searched column by column.
void FindStairsUp(const Game& g, int& x, int& y) {
  for (x = 0; x < 20; ++x)
    for (y = 0; y < 20; ++y)
      if (SquareAt(g, x, y) == SquareCode::StairsUp) return;
  x = y = 0;
}

}  // namespace

std::optional<con::Ext> TypedAmount(const std::string& line) {
  try {
    return con::Int(con::Val(line));
  } catch (const con::RuntimeError& e) {
    if (e.number != con::err::Overflow) throw;
    return std::nullopt;
  }
}

ShopNext GoldForExperience(Game& g) {
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        ShopLabel(204, 154, "金を経験値に１:１で交換します");
        ShopLabel(260, 188, "交換しますか ?", 15);
      },
      // The YES box shows only while there is gold, but YES opens the input anyway.
      [&] { return BuyerGold(g) > 0; }, [] { return true; });
  if (!yes) return std::nullopt;
  const int slot = Buyer(g);
  double& gold = g.MemberValues(slot, MemberValues::Gold);
  for (;;) {
    con::BoxFill(201, 136, 439, 259, 0);
    ShopLabel(236, 154, "いくら交換しますか ?", 15);
    con::Color(6);
    con::Locate(26, 13);
    con::Print("Input 0 -" + con::NumDouble(gold));
    con::Locate(30, 11);
    // Gold and experience stay whole: a fraction typed is cut off.
    const std::optional<con::Ext> typed = TypedAmount(con::LineInput(""));
    if (!typed || *typed < 0 || *typed > gold) continue;
    // Experience stops at its cap, as a victory's does: the gold it has no
    // room for stays with the member.
    double& exp = g.MemberValues(slot, MemberValues::Experience);
    const con::Ext room = static_cast<con::Ext>(kExperienceCap) - exp;
    const double amount = con::Dbl(*typed < room ? *typed : room > 0 ? room : 0);
    Pay(g, amount);
    exp = con::Dbl(static_cast<con::Ext>(exp) + amount);
    if (exp > kExperienceCap) exp = kExperienceCap;
    return std::nullopt;
  }
}

ShopNext TrapReveal(Game& g, WalkState& w) {
  const double price = FloorPrice(g, 50);
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        ShopLabel(204, 154, "この階の罠の位置を表示します");
        con::DrawText(220, 188, PriceText(price), 13);
        ShopLabel(160, 280, "（一度ＳＡＶＥしないと有効になりません）");
      },
      [&] { return price <= BuyerGold(g); });
  if (!yes) return std::nullopt;
  con::BoxFill(200, 135, 440, 260, 0);
  Pay(g, price);
  g.GameState[GameState::TrapRevealFloor] = -g.PartyState[PartyState::Floor];
  ShopChoice(g);
  return CloseEventBox(g, w);
}

ShopNext TeleportDown(Game& g, WalkState& w) {
  const double price = FloorPrice(g, 100);
  // The deepest floor has no floor below it: the service is not offered there.
  const bool below = g.PartyState[PartyState::Floor] < kLastFloor;
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        ShopLabel(204, 154, "１つ下の階へテレポートします");
        ShopLabel(220, 284, "（強制ＳＡＶＥされます）");
        con::DrawText(220, 188, PriceText(price), 13);
      },
      [&] { return below && price <= BuyerGold(g); });
  if (!yes) return std::nullopt;
  con::BoxFill(200, 135, 440, 260, 0);
  const float floor = g.PartyState[PartyState::Floor];
  g.PartyState[PartyState::PreviousFloor] = floor;
  g.PartyState[PartyState::PreviousPosition] = g.PartyState[PartyState::Position];
  g.GameState[GameState::LeftFloor] = floor;
  Pay(g, price);
  DrawShopSeed(g);
  g.GameState[GameState::TeleportBuild] = 1;
  g.PartyState[PartyState::Floor] = floor + 1;
  FLREAD(g);
  g.CurrentFloor = g.PartyState[PartyState::Floor];
  g.GameState[GameState::TeleportBuild] = 0;
  LiftSpellSeal(g);
  int x, y;
  FindStairsUp(g, x, y);
  float& p = g.PartyState[PartyState::Position];
  p = WithSquare(p, x, y);
  g.PartyState[PartyState::PreviousFloor] = g.PartyState[PartyState::Floor];
  g.PartyState[PartyState::PreviousPosition] = p;
  for (int k = 1; k <= PartySize(g); ++k) {
    const int s = RosterSlotAt(g, k);
    g.MemberStats(s, MemberStats::LeftFloor) = g.PartyState[PartyState::Floor];
    g.MemberStats(s, MemberStats::LeftPosition) = p;
  }
  // Paid for and made: a save that cannot be made takes none of it back.
  SaveOnTheWay(g);
  return CloseEventBox(g, w);
}

ShopNext BonusLabyrinthEntry(Game& g, WalkState& w) {
  const double price = FloorPrice(g, 200);
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        ShopLabel(204, 154, "異次元の迷宮に挑戦しますか ?");
        ShopLabel(112, 264, "トラップはほとんど存在しませんが、モンスターは強力です");
        ShopLabel(112, 284, "ＴＥＬＥＰＯＲＴ等の一部の呪文は使用が制限されます");
        ShopLabel(112, 304, "ボーナスダンジョン内ではセーブすることはできません");
        con::DrawText(220, 188, PriceText(price), 13);
      },
      [&] { return price <= BuyerGold(g); });
  if (!yes) return std::nullopt;
  const float floor = g.PartyState[PartyState::Floor];
  g.GameState[GameState::LeftFloor] = floor;
  g.GameState[GameState::BonusFloor] = floor;
  w.BonusReturnPosition = g.PartyState[PartyState::Position];
  Pay(g, price);
  con::Cls();
  FLREAD(g);
  int x, y;
  FindStairsUp(g, x, y);
  const int facing = static_cast<int>(con::Int(static_cast<con::Ext>(con::Rnd()) * 4));
  g.GameState[GameState::BonusPosition] = MakePosition(facing, x, y);
  ShopChoice(g);
  return CloseEventBox(g, w);
}

ShopNext SealCancel(Game& g, WalkState& w) {
  const double price = FloorPrice(g, 10);
  const bool yes = AskWithAnswerRow(
      g,
      [&] {
        ShopLabel(204, 154, "呪文無効化を解除します");
        con::DrawText(220, 188, PriceText(price), 13);
      },
      [&] { return price <= BuyerGold(g); });
  if (!yes) return std::nullopt;
  con::BoxFill(200, 135, 440, 260, 0);
  LiftSpellSeal(g);
  Pay(g, price);
  return CloseEventBox(g, w);
}

}  // namespace game
