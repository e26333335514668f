#include "town/hotel.h"

#include "console/console.h"
#include "console/cp932.h"
#include "console/numeric.h"
#include "console/numform.h"
#include "console/val.h"
#include "game/message_pause.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

using con::Ext;

constexpr const char* kMenuLines[] = {
    "1   呪文の回復のためにロビーで休息するだけ           0",
    "2   大部屋       (１週に    1 ＨＰ回復)             10",
    "3   二人部屋     (１週に   10 ＨＰ回復)             50",
    "4   個室         (１週に  100 ＨＰ回復)            250",
    "5   特別室       (１週に 1000 ＨＰ回復)           1000",
    "0   外に出る",
};

// The hotel's name, centred on `row` in the colour in force.
void Title(const Game& g, int row) { FacilityTitle(g, 3, row); }

// The member choice on the hotel's olive frame: the chosen position, or 0.
int AskWhoEnters(Game& g) {
  FacilityFrame(12);
  Title(g, 2);
  AskWhoEntersOnPanel(g);
  return con::CInt(g.GameState[GameState::PanelPos]);
}

void DrawRoomScreen(Game& g, int s) {
  con::Cls();
  // The name keeps the colour in force: yellow, or what the message pause left.
  Title(g, 0);
  con::Color(7);
  PrintAt(27, 2, g.MemberNames[s] + con::Sjis(" はどこで休みますか ?"));
  con::Color(6);
  PrintAt(54, 21, con::Sjis("所持金   ") + con::NumDouble(g.MemberValues(s, MemberValues::Gold)));
  PrintAt(33, 5, con::Sjis("ＨＰ   ") + con::NumDouble(g.MemberValues(s, MemberValues::HP)) + "/" +
                con::NumDouble(g.MemberValues(s, MemberValues::MaxHP)));
  PrintAt(63, 6, con::Sjis("宿泊料"));
  for (int k = 0; k <= 5; ++k) {
    Button(118, 139 + 36 * k, 466, 167 + 36 * k);
    PrintAt(13, 8 + 2 * k, con::Sjis(kMenuLines[k]));
  }
}

// The choice on the room screen: a room 1..5, or 0 for leaving. Rooms 2 to 5
// are no use at full hit points and are passed over.
int ChooseRoom(Game& g, int s) {
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int choice =
        in.click ? HotelClick(g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]) : HotelKey(in.key);
    if (choice < 0) continue;
    if (choice >= 2 &&
        g.MemberValues(s, MemberValues::HP) == g.MemberValues(s, MemberValues::MaxHP))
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

int HotelClick(float x, float y) {
  if (x < 118 || x > 466) return -1;
  for (int k = 0; k <= 5; ++k)
    if (138 + 36 * k < y && y < 168 + 36 * k) return k == 5 ? 0 : k + 1;
  return -1;
}

int HotelKey(const std::string& key) {
  if (key == "0") return 0;
  const int v = con::ValChar(key);
  return v >= 1 && v <= 5 ? v : -1;
}

bool HotelStay(Game& g, int s, int room) {
  const HotelRoom r = HotelRoomOf(room);
  double& gold = g.MemberValues(s, MemberValues::Gold);
  double& hp = g.MemberValues(s, MemberValues::HP);
  for (;;) {
    if (gold < r.fee) return false;
    for (int level = 0; level < 8; ++level) {
      g.MemberStats(s, MemberStats::PriestPoints + level) = g.MemberStats(s, MemberStats::PriestPointsMax + level);
      g.MemberStats(s, MemberStats::MagePoints + level) = g.MemberStats(s, MemberStats::MagePointsMax + level);
    }
    gold = con::Dbl(Ext(gold) - r.fee);
    if (room == 1) return true;
    hp = con::Dbl(Ext(hp) + r.gain);
    if (hp >= g.MemberValues(s, MemberValues::MaxHP)) {
      hp = g.MemberValues(s, MemberValues::MaxHP);
      return true;
    }
  }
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
  const int s = con::CInt(g.PartyState[position]) - 1;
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
