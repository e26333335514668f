// The fight's texts drawn into the picture: the encounter's opening words,
// the offer's answers, the groups and items to choose, the multiplier's
// buttons and the confirmation of the commands, each read at its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/fight.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"
#include "fight_run.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace fight_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::ShotShows;

constexpr int kButton = 1;  // a button's fill

using testing::RunFight;

// A priest who knows spell 2 with `points` of its level, to multiply it;
// picked from the list by a click, the multiplier is asked by buttons.
void Caster(testing::FightParty& p, float points) {
  p.Join(0, "ALDO", 2, 2, 100, 40);
  Game& g = p.g;
  for (int s = 1; s <= 60; ++s) g.SpellNames[s] = "SPELL" + std::to_string(s);
  const int at = static_cast<int>(g.SpellTable(2, SpellTable::Level)) % 10;
  g.MemberStats(0, 52) = 3;
  g.MemberStats(0, 51 + at) = points;
  g.MemberStats(0, 43 + at) = points;
  SetSpellKnown(g, 0, 2, true);
}

void Fighter(testing::FightParty& p) { p.Join(0, "ALDO", 0, 2, 5, 40); }

// A fighter carrying an identified staff in slot 1 and dagger in slot 3
// (stat 15, the hundreds digit marking the item known): each row is its slot.
void Carrier(testing::FightParty& p) {
  Fighter(p);
  p.g.MemberStats(0, MemberStats::ItemSlots) = 1;
  p.g.MemberStats(0, MemberStats::StatSlot) = 115;
  p.g.MemberStats(0, MemberStats::ItemSlots + 2) = 2;
  p.g.MemberStats(0, MemberStats::SlotFlagsColumn(3)) = 115;
}

// The rats of seed 6 offer to talk to them.
using testing::Talkers;

TEST(FightPicture, EachDrawnTextStandsAtItsPixels) {
  struct Case {
    const char* name;
    std::function<void(testing::FightParty&)> party;
    std::string script;  // CAPTURE or PAUSE where the picture is taken
    std::vector<DrawnText> texts;
    uint32_t seed = 4321;
  };
  const Case cases[] = {
      {"fight_met",
       [](testing::FightParty& p) {
         Fighter(p);
         p.g.GameState[GameState::MessageTime] = 100;
       },
       "PAUSE\n",
       {{160, 162, "モンスターと遭遇した", 5, 0, 2, 2}}},
      {"fight_met_mad",
       [](testing::FightParty& p) {
         Talkers(p);
         p.g.GameState[GameState::MadMember] = 2;
       },
       "PAUSE\n",
       {{160, 162, "BERYLが狂った", 5, 0, 2, 2}}},
      {"fight_offer_answers", Talkers, "CAPTURE\n",
       {{166, 239, "1"}, {206, 230, "戦う", 13, kButton, 2, 2}, {320, 239, "2"}, {360, 239, "交渉する", 13, kButton}},
       6},
      // Floor 40 of seed 4321 brings four groups.
      {"fight_groups",
       [](testing::FightParty& p) {
         Fighter(p);
         p.g.PartyState[PartyState::Floor] = 40;
       },
       "type 1\nCAPTURE\n",
       {{134, 150, "1", 15},
        {160, 150, "BERSERKER", 13, kButton},
        {134, 194, "2", 15},
        {160, 194, "WERE WOLF", 13, kButton},
        {134, 238, "3", 15},
        {160, 238, "SPIRIT", 13, kButton},
        {134, 282, "4", 15},
        {160, 282, "BISHOP", 13, kButton}}},
      // Up to ten times: two rows of large buttons, each with its key left of it.
      {"fight_multiplier_ten", [](testing::FightParty& p) { Caster(p, 10); },
       "type 2\nclick 100 150\nCAPTURE\n",
       {{73, 189, "1"},
        {114, 180, "1", 13, kButton, 2, 2},
        {489, 189, "5"},
        {530, 180, "5", 13, kButton, 2, 2},
        {73, 237, "6"},
        {114, 228, "6", 13, kButton, 2, 2},
        {385, 237, "9"},
        {426, 228, "9", 13, kButton, 2, 2},
        {489, 237, "A"},
        {522, 228, "10", 13, kButton, 2, 2}}},
      // Up to a hundred: rows of seventeen small buttons.
      {"fight_multiplier_hundred", [](testing::FightParty& p) { Caster(p, 150); },
       "type 2\nclick 100 150\nCAPTURE\n",
       {{28, 168, "1", 13, kButton},
        {316, 168, "9", 13, kButton},
        {348, 168, "10", 13, kButton},
        {600, 168, "17", 13, kButton},
        {24, 192, "18", 13, kButton},
        {492, 288, "99", 13, kButton},
        {524, 288, "100", 13, kButton}}},
      // Points in both schools: which one is asked first.
      {"fight_schools",
       [](testing::FightParty& p) {
         Caster(p, 10);
         p.g.MemberStats(0, MemberStats::MagePointsMax) = 3;
       },
       "type 2\nCAPTURE\n",
       // The question stands on the spell row 10 (y 180).
       {{184, 168, "どちらの呪文を唱えますか ?", 15},
        {156, 218, "1", 15},
        {308, 218, "2", 15},
        {196, 218, "神聖呪文", 13, kButton},
        {350, 218, "魔法呪文", 13, kButton},
        {464, 218, "0", 15},
        {520, 218, "戻る", 13, kButton}}},
      {"fight_items", Carrier, "type 4\nCAPTURE\n",
       {{134, 136, "1", 15}, {160, 136, "STAFF", 13, kButton}, {134, 182, "3", 15}, {160, 182, "DAGGER", 13, kButton}}},
      {"fight_confirm", Fighter, "type 5\nCAPTURE\n",
       {{186, 141, "0"},
        {442, 141, "(N)"},
        {236, 132, "最初に戻る", 13, kButton, 2, 2},
        {186, 212, "1"},
        {442, 212, "(Y)"},
        {236, 203, "選択終了", 13, kButton, 2, 2},
        {186, 283, "8"},
        {442, 283, "(B)"},
        {236, 274, "一人戻る", 13, kButton, 2, 2}}},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<testing::FightParty>();
    c.party(*p);
    RunFight(*p, Captured(c.script, c.name), c.seed);
    EXPECT_TRUE(ShotShows(c.name, c.texts));
  }
}

}  // namespace fight_picture
}  // namespace game
