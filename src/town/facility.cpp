/*
 * Runs the shared way in and out of the town's facilities. PlaceOf supplies the title slot, frame
 * colour and music, and FacilityEntrance orders the steps for each place, asking who enters unless
 * the party has one member or the place is the temple menu. The position it yields is a place in
 * the party, which SetServedMember turns into the roster slot that ServedMember later reads.
 */
#include "town/facility.h"

#include <string>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "game/member_menu.h"
#include "game/scene_music.h"

namespace game {
namespace {

struct Place {
  int nameSlot;
  int colour;
  const char* scene;  // nullptr: the music that plays goes on
};

Place PlaceOf(FacilityPlace place) {
  switch (place) {
    case FacilityPlace::Shop: return {2, 8, "SHOP"};
    case FacilityPlace::Castle: return {5, 6, "CASTLE"};
    case FacilityPlace::TempleMenu: return {4, 4, "GOD"};
    case FacilityPlace::CurseRemoval: return {4, 4, nullptr};
  }
  return {2, 8, "SHOP"};
}

void Music(Game& g, const Place& p) {
  if (p.scene != nullptr) PlaySceneMusic(g, p.scene);
}

void Title(const Game& g, const Place& p) { FacilityTitle(g, p.nameSlot, 2); }

// Leaves `member` untouched when it returns false, so Question can fill it.
bool PartyOfOne(const Game& g, float& member) {
  if (g.PartyState[PartyState::Count] != 1) return false;
  member = 1;
  return true;
}

bool Question(Game& g, float& member) {
  AskWhoEntersOnPanel(g);
  member = g.GameState[GameState::PanelPos];
  // Position 0 means nobody enters, so the music is closed here, before the caller leaves.
  if (member == 0) {
    CloseSceneMusic(g);
    return false;
  }
  return true;
}

}  // namespace

void FacilityFrame(int colour) {
  con::Cls();
  con::BoxFill(0, 0, 639, 431, colour);
  con::BoxFill(20, 20, 619, 411, 0);
}

void FacilityTitle(const Game& g, int slot, int row) {
  const std::string& name = g.NameSlots[slot];
  // In CP932 a full-width character takes two bytes and two columns, so the byte count is the
  // width: an 8-byte name gives h = 4 and starts at column 34.
  const int h = static_cast<int>(name.size()) / 2;
  con::Locate(38 - h, row);
  con::Print(name);
}

void AskWhoEntersOnPanel(Game& g) {
  con::Color(7);
  con::Locate(31, 5);
  con::Print(con::Sjis("誰が入りますか ?"));
  g.GameState[GameState::PanelPos] = 120;
  g.GameState[GameState::MarkedMember] = 0;
  HYOJI2(g);
}

bool FacilityEntrance(Game& g, FacilityPlace place, float& member) {
  const Place p = PlaceOf(place);
  // The order differs by place: a lone member skips the frame and title in the shop and the curse
  // removal, but the castle draws them first because its check may print onto that screen.
  switch (place) {
    case FacilityPlace::Shop:
      Music(g, p);
      if (PartyOfOne(g, member)) return true;
      FacilityFrame(p.colour);
      Title(g, p);
      return Question(g, member);
    case FacilityPlace::Castle:
      FacilityFrame(p.colour);
      Music(g, p);
      Title(g, p);
      if (PartyOfOne(g, member)) return true;
      return Question(g, member);
    case FacilityPlace::TempleMenu:
      FacilityFrame(p.colour);
      Music(g, p);
      Title(g, p);
      return true;
    case FacilityPlace::CurseRemoval:
      if (PartyOfOne(g, member)) return true;
      FacilityFrame(p.colour);
      Title(g, p);
      return Question(g, member);
  }
  return true;
}

Where LeaveFacility(Game& g, Where entrance) {
  // Returning the entrance to a party of one would serve the same member again at once, with no
  // question at which to leave.
  if (g.PartyState[PartyState::Count] == 1) {
    CloseSceneMusic(g);
    return Where::Town;
  }
  return entrance;
}

void SetServedMember(Game& g, float member) {
  // The party holds roster numbers counted from 1 while the member tables count from 0: an entry
  // of 3 becomes slot 2.
  g.GameState[GameState::CurrentMember] =
      static_cast<float>(static_cast<con::Ext>(g.PartyState[con::CInt(member)]) - 1);
}

}  // namespace game
