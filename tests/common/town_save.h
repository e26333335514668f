#pragma once
// A save file with a roster for whole runs of the game (the castle, the temple,
// the hotel and on), written by the game's own writer.
#include <memory>
#include <string>

#include "runtime/cp932.h"
#include "game/game.h"
#include "game/new_game.h"
#include "game/packed.h"
#include "game/save_file.h"
#include "game/headless_run.h"

namespace game::test {

struct RosterEntry {
  const char* name;
  float condition;
  int cls;
  double level;
  double hp, maxHp;
  double experience = 0;
  double gold = 0;
  float leftFloor = 0;
  float leftPosition = 0;
};

class TownSave {
 public:
  TownSave() : g_(std::make_unique<Game>()) {
    NewGameState(*g_);
    g_->GameState[GameState::MessageTime] = 0;  // no pause after the messages
  }
  Game& g() { return *g_; }

  TownSave& Character(int s, const RosterEntry& e) {
    Game& g = *g_;
    g.MemberNames[s] = con::Sjis(e.name);
    g.MemberStats(s, MemberStats::Condition) = e.condition;
    g.MemberStats(s, MemberStats::ClassCode) = MakeClassCode(e.cls, 1, 0);
    g.MemberStats(s, MemberStats::LeftFloor) = e.leftFloor;
    g.MemberStats(s, MemberStats::LeftPosition) = e.leftPosition;
    for (int k = 0; k < Stat::Count; ++k) g.MemberStats(s, MemberStats::StatColumn(k)) = 10;
    g.MemberValues(s, MemberValues::Level) = e.level;
    g.MemberValues(s, MemberValues::HP) = e.hp;
    g.MemberValues(s, MemberValues::MaxHP) = e.maxHp;
    g.MemberValues(s, MemberValues::Experience) = e.experience;
    g.MemberValues(s, MemberValues::Gold) = e.gold;
    return *this;
  }
  // Item `item` into slot k (1..8) of roster slot s, with its flags.
  TownSave& Item(int s, int k, float item, bool identified, bool equipped = false) {
    Game& g = *g_;
    g.MemberStats(s, MemberStats::ItemSlots + k - 1) = item;
    g.MemberStats(s, MemberStats::SlotFlagsColumn(k)) += (identified ? 100.f : 0.f) + (equipped ? 1000.f : 0.f);
    return *this;
  }
  TownSave& Party(std::initializer_list<int> slots) {
    for (int q = 1; q <= 6; ++q) g_->PartyState[q] = 0;
    int p = 0;
    for (int s : slots) g_->PartyState[++p] = static_cast<float>(s + 1);
    g_->PartyState[PartyState::Count] = static_cast<float>(p);
    return *this;
  }
  void WriteTo(const HeadlessGame& game) { SaveGame(*g_, (game.Dir() / kSaveFileName).string()); }

 private:
  std::unique_ptr<Game> g_;
};

}  // namespace game::test
