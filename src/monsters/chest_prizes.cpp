// The items of an opened chest: up to three rolls, each with its chance, a
// ceiling from the monsters' level and the floor, and the first able member
// with room to take it; then the gold.
#include "console/console.h"
#include "runtime/random.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/save_file.h"
#include "monsters/chest.h"
#include "monsters/chest_rewards.h"
#include "monsters/chest_screen.h"

namespace game {

using con::Ext;
using namespace chest;

namespace {

Ext FloorOf(const Game& g) { return g.PartyState[PartyState::Floor]; }

// Whether roll r is granted; every test draws its number in turn.
bool RollGranted(const Game& g, int r) {
  const Ext floor = FloorOf(g);
  const Ext d0 = con::Rnd();
  if ((r == 0) & (d0 * 100 > 90)) return false;
  const Ext d1 = con::Rnd();
  if ((r == 1) & ((d1 * 100 > 60) | (floor < 10))) return false;
  const Ext d2 = con::Rnd();
  if ((r == 2) & ((d2 * 100 > 30) | (floor < 100))) return false;
  return true;
}

// The first able member, in marching order, with a free item slot: its
// position and slot; false when nobody has room.
bool FindReceiver(const Game& g, int& position, int& itemSlot) {
  for (int p = 1; p <= PartySize(g); ++p) {
    if (!AbleAt(g, p)) continue;
    const int k = FirstFreeItemSlot(g, RosterSlotAt(g, p));
    if (k == 0) continue;
    position = p;
    itemSlot = k;
    return true;
  }
  return false;
}

// Hands the item to its receiver; false when nobody can take it.
bool HandOver(Game& g, FightState& f, float item) {
  int p = 0, k = 0;
  if (!FindReceiver(g, p, k)) return false;
  f.ChestReceiver = static_cast<float>(p);
  f.ChestItemSlot = static_cast<float>(k);
  f.ChestItem = item;
  ChestItemAward(g, f);
  return true;
}

}  // namespace

float ChestItemCeiling(Game& g) {
  const Ext floor = FloorOf(g);
  for (;;) {
    const Ext level = g.GroupLevel[0];
    float c = level > 10000 ? con::Sng(con::Int(level / 5) + con::Int(floor / 20) + 3000)
                            : con::Sng(con::Int(level / 2) + con::Int(floor / 20) + 10);
    for (;;) {
      while (con::Rnd() * 3 > 2) c = con::Sng(Ext(c) + 10);
      // Drawn at any ceiling, even one too high for the step.
      const bool more = con::Rnd() * 7 > 6;
      if (more && c < 9501) {
        c = con::Sng(Ext(c) + 500);
        continue;
      }
      break;
    }
    const Ext labyrinth = GlobalCell(g, GlobalRow::LabyrinthNumber);
    if (labyrinth != 0) {
      const Ext bonus = labyrinth * 20 + 500;
      if (c + bonus < 10000) c = con::Sng(c + bonus);
    }
    if (c > floor * 2 && c > 17) c = con::Sng(floor * 2);
    // From 12000 on the retry test would fail every time and the roll never
    // end: such a ceiling is tested as 11999, which can pass. Every ceiling
    // below 12000 meets the test unchanged, and only then is held at 10000.
    if (c > 11999) c = 11999;
    if (con::Rnd() * 11 + 1 < Ext(c) / 1000) continue;
    if (c > 10000) c = 10000;
    return c;
  }
}

float ChestDrawItem(Game& g, float ceiling) {
  const Ext floor = FloorOf(g);
  const Ext c = ceiling;
  for (;;) {
    const float item = con::Sng(con::Int(con::Rnd() * c) + 1);
    const Ext rare = con::Rnd();  // drawn for every candidate
    const bool again = IsSpecialItem(item) | (c > 99 && item < c * 7 / 10) |
                       (floor < 6 && item > 4 && item < 8) | (item > 9500 && rare * 30000 > floor - 10000);
    if (!again) return item;
  }
}

float ChestGuardianItem(Game& g) {
  const Ext floor = FloorOf(g);
  float c = con::Sng(con::Int(floor / 3) - con::Int(floor / 20));
  if (c < 300) c = 300;
  while (con::Rnd() * 10 > 9) {
    c = con::Sng(Ext(c) + con::Int(con::Rnd() * 500));
    if (c >= 9501) break;
  }
  for (;;) {
    if (c > 9500) c = 9500;
    const float item = con::Sng(con::Int(con::Rnd() * Ext(c)) + 1);
    if (!(item < Ext(c) * 85 / 100)) return item;
  }
}

void ChestRewards(Game& g, FightState& f) {
  BlankRows(9, 6, 14, 60);
  const bool guardian = g.GameState[GameState::GuardianFight] == 1;
  for (int r = 0; r <= 2; ++r) {
    f.ChestPrize = static_cast<float>(r);
    if (guardian) {
      // One item without a chance test, then the guardian's fixed gold.
      if (r == 1) {
        ChestGoldShare(g, f);
        return;
      }
      if (!HandOver(g, f, ChestGuardianItem(g))) break;
      continue;
    }
    if (!RollGranted(g, r)) break;
    const float item = ChestDrawItem(g, ChestItemCeiling(g));
    if (!HandOver(g, f, item)) break;
  }
  ChestGoldReward(g, f);
}

}  // namespace game
