/*
 * Shows a not-open-yet notice for a town place and hands control back to the town. The five town
 * entrances share one routine that wraps the notice in scene music, while the training ground and
 * the labyrinth show it without music. The labyrinth entry also writes party, roster and seed
 * state, and for a new descent it resets the floor numbers before returning.
 */
#include "game/facility_stubs.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/random.h"
#include "game/message_pause.h"
#include "game/scene_music.h"
#include "game/party_combat.h"

namespace game {
namespace {

// The place's name centred on row 2 and a line saying it is not open yet.
void NotOpenYet(Game& g, const std::string& name) {
  con::Cls();
  con::Color(6);
  // The name is CP932, where a full-width character takes two bytes and two columns, so the byte
  // count serves as the width: 地下迷宮 has 8 bytes and starts at column 34.
  con::Locate(38 - static_cast<int>(name.size()) / 2, 2);
  con::Print(name);
  con::Locate(30, 10);
  con::Print(con::Sjis("（ただいま準備中です）"));
  TMWAIT(g);
}

Where Facility(Game& g, std::string_view scene, int nameSlot) {
  PlaySceneMusic(g, scene);
  CCHEC3(g);
  NotOpenYet(g, g.NameSlots[nameSlot]);
  CloseSceneMusic(g);
  return Where::Town;
}

}  // namespace

__attribute__((weak)) Where PubEntrance(Game& g) { return Facility(g, "PUB", 1); }
__attribute__((weak)) Where ShopEntrance(Game& g) { return Facility(g, "SHOP", 2); }
__attribute__((weak)) Where HotelEntrance(Game& g) { return Facility(g, "HOTEL", 3); }
__attribute__((weak)) Where TempleEntrance(Game& g) { return Facility(g, "GOD", 4); }
__attribute__((weak)) Where CastleEntrance(Game& g) { return Facility(g, "CASTLE", 5); }

__attribute__((weak)) void TRAIN(Game& g) { NotOpenYet(g, con::Sjis("冒険者ギルド")); }

__attribute__((weak)) Where EnterLabyrinth(Game& g, bool atHead) {
  if (atHead) {
    // ResumeFlag is raised here but not cleared, so a new descent needs it at 0 on entry.
    g.CurrentFloor = g.PartyState[PartyState::Floor];
    g.ResumeFlag = 1;
  }
  g.LabyrinthFlags[LabyrinthFlags::ShopSeed] =
      static_cast<float>(con::Int(static_cast<con::Ext>(con::Rnd()) * 1000) + 1);
  if (g.ResumeFlag == 0) {
    g.PartyState[PartyState::PreviousPosition] = 0;
    g.PartyState[PartyState::Position] = 0;
    g.PartyState[PartyState::PreviousFloor] = 1;
    g.PartyState[PartyState::Floor] = 1;
    for (int p = 1; p <= con::CInt(g.PartyState[PartyState::Count]); ++p) {
      // Party positions hold roster slots numbered from 1, while MemberStats rows start at 0.
      const int s = con::CInt(g.PartyState[p]) - 1;
      g.MemberStats(s, MemberStats::LeftFloor) = 1;
      g.MemberStats(s, MemberStats::LeftPosition) = 0;
    }
    double& count = g.GameValues[GameValues::AdventureCount];
    // The cap equals 9999 x 10000 + 9999, which fits the high and low rows of the save's global
    // column.
    count = count + 1 > 99999999 ? 99999999 : count + 1;
  }
  NotOpenYet(g, con::Sjis("地下迷宮"));
  if (g.ResumeFlag == 0) {
    // Straight back up the stairs of floor 1: the party is in town again.
    g.PartyState[PartyState::PreviousFloor] = 0;
    g.PartyState[PartyState::Floor] = 0;
    for (int p = 1; p <= con::CInt(g.PartyState[PartyState::Count]); ++p) {
      const int s = con::CInt(g.PartyState[p]) - 1;
      g.MemberStats(s, MemberStats::LeftFloor) = 0;
    }
  }
  return Where::Town;
}

}  // namespace game
