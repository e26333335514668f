/*
 * Kills and gold are added to as con::Ext, rounded back to the stored double and cut to their cap,
 * so a full count just stays there.
 */
#include "game/member_caps.h"

namespace game {

void CountKill(Game& g, int slot) {
  double& kills = g.MemberValues(slot, MemberValues::Kills);
  kills = con::Dbl(static_cast<con::Ext>(kills) + 1);
  HoldKillsAtCap(g, slot);
}

void HoldKillsAtCap(Game& g, int slot) {
  double& kills = g.MemberValues(slot, MemberValues::Kills);
  if (kills > kKillCap) kills = kKillCap;
}

void AddGold(Game& g, int slot, con::Ext amount) {
  double& gold = g.MemberValues(slot, MemberValues::Gold);
  gold = con::Dbl(static_cast<con::Ext>(gold) + amount);
  if (gold > kGoldCap) gold = kGoldCap;
}

}  // namespace game
