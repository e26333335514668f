#include "town/hotel.h"

#include <cmath>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numeric.h"
#include "runtime/numform.h"
#include "runtime/val.h"
#include "game/choices.h"
#include "game/message_pause.h"
#include "game/packed.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

using con::Ext;

// The room choices, the leaving button last; the fee column ends each line.
constexpr Choice kRoomChoices[] = {
    {.box = {118, 139, 466, 167}, .label = "1   呪文の回復のためにロビーで休息するだけ           0", .col = 13,
     .row = 8, .keys = "1", .value = 1},
    {.box = {118, 175, 466, 203}, .label = "2   大部屋       (１週に    1 ＨＰ回復)             10", .col = 13,
     .row = 10, .keys = "2", .value = 2},
    {.box = {118, 211, 466, 239}, .label = "3   二人部屋     (１週に   10 ＨＰ回復)             50", .col = 13,
     .row = 12, .keys = "3", .value = 3},
    {.box = {118, 247, 466, 275}, .label = "4   個室         (１週に  100 ＨＰ回復)            250", .col = 13,
     .row = 14, .keys = "4", .value = 4},
    {.box = {118, 283, 466, 311}, .label = "5   特別室       (１週に 1000 ＨＰ回復)           1000", .col = 13,
     .row = 16, .keys = "5", .value = 5},
    {.box = {118, 319, 466, 347}, .label = "0   外に出る", .col = 13, .row = 18, .keys = "0", .value = 0},
};

// The hotel's name, centred on `row` in the colour in force.
void HotelTitle(const Game& g, int row) { FacilityTitle(g, 3, row); }

// The member choice on the hotel's olive frame: the chosen position, or 0.
int AskWhoEnters(Game& g) {
  FacilityFrame(12);
  HotelTitle(g, 2);
  AskWhoEntersOnPanel(g);
  return con::CInt(g.GameState[GameState::PanelPos]);
}

void DrawRoomScreen(Game& g, int s) {
  con::Cls();
  // The name keeps the colour in force: yellow, or what the message pause left.
  HotelTitle(g, 0);
  con::Color(7);
  PrintAt(27, 2, g.MemberNames[s] + con::Sjis(" はどこで休みますか ?"));
  con::Color(6);
  PrintAt(54, 21, con::Sjis("所持金   ") + con::NumDouble(g.MemberValues(s, MemberValues::Gold)));
  PrintAt(33, 5, con::Sjis("ＨＰ   ") + con::NumDouble(g.MemberValues(s, MemberValues::HP)) + "/" +
                con::NumDouble(g.MemberValues(s, MemberValues::MaxHP)));
  PrintAt(63, 6, con::Sjis("宿泊料"));
  DrawChoices(kRoomChoices);
}

// The choice on the room screen: a room 1..5, or 0 for leaving. Rooms 2 to 5
// are no use at full hit points, nor to a member whose hit points the town
// holds at 0, and are passed over.
int ChooseRoom(Game& g, int s) {
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int choice =
        in.click ? ChoiceOfClick(kRoomChoices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                 : ChoiceOfKey(kRoomChoices, in.key);
    if (choice < 0) continue;
    if (choice >= 2 && (g.MemberValues(s, MemberValues::HP) == g.MemberValues(s, MemberValues::MaxHP) ||
                        !CanRestForHitPoints(g.MemberStats(s, MemberStats::Condition))))
      continue;
    return choice;
  }
}

Where LeaveHotel(Game& g) {
  if (PartySize(g) == 1) {
    CloseSceneMusic(g);
    return Where::Town;
  }
  return Where::Hotel;
}

}  // namespace

HotelRoom HotelRoomOf(int room) {
  static constexpr HotelRoom kRooms[] = {{0, 0}, {10, 1}, {50, 10}, {250, 100}, {1000, 1000}};
  return kRooms[room - 1];
}

ChoiceTable HotelChoices() { return kRoomChoices; }

bool CanRestForHitPoints(float condition) { return !AtLeastStone(condition); }

HotelWeeks HotelWeeksOf(double hp, double maxHp, double gold, int room) {
  const HotelRoom r = HotelRoomOf(room);
  const Ext fee = r.fee;
  // Values no stay can reach an end with are not rested on.
  if (!std::isfinite(hp) || !std::isfinite(maxHp) || !std::isfinite(gold)) return {0, false};
  // The weeks the gold pays for, one at a time while it covers a whole week.
  Ext affordable = 0;
  if (gold >= fee) {
    affordable = fee == 0 ? 1 : con::Int(Ext(gold) / fee);
    while (affordable > 0 && Ext(gold) - affordable * fee < 0) --affordable;
    while (fee > 0 && Ext(gold) - affordable * fee >= fee) ++affordable;
  }
  if (room == 1) return {affordable > 0 ? Ext(1) : Ext(0), affordable > 0};
  // The weeks the hit points need: at least one, the week that reaches the
  // maximum charged in full.
  Ext needed = 1;
  if (hp < maxHp) {
    needed = con::Int((Ext(maxHp) - hp) / r.gain);
    while (needed > 1 && Ext(hp) + (needed - 1) * r.gain >= maxHp) --needed;
    while (Ext(hp) + needed * r.gain < maxHp) ++needed;
    if (needed < 1) needed = 1;
  }
  if (needed <= affordable) return {needed, true};
  return {affordable, false};
}

bool HotelStay(Game& g, int s, int room) {
  double& gold = g.MemberValues(s, MemberValues::Gold);
  double& hp = g.MemberValues(s, MemberValues::HP);
  const HotelWeeks w = HotelWeeksOf(hp, g.MemberValues(s, MemberValues::MaxHP), gold, room);
  if (w.weeks == 0) return false;
  const HotelRoom r = HotelRoomOf(room);
  for (int level = 1; level <= 8; ++level)
    for (int school = 0; school <= 1; ++school)
      g.MemberStats(s, PointsNowColumn(school, level)) = g.MemberStats(s, PointsMaxColumn(school, level));
  gold = con::Dbl(Ext(gold) - w.weeks * r.fee);
  if (room == 1) return true;
  hp = w.full ? g.MemberValues(s, MemberValues::MaxHP) : con::Dbl(Ext(hp) + w.weeks * r.gain);
  return w.full;
}

Where HotelEntrance(Game& g) {
  PlaySceneMusic(g, "HOTEL");
  int position = 1;
  if (PartySize(g) != 1) {
    position = AskWhoEnters(g);
    if (position == 0) {
      CloseSceneMusic(g);
      return Where::Town;
    }
  }
  const int s = RosterSlotAt(g, position);
  for (;;) {
    g.GameState[GameState::CurrentMember] = static_cast<float>(s);
    DrawRoomScreen(g, s);
    const int room = ChooseRoom(g, s);
    if (room == 0) return LeaveHotel(g);
    if (!HotelStay(g, s, room)) {
      con::Color(3);
      PrintAt(18, 21, g.MemberNames[s] + con::Sjis(" の所持金では足りません"));
      TMWAIT(g);
      continue;
    }
    // Full hit points send the party back to the entry; the lobby's pass
    // leaves as "0" does.
    return room == 1 ? LeaveHotel(g) : Where::Hotel;
  }
}

}  // namespace game
