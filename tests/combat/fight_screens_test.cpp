// The fight's screens read whole from the grid in a real fight: the command
// screen with a member gone mad and members who cannot act, the questions
// that follow a command, the monsters' offer to negotiate and the surprises
// either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "combat/fight.h"
#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/random.h"
#include "fight_fixture.h"
#include "fight_run.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {
namespace {

using testing_support::Captured;
using testing_support::GridAndShot;
using testing_support::ScreenIs;

constexpr char kCommandWithTheMad[] = R"(

              BERYL                                    1  (行動可能  1 )




                       ALDO は どうしますか ?

                     1 直接戦闘     (F)  5 防御に徹する (G Key)

                     2 呪文を唱える (S)  6 逃走を試みる (R)

                     3 解呪を行う   (T)  7 表示時間変更 (C)

                     4 アイテム使用 (U)



   ALDO            Ｎ   FIGHTER        10           31 / 57
   BERYL           Ｎ   PRIEST         10            ? / 123
   DORN            Ｎ   THIEF          10         1500-/ 1500
   CARA            Ｎ   MAGE           10            9 / 9            眠り
   ELKE            Ｇ   RANGER         10           40 / 64           麻痺
   FINN            Ｅ   ALCHEMIST      10            7 / 88           石化
)";
constexpr char kTypedSpell[] = R"(

              KOBOLD                                   6  (行動可能  6 )







                   何の呪文を唱えますか ?


                中止のときは何も入力せずに Enter Key を押す





   ALDO            Ｎ   PRIEST         10           40 / 40
)";
constexpr char kMultiplierTyped[] = R"(

              KOBOLD                                   6  (行動可能  6 )





                     呪文の効果は何倍にしますか ?


                            Input 1 - 100    (0 で戻る)







   ALDO            Ｎ   PRIEST         10           40 / 40          SPELL2
)";
constexpr char kMultiplierButtons[] = R"(

              KOBOLD                                   6  (行動可能  6 )





    戻る             呪文の効果は何倍にしますか ?










   ALDO            Ｎ   PRIEST         10           40 / 40          SPELL2
)";
constexpr char kSpellTarget[] = R"(

              KOBOLD                                   6  (行動可能  6 )




                     呪文の対象はだれにしますか ?











   ALDO            Ｎ   PRIEST         10           40 / 40          SPELL1
   BERYL           Ｎ   FIGHTER        10           57 / 57
)";
constexpr char kLevelCost[] = R"(

              KOBOLD                                   6  (行動可能  6 )






                       レベルが下がってもよろしいですか ?









   ALDO            Ｎ   MAGE           10           40 / 40
)";
constexpr char kTargetGroup[] = R"(

              BERSERKER                                3  (行動可能  3 )
              WERE WOLF ?                              7  (行動可能  7 )
              SPIRIT                                   5  (行動可能  5 )
              BISHOP                                   8  (行動可能  8 )

                   どのモンスターグループを攻撃しますか ?











   ALDO            Ｎ   FIGHTER        10           40 / 40          Fight
)";
constexpr char kOffer[] = R"(

           1  RAT                                      7






                        RAT は交渉を求めています

                               どうしますか ?







   ALDO            Ｇ   FIGHTER        10           40 / 40           正常
   BERYL           Ｇ   THIEF          10           30 / 30           正常
)";
constexpr char kAmbushed[] = R"(

           1  RAT                                      7








                        RAT に不意討ちされた







   ALDO            Ｇ   FIGHTER        10           40 / 40           正常
   BERYL           Ｅ   THIEF          10           30 / 30           正常
)";
constexpr char kUnaware[] = R"(

           1  KOBOLD                                   7








                        KOBOLD はまだ気づかない







   ALDO            Ｎ   PRIEST         10           40 / 40           正常
)";
constexpr char kOfferTaken[] = R"(

           1  RAT                                      7








                        交渉がうまくいった







   ALDO            Ｇ   FIGHTER        10           40 / 40           正常
   BERYL           Ｇ   THIEF          10           30 / 30           正常
)";

using testing::RunFight;

// Every kind of row at once: a member able to act, one gone mad, one
// poisoned with hit points in four digits, one asleep, one paralysed and one
// of stone, each maximum of its own. The mad member's row is its own; the
// others keep the rows drawn before the commands.
TEST(FightScreens, TheCommandScreenShowsEachRowAndTheMadMembersOwn) {
  auto p = std::make_unique<testing::FightParty>();
  struct Member { const char* name; int cls, alignment; double hp, maxHp; float condition; };
  const Member members[] = {{"ALDO", 0, 2, 31, 57, 1},     {"BERYL", 2, 2, 123, 123, 1}, {"CARA", 1, 2, 9, 9, 11},
                            {"DORN", 3, 2, 1500, 1500, 1001}, {"ELKE", 4, 1, 40, 64, 101}, {"FINN", 5, 3, 7, 88, 10001}};
  for (int s = 0; s < 6; ++s) {
    const Member& m = members[s];
    p->Join(s, m.name, m.cls, m.alignment, 5, m.maxHp);
    p->g.MemberValues(s, MemberValues::HP) = m.hp;
    p->g.MemberStats(s, MemberStats::Condition) = m.condition;
  }
  p->g.GameState[GameState::MadMember] = 2;  // BERYL
  RunFight(*p, GridAndShot("fight_command_mad.txt"), 4321);
  EXPECT_TRUE(ScreenIs("fight_command_mad.txt", kCommandWithTheMad));
  // The maximum shown on each row, from column 56, is that member's own.
  for (int pos = 1; pos <= 6; ++pos) {
    const std::string row = con::GridRow(17 + pos);
    EXPECT_EQ(std::stod(row.substr(56, 8)), p->g.MemberValues(RosterSlotAt(p->g, pos), MemberValues::MaxHP)) << pos;
  }
}

// A caster of class `cls` (2 priest, 1 mage) who knows `spell` and has
// points to spare at its level; `typed`: it types the names of its spells
// ("SPELL" and the number), else it picks them from the list.
void Caster(testing::FightParty& p, int cls, int spell, double level, bool typed = true) {
  p.Join(0, "ALDO", cls, 2, level, 40);
  Game& g = p.g;
  g.DefeatedMonsters[DefeatedMonsters::SettingsWord] = typed ? 1 : 0;
  for (int s = 1; s <= 60; ++s) g.SpellNames[s] = "SPELL" + std::to_string(s);
  const int school = spell > 30 ? 1 : 0;
  const int at = static_cast<int>(g.SpellTable(spell, SpellTable::Level)) % 10;
  g.MemberStats(0, 52 + 16 * school) = 3;
  g.MemberStats(0, 51 + 16 * school + at) = 150;
  g.MemberStats(0, 43 + 16 * school + at) = 150;
  SetSpellKnown(g, 0, spell, true);
}

// The first priest spell that is cast on a member the caster names.
int MemberSpell() {
  testing::FightParty p;
  for (int s = 1; s <= 30; ++s)
    if (p.g.SpellTable(s, SpellTable::Effect) < 6 && p.g.SpellTable(s, SpellTable::Target) != 1 &&
        p.g.SpellTable(s, SpellTable::Target) != 3)
      return s;
  return 0;
}

// The rats of seed 6 offer to talk to them.
using testing::Talkers;

TEST(FightScreens, TheQuestionsAfterACommandTheOfferAndTheSurprisesStandWhole) {
  struct Case {
    const char* name;
    std::function<void(testing::FightParty&)> party;
    std::string script;  // CAPTURE or PAUSE where the screen is taken
    const char* expected;
    uint32_t seed = 4321;
  };
  const std::string memberSpell = std::to_string(MemberSpell());
  const Case cases[] = {
      {"fight_typed_spell.txt", [](testing::FightParty& p) { Caster(p, 2, 2, 100); }, "type 2\nCAPTURE\n",
       kTypedSpell},
      {"fight_multiplier_typed.txt", [](testing::FightParty& p) { Caster(p, 2, 2, 100); },
       "type 2\ntype SPELL2\nkey Enter\nCAPTURE\n", kMultiplierTyped},
      // Picked from the list by a click, the multiplier is asked by buttons.
      {"fight_multiplier_buttons.txt", [](testing::FightParty& p) { Caster(p, 2, 2, 100, false); },
       "type 2\nclick 100 150\nCAPTURE\n", kMultiplierButtons},
      {"fight_spell_target.txt",
       [&](testing::FightParty& p) {
         Caster(p, 2, std::stoi(memberSpell), 100);
         p.Join(1, "BERYL", 0, 2, 5, 57);
       },
       "type 2\ntype SPELL" + memberSpell + "\nkey Enter\nCAPTURE\n", kSpellTarget},
      {"fight_level_cost.txt", [](testing::FightParty& p) { Caster(p, 1, 50, 100); },
       "type 2\ntype SPELL50\nkey Enter\nCAPTURE\n", kLevelCost},
      // Floor 40 of seed 4321 brings four groups.
      {"fight_target_group.txt",
       [](testing::FightParty& p) {
         p.Join(0, "ALDO", 0, 2, 5, 40);
         p.g.PartyState[PartyState::Floor] = 40;
       },
       "type 1\nCAPTURE\n", kTargetGroup},
      {"fight_offer.txt", Talkers, "CAPTURE\n", kOffer, 6},
      // An evil thief in place of a good one: the same rats ambush the party.
      {"fight_ambushed.txt",
       [](testing::FightParty& p) {
         p.Join(0, "ALDO", 0, 1, 5, 40);
         p.Join(1, "BERYL", 3, 3, 5, 30);
         p.g.GameState[GameState::MessageTime] = 10000;
       },
       "CAPTURE\n", kAmbushed, 6},
      {"fight_unaware.txt",
       [](testing::FightParty& p) {
         Caster(p, 2, 2, 5);
         p.g.GameState[GameState::MessageTime] = 10000;
       },
       "CAPTURE\n", kUnaware},
      // The success stands for the message time.
      {"fight_offer_taken.txt",
       [](testing::FightParty& p) {
         Talkers(p);
         p.g.GameState[GameState::MessageTime] = 100;
       },
       "type 2\nPAUSE\n", kOfferTaken, 6},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<testing::FightParty>();
    c.party(*p);
    RunFight(*p, Captured(c.script, c.name), c.seed);
    EXPECT_TRUE(ScreenIs(c.name, c.expected));
  }
}

}  // namespace
}  // namespace game
