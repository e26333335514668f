#include "game/party_combat.h"

#include <array>

#include "runtime/numeric.h"
#include "game/items.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {

using con::Ext;

int CommandKind(const Game& g, int row) {
  return con::CInt(con::Mod(g.PartyCombat(row, PartyCombat::Command), 10));
}

void SetItemCommand(Game& g, int row, int n) {
  g.PartyCombat(row, PartyCombat::Command) = static_cast<float>(10 * n + MemberCommand::Item);
}

int CommandItemSlot(const Game& g, int row) {
  return con::CInt(con::Int(static_cast<Ext>(con::CInt(g.PartyCombat(row, PartyCombat::Command))) / 10));
}

Ext LevelArmourClass(Ext level) {
  Ext ac;
  if (level < 10001) ac = 9 - con::Int(level / 100);
  else if (level < 1000001) ac = -91 - con::Int((level - 10000) / 1000);
  else ac = -1081 - con::Int((level - 1000000) / 10000);
  return ac < -5000 ? -5000 : ac;
}

namespace {

void RebuildRow(Game& g, int row, int s) {
  namespace PC = PartyCombat;
  auto& pc = g.PartyCombat;
  for (int c = PC::Weapon; c <= PC::Silenced; ++c) pc(row, c) = 0;
  pc(row, PC::DamageBonus) = 0;
  pc(row, PC::HitBonus) = 0;
  pc(row, PC::Shoes) = 0;

  // The stat columns carry the item-slot flags above the two lowest digits.
  for (int k = 0; k < Stat::Count; ++k)
    pc(row, PC::EffectiveStatColumn(k)) =
        con::Sng(static_cast<Ext>(StatOf(g.MemberStats(s, MemberStats::StatColumn(k)))) +
                 g.MemberFeatures(s, MemberFeatures::StatModifierColumn(k)));

  pc(row, PC::ArmourClass) = 10;
  bool unequipped = true;
  for (int j = 1; j <= 8; ++j) {
    const float m = SlotItem(g, s, j);
    const float flags = g.MemberStats(s, MemberStats::SlotFlagsColumn(j));
    if (m == 0 || !SlotEquipped(flags)) continue;
    g.GameState[GameState::ItemNumber] = m;
    ICAL(g);
    const Ext code = g.ItemProps[ItemProps::ClassCode];
    const int category = CategoryOf(code);
    if (category != ItemCategory::BagOrScroll) {
      unequipped = false;
      pc(row, category == ItemCategory::Shoes ? PC::Shoes : PC::Weapon + category) = m;
    }
    pc(row, PC::ArmourClass) = con::Sng(pc(row, PC::ArmourClass) - ArmourWorn(code));
    pc(row, PC::Regeneration) = con::Sng(pc(row, PC::Regeneration) + HitPointsPerStep(g.ItemProps));
  }

  // A fighter with a thief's skills who wears nothing is guarded by experience.
  if (unequipped && FighterAndThief(AbilitiesOf(g, s)))
    pc(row, PC::ArmourClass) = con::Sng(LevelArmourClass(g.MemberValues(s, MemberValues::Level)));

  // Only the item that holds a category's column gives its stat bonus.
  constexpr std::array<int, 7> worn = {PC::Weapon, PC::BodyArmour, PC::Helmet, PC::Shield,
                                       PC::Gloves, PC::RingOrAmulet, PC::Shoes};
  for (const int column : worn) {
    const float m = pc(row, column);
    if (m == 0) continue;
    g.GameState[GameState::ItemNumber] = m;
    ICAL(g);
    Ext b = StatBonus(g.ItemProps);
    if (b == 0) continue;
    const int stat = StatIndex(g.ItemProps);
    if (IsCursed(g.ItemProps[ItemProps::ClassCode])) b = -b;
    pc(row, PC::EffectiveStatColumn(stat)) = con::Sng(pc(row, PC::EffectiveStatColumn(stat)) + b);
  }

  for (int k = 0; k < Stat::Count; ++k)
    pc(row, PC::EffectiveStatColumn(k)) =
        con::Sng(static_cast<Ext>(pc(row, PC::EffectiveStatColumn(k))) + pc(row, PC::SpellStatBonusColumn(k)));
}

}  // namespace

void CCHEC3(Game& g) {
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) RebuildRow(g, p - 1, RosterSlotAt(g, p));
}

void CCHEC4(Game& g) {
  // One pass: the members that MarchOrder names, in its order, then whoever
  // else is in the party, in the present order. A party that no longer
  // matches the order (someone left by another road) still comes out as a
  // reordering of itself.
  const int n = PartySize(g);
  std::array<int, 6> from{};  // new position i + 1 takes the member of position from[i] + 1
  std::array<bool, 6> taken{};
  int placed = 0;
  for (int k = 0; k < 6 && placed < n; ++k) {
    const float wanted = g.MarchOrder[k];
    if (wanted == 0) continue;
    for (int p = 0; p < n; ++p) {
      if (!taken[static_cast<size_t>(p)] && g.PartyState[PartyState::Members + p] == wanted) {
        taken[static_cast<size_t>(p)] = true;
        from[static_cast<size_t>(placed++)] = p;
        break;
      }
    }
  }
  for (int p = 0; p < n; ++p)
    if (!taken[static_cast<size_t>(p)]) from[static_cast<size_t>(placed++)] = p;

  std::array<float, 6> members{};
  Arr2<float, 6, PartyCombat::MovingColumns> rows;
  for (int p = 0; p < n; ++p) {
    members[static_cast<size_t>(p)] = g.PartyState[PartyState::Members + p];
    for (int c = 0; c < PartyCombat::MovingColumns; ++c) rows(p, c) = g.PartyCombat(p, c);
  }
  for (int i = 0; i < n; ++i) {
    const int p = from[static_cast<size_t>(i)];
    g.PartyState[PartyState::Members + i] = members[static_cast<size_t>(p)];
    for (int c = 0; c < PartyCombat::MovingColumns; ++c) g.PartyCombat(i, c) = rows(p, c);
  }
}

float CarriedItemsHPChange(Game& g, int s) {
  Ext regeneration = 0, drain = 0;
  for (int k = 1; k <= 8; ++k) {
    const float m = SlotItem(g, s, k);
    g.GameState[GameState::ItemNumber] = m;
    // Only a hundreds digit of 0 makes a slot without a number empty; a broken
    // item is decoded (as 0) like any other.
    if (m == 0 && !IdentifiedDigitNotZero(g.MemberStats(s, MemberStats::SlotFlagsColumn(k)))) continue;
    ICAL(g);
    const Ext v = HitPointsPerStep(g.ItemProps);
    if (v > 0) regeneration += v;
    if (v < 0) drain += v;
  }
  return con::Sng(regeneration + drain);
}

void CCHEC5(Game& g) {
  const int n = PartySize(g);
  for (int p = 1; p <= n; ++p) {
    const int row = p - 1;
    const int s = RosterSlotAt(g, p);
    g.PartyCombat(row, PartyCombat::HPChange) = 0;
    if (HitPointsHeld(g.MemberStats(s, MemberStats::Condition))) {
      g.MemberValues(s, MemberValues::HP) = 0;
      continue;
    }
    g.PartyCombat(row, PartyCombat::HPChange) = CarriedItemsHPChange(g, s);
  }
}

}  // namespace game
