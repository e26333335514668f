#pragma once
// A strong party of six in town, written with the game's own save writer:
// two fighters, a thief, a priest, a mage and a caster of both schools, every
// caster knowing the spells of both schools open to it with full points, the
// fighters armed and armoured.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/headless_run.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"

namespace game::test {

struct StrongMember {
  const char* name;
  int cls;        // 0 fighter, 1 priest, 2 mage, 3 thief, 7 both schools
  int alignment;  // 1 good, 2 neutral, 3 evil
  bool priest, mage;
};

inline std::unique_ptr<Game> StrongParty() {
  auto owner = std::make_unique<Game>();
  Game& g = *owner;
  NewGameState(g);
  const StrongMember members[] = {
      {"ALDO", 0, 1, false, false}, {"BRUN", 0, 3, false, false}, {"CORA", 3, 3, false, false},
      {"DENA", 1, 1, true, false},  {"ELIS", 2, 1, false, true},  {"FAEN", 7, 1, true, true},
  };
  for (int s = 0; s < 6; ++s) {
    const StrongMember& m = members[s];
    g.MemberNames[s] = m.name;
    g.MemberStats(s, MemberStats::Condition) = 1;
    g.MemberStats(s, MemberStats::ClassCode) = MakeClassCode(m.cls, m.alignment, s % 5);
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = 18;
    g.MemberValues(s, MemberValues::Level) = 30;
    g.MemberValues(s, MemberValues::HP) = 250;
    g.MemberValues(s, MemberValues::MaxHP) = 250;
    g.MemberValues(s, MemberValues::Experience) = 5000000;
    g.MemberValues(s, MemberValues::Gold) = 20000;
    for (int c = 0; c < 6; ++c) {
      if (m.priest) g.MemberStats(s, MemberStats::KnownSpells + c) = 11111;
      if (m.mage) g.MemberStats(s, MemberStats::KnownSpells + 6 + c) = 11111;
    }
    for (int l = 0; l < 8; ++l) {
      const float p = 9;
      if (m.priest) g.MemberStats(s, MemberStats::PriestPoints + l) = g.MemberStats(s, MemberStats::PriestPointsMax + l) = p;
      if (m.mage) g.MemberStats(s, MemberStats::MagePoints + l) = g.MemberStats(s, MemberStats::MagePointsMax + l) = p;
    }
    g.PartyState[s + 1] = static_cast<float>(s + 1);
  }
  // The fighters: a NOBLE long sword, plate mail, helmet and shield of the
  // second tier, identified and worn (kind k, variant v, tier t is item
  // k + 20 v + 200 t + 1).
  const float gear[] = {265, 272, 273, 274};
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 4; ++k) {
      g.MemberStats(s, MemberStats::ItemSlots + k) = gear[k];
      g.MemberStats(s, MemberStats::SlotFlagsColumn(k + 1)) += 1100;
    }
  // The others: a dagger and a robe.
  for (int s = 2; s < 6; ++s) {
    g.MemberStats(s, MemberStats::ItemSlots + 0) = 2;
    g.MemberStats(s, MemberStats::ItemSlots + 1) = 9;
    g.MemberStats(s, MemberStats::SlotFlagsColumn(1)) += 1100;
    g.MemberStats(s, MemberStats::SlotFlagsColumn(2)) += 1100;
  }
  g.PartyState[PartyState::Count] = 6;
  g.GameState[GameState::MessageTime] = 0;
  return owner;
}

inline void WriteStrongSave(const HeadlessGame& game, Game& g) {
  SaveGame(g, (game.Dir() / kSaveFileName).string());
}

}  // namespace game::test
