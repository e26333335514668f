// The messages of a cast read whole, pause after pause: every message waits
// for a key, and the grid of each wait is compared, so that each line of a
// spell's report is read where it stands.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "magic/spl_fixture.h"

namespace game::testing {
namespace {

// Holds the expected films of spell messages and compares them with what a cast really draws. Film
// runs one cast under the headless front end, saves the grid at each wait and joins the frames
// into text; the table in the test pairs a prepared game and a cast with one of the constants. In
// a constant each line is a screen row and its text, blank rows are left out, and a dashed line
// closes a frame. Frames are whole screens, so text from an earlier message stays in the later
// ones until something draws over it.
constexpr char kPriestFells[] = R"(
 7|                        アリス は KESTA X 5 を唱えた
----
 7|                        アリス は KESTA X 5 を唱えた
 9|                        ゴブリン王 は
11|                           5  のダメージ
13|                        ゴブリン王 は倒れた
----
)";
// The spell offers 50 points to each member, but the message gives what the member had left: 30, 7
// and 10. Row 12 keeps the last death while the next member's damage is shown, and a fallen
// member's 0 in the party list appears only with that next message.
constexpr char kPriestOnMembers[] = R"(
 7|                        ゴブリン王 は
 9|                          KESTA を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス は  30  のダメージ
----
 7|                        ゴブリン王 は
 9|                        アリス は  30  のダメージ
12|                        アリス は死んだ
----
 7|                        ゴブリン王 は
 9|                        ボブ は  7  のダメージ
12|                        アリス は死んだ
18|                                                     0
----
 7|                        ゴブリン王 は
 9|                        ボブ は  7  のダメージ
12|                        ボブ は死んだ
18|                                                     0
----
 7|                        ゴブリン王 は
 9|                        キャロル は  10  のダメージ
12|                        ボブ は死んだ
18|                                                     0
19|                                                     0
----
 7|                        ゴブリン王 は
 9|                        キャロル は  10  のダメージ
12|                        キャロル は死んだ
18|                                                     0
19|                                                     0
----
)";
// Here the 0 in the party list already stands with the damage message, one frame earlier than in
// the priest's film. Damage of 30 takes exactly the member's 30 points, which is enough to kill.
constexpr char kFireOnMember[] = R"(
 7|                        ゴブリン王 は
 9|                          CALDA を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス は  30  のダメージ
18|                                                     0
----
 7|                        ゴブリン王 は
 9|                        アリス は  30  のダメージ
12|                        アリス は死んだ
18|                                                     0
----
)";
// The three equal frames are one pause for each of the three monsters, not a frame repeated by
// mistake; a group of two would give two.
constexpr char kSleep[] = R"(
 7|                        アリス は NEMUS を唱えた
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          眠ってしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          眠ってしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          眠ってしまった
----
)";
// The same spell as in the sleep film, with its power set to 2; only the words of row 11 change.
constexpr char kParalysis[] = R"(
 7|                        アリス は NEMUS を唱えた
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          麻痺してしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          麻痺してしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          麻痺してしまった
----
)";
// Power 3 of the same spell, again with one pause for each monster of the group.
constexpr char kStone[] = R"(
 7|                        アリス は NEMUS を唱えた
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          石化してしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          石化してしまった
----
 7|                        アリス は NEMUS を唱えた
 9|                        ゴブリン王 は
11|                          石化してしまった
----
)";
// Against a member, name and effect share row 9, while a monster's effect goes to row 11 under its
// name. Only the targeted member is reported.
constexpr char kSleepOnMember[] = R"(
 7|                        ゴブリン王 は
 9|                          NEMUS を唱えた
----
 7|                        ゴブリン王 は
 9|                        ボブ は眠ってしまった
----
)";
constexpr char kSeals[] = R"(
 7|                        アリス は SIGILO を唱えた
----
 7|                        アリス は SIGILO を唱えた
 9|                        ゴブリン王 は
11|                          特殊能力を封じられた
----
)";
constexpr char kArmourWeakened[] = R"(
 7|                        アリス は DIMMA X 2 を唱えた
----
 7|                        アリス は DIMMA X 2 を唱えた
 9|                        ゴブリン王 は
11|                          ＡＣを上昇させられた
----
)";
// The cast passes a multiplier of 1, yet X 66 is shown: for a monster's spell the number follows
// the fourth value given to Group, here 999. The lost spell below has 40 there and shows X 2.
constexpr char kMembersArmour[] = R"(
 7|                        ゴブリン王 は
 9|                          DIMMAR X 66 を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス はＡＣを上昇させられた
----
 7|                        ゴブリン王 は
 9|                        ボブ はＡＣを上昇させられた
----
 7|                        ゴブリン王 は
 9|                        キャロル はＡＣを上昇させられた
----
)";
constexpr char kResistance[] = R"(
 7|                        アリス は AEGIRA を唱えた
----
 7|                        アリス は AEGIRA を唱えた
 9|                        アリス は呪文への抵抗力が増した
----
 7|                        アリス は AEGIRA を唱えた
 9|                        ボブ は呪文への抵抗力が増した
----
 7|                        アリス は AEGIRA を唱えた
 9|                        キャロル は呪文への抵抗力が増した
----
)";
constexpr char kHold[] = R"(
 7|                        アリス は NOXEL を唱えた
----
 7|                        アリス は NOXEL を唱えた
 9|                        ゴブリン王 は
11|                          麻痺してしまった
----
)";
constexpr char kSilence[] = R"(
 7|                        アリス は TACERA を唱えた
----
 7|                        アリス は TACERA を唱えた
 9|                        ゴブリン王 は
11|                          呪文を封じられた
----
)";
// Each member gets his own outcome and his own pause, and the one who resists does not end the
// spell for those after him.
constexpr char kSilenceOnMember[] = R"(
 7|                        ゴブリン王 は
 9|                          TACERA を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス は呪文を封じられた
----
 7|                        ゴブリン王 は
 9|                        ボブ は呪文に抵抗した
----
 7|                        ゴブリン王 は
 9|                        キャロル は呪文を封じられた
----
)";
// Goes like the silence film, member by member, with the resistance line in the same row as the
// effect.
constexpr char kHoldOnMember[] = R"(
 7|                        ゴブリン王 は
 9|                          NOXEL を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス は麻痺してしまった
----
 7|                        ゴブリン王 は
 9|                        ボブ は呪文に抵抗した
----
 7|                        ゴブリン王 は
 9|                        キャロル は麻痺してしまった
----
)";
// Two monsters stand in the group, so the same report is shown twice.
constexpr char kNullification[] = R"(
 7|                        アリス は BREKAM を唱えた
----
 7|                        アリス は BREKAM を唱えた
 9|                        ゴブリン王 は
11|                          呪文抵抗力を減らされた
----
 7|                        アリス は BREKAM を唱えた
 9|                        ゴブリン王 は
11|                          呪文抵抗力を減らされた
----
)";
constexpr char kDeath[] = R"(
 7|                        アリス は NEKUDA を唱えた
----
 7|                        アリス は NEKUDA を唱えた
 9|                        ゴブリン王 は倒れた
----
)";
// A resisted spell still pauses once, with its line in row 9 where the fall would stand.
constexpr char kDeathResisted[] = R"(
 7|                        アリス は NEKUDA を唱えた
----
 7|                        アリス は NEKUDA を唱えた
 9|                        ゴブリン王 は呪文に抵抗した
----
)";
constexpr char kMemberResists[] = R"(
 7|                        ゴブリン王 は
 9|                          NEKUDA を唱えた
----
 7|                        ゴブリン王 は
 9|                        アリス は呪文に抵抗した
----
)";
// This report leaves row 9 blank and writes name and effect together in row 11, once for each of
// the two monsters.
constexpr char kAnnihilation[] = R"(
 7|                        アリス は ERASUM を唱えた
----
 7|                        アリス は ERASUM を唱えた
11|                        ゴブリン王 は消滅した
----
 7|                        アリス は ERASUM を唱えた
11|                        ゴブリン王 は消滅した
----
)";
// A sealed monster still announces its spell and waits; the refusal is added in row 11 as a second
// pause and no effect follows.
constexpr char kSealedMonster[] = R"(
 7|                        ゴブリン王 は
 9|                          KESTA を唱えた
----
 7|                        ゴブリン王 は
 9|                          KESTA を唱えた
11|                        しかし呪文は封じられている
----
)";
constexpr char kMonsterSpellLost[] = R"(
 7|                        ゴブリン王 は
 9|                          KESTA X 2 を唱えた
----
 7|                        ゴブリン王 は
 9|                          KESTA X 2 を唱えた
11|                        しかし呪文は失われている
----
)";
constexpr char kSilencedMember[] = R"(
 7|                        アリス は KESTA を唱えた
----
 7|                        アリス は KESTA を唱えた
11|                        しかし呪文は声にならない
----
)";
// The refusal takes the place of the announcement, so no spell name appears and the film has a
// single frame.
constexpr char kConfusedMember[] = R"(
 7|                        アリス は 呪文を
10|                        唱えることができない
----
)";
// Outside a fight the announcement stands in row 14 and the report in row 16, not in rows 7 and 9.
// The 4 is a die roll, and this case sets no generator state of its own, so an added draw or
// another seed before the cast would change it.
constexpr char kHeal[] = R"(
14|                        アリス は ORUNA を唱えた
----
14|                        アリス は ORUNA を唱えた
16|                        キャロル は HP が  4  だけ回復した
----
)";
constexpr char kRaiseFails[] = R"(
14|                        アリス は REVIKA を唱えた
----
14|                        アリス は REVIKA を唱えた
16|                        キャロル は復活に失敗した !
----
)";
constexpr char kCure[] = R"(
14|                        アリス は PURIO を唱えた
----
14|                        アリス は PURIO を唱えた
16|                        ボブ は回復した
----
)";
// The party's protection is reported once for everybody, and the name is that of caster 2, taken
// from the hundreds of 200.
constexpr char kProtection[] = R"(
14|                        キャロル は EGIDEN を唱えた
----
14|                        キャロル は EGIDEN を唱えた
16|                        パーティーは AC が  2  低下した
----
)";
// Power 4 times multiplier 3 gives the 12, reported with a pause for each member.
constexpr char kMemberArmour[] = R"(
 7|                        アリス は TAMIRON X 3 を唱えた
----
 7|                        アリス は TAMIRON X 3 を唱えた
 9|                        アリス は AC が  12  低下した
----
 7|                        アリス は TAMIRON X 3 を唱えた
 9|                        ボブ は AC が  12  低下した
----
 7|                        アリス は TAMIRON X 3 を唱えた
 9|                        キャロル は AC が  12  低下した
----
)";
constexpr char kAgility[] = R"(
 7|                        アリス は HASTRA を唱えた
----
 7|                        アリス は HASTRA を唱えた
 9|                        アリス は 敏捷度が  5  だけ増加した
----
 7|                        アリス は HASTRA を唱えた
 9|                        ボブ は 敏捷度が  5  だけ増加した
----
 7|                        アリス は HASTRA を唱えた
 9|                        キャロル は 敏捷度が  5  だけ増加した
----
)";


// Adds the filming of a cast to the shared fixture; the game itself and the casting come from
// there.
class SplScreens : public SplFixture {
 protected:
  // The cast under the headless front end, every message waiting for a key;
  // the grids of its waits, each a line "ROW|TEXT" for every row that is not
  // blank (the whole row, its trailing blanks dropped) and "----" at its end.
  std::string Film(float code, float casterTarget, float n) {
    // Long enough that a message is ended by the script's key and not by its own time, so a frame
    // cannot be missed.
    g.GameState[GameState::MessageTime] = 10000;
    // The longest film here, the priest's spell on three members, has seven frames. A ninth wait
    // would be neither filmed nor answered, so a longer report needs a higher number.
    constexpr int kMost = 8;
    std::string script;
    // The grid is taken before the key, since the key lets the message go.
    for (int i = 0; i < kMost; ++i) script += "grid " + Frame(i) + "\nkey Enter\n";
    // The cases share the same file names. Without the removal, a short film would go on with the
    // frames of a longer one before it.
    for (int i = 0; i < kMost; ++i) std::remove(Frame(i).c_str());
    EXPECT_TRUE(RunScript(script, [&] { Cast(code, casterTarget, n); }));
    std::string film;
    for (int i = 0; i < kMost; ++i) {
      const std::string grid = testing_support::ReadWholeFile(Frame(i));
      // The first empty frame ends the film, as the script has room for more waits than most casts
      // have.
      if (grid.empty()) break;
      std::istringstream rows(testing_support::TrimmedGrid(grid));
      int r = 0;
      // The row counter runs over blank rows too, so the number printed is the real screen row
      // although blank ones are dropped.
      for (std::string row; std::getline(rows, row); ++r)
        if (!row.empty()) film += (r < 10 ? " " : "") + std::to_string(r) + "|" + row + "\n";
      film += "----\n";
    }
    return film;
  }
  static std::string Frame(int i) { return testing_support::OwnFile("spl_frame" + std::to_string(i) + ".txt"); }
};

// One case a family of messages: a member's spell on a group and a
// monster's on the party, the damage and the falls, sleep and its kin, the
// seals, armour and resistance, the hold and the silence, death and its
// resistance, annihilation, a spell lost, sealed or silenced, a cast refused
// to the confused, and the members' own spells. Where a draw decides, the
// generator is set to a state that gives the outcome named.
TEST_F(SplScreens, EachFamilyOfMessagesStandsWholePauseAfterPause) {
  // With power 1 the die can only fall 1, so the damage is count times multiplier whatever the
  // draw: count 1 at multiplier 5 gives the 5 of the first film.
  auto fixed = [&](int s, float count, float target) {
    g.SpellTable(s, SpellTable::Power) = 1;
    g.SpellTable(s, SpellTable::Count) = count;
    g.SpellTable(s, SpellTable::Target) = target;
  };
  // Asks for a state whose second draw, taken as a percentage, is at least the given bound; the
  // first draw is left open. The draws after the second are not pinned either, so in the films
  // with several targets the later outcomes rest on the state that StateWhere returns.
  auto second = [&](double atLeast) {
    StateWhere(2, [atLeast](const std::vector<double>& d) { return d[1] * 100 >= atLeast; });
  };
  struct Case {
    const char* name;
    // May be null, for a case that needs nothing beyond the fixture's own setup.
    std::function<void()> prepare;
    // The hundreds of the code say who casts: 0 a member outside a fight, 1 a member in one, 2 a
    // monster. For a member's spell on monsters the tens of casterTarget give the group, so 10 is
    // group 1; for a monster's spell the units count members from 1, so 2 is the second.
    float code, casterTarget, n;
    const char* expected;
  };
  const Case cases[] = {
      {"a priest's damage fells a monster", [&] { fixed(2, 1, 1); Group(1, 2, 5); }, 102, 10, 5, kPriestFells},
      {"a monster's priest damage kills a member",
       [&] {
         // Count 50 is more than any member has left, so each of the three dies.
         fixed(2, 50, 2);
         Group(0, 1, 50);
         g.MemberValues(1, MemberValues::HP) = 7;
       },
       202, 0, 1, kPriestOnMembers},
      {"a monster's fire on a member", [&] { fixed(32, 30, 1); Group(0, 1, 50); }, 232, 1, 1, kFireOnMember},
      {"sleep", [&] { Group(0, 3, 40); }, 131, 0, 1, kSleep},
      {"paralysis", [&] { g.SpellTable(31, SpellTable::Power) = 2; Group(0, 3, 40); }, 131, 0, 1, kParalysis},
      {"stone", [&] { g.SpellTable(31, SpellTable::Power) = 3; Group(0, 3, 40); }, 131, 0, 1, kStone},
      {"a monster's sleep on a member",
       [&] {
         g.SpellTable(31, SpellTable::Target) = 1;
         Group(0, 1, 40);
         // Called last, after the tables are ready, so the cast starts from this state. The second
         // draw is the one that lets the sleep take hold.
         second(40);
       },
       231, 2, 1, kSleepOnMember},
      {"the seals", [&] { g.SpellTable(54, SpellTable::Power) = 1; Group(0, 1, 40); second(30); }, 154, 0, 1, kSeals},
      {"armour weakened", [&] { Group(0, 1, 40); }, 135, 0, 2, kArmourWeakened},
      {"a monster weakens the party's armour", [&] { Group(0, 1, 40, 999); }, 239, 0, 1, kMembersArmour},
      {"resistance", nullptr, 157, 0, 1, kResistance},
      {"the hold", [&] { Group(0, 1, 40); StateWhere(3, [](const std::vector<double>& d) { return d[2] * 100 >= 25; }); },
       109, 0, 1, kHold},
      {"silence", [&] { Group(0, 1, 40); second(20); }, 106, 0, 1, kSilence},
      {"a monster silences a member", [&] { Group(0, 1, 40); second(40); }, 206, 1, 1, kSilenceOnMember},
      {"a monster holds a member", [&] { Group(0, 1, 40); StateWhere(3, [](const std::vector<double>& d) { return d[2] * 100 >= 40; }); },
       209, 1, 1, kHoldOnMember},
      {"the nullification lowered", [&] { Group(2, 2, 40, 0, 100); }, 130, 20, 1, kNullification},
      {"death fells", [&] { Group(0, 1, 40); second(43); }, 122, 0, 1, kDeath},
      {"death resisted", [&] { Group(0, 1, 40); StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 < 43; }); },
       122, 0, 1, kDeathResisted},
      {"a member resists a monster's death",
       [&] { Group(0, 1, 40); StateWhere(2, [](const std::vector<double>& d) { return d[1] * 100 < 40; }); }, 222, 1, 1,
       kMemberResists},
      {"annihilation", [&] { Group(0, 2, 40, 8); }, 143, 0, 1, kAnnihilation},
      {"a sealed monster", [&] { Group(0, 1, 50); g.MonsterState(0, 0, MonsterState::Seals) = 1; }, 202, 0, 1,
       kSealedMonster},
      {"a monster's spell lost", [&] { g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 1; Group(1, 3, 50, 40); }, 202,
       2 * 1000 + 1 * 100 + 1, 1, kMonsterSpellLost},
      {"a silenced member", [&] { Group(0, 1, 40); g.PartyCombat(0, PartyCombat::Silenced) = 1; }, 102, 0, 1,
       kSilencedMember},
      {"a confused member", [&] { g.GameState[GameState::Affliction] = 3; }, 112, 0, 1, kConfusedMember},
      {"a heal", [&] { g.MemberValues(2, MemberValues::HP) = 5; }, 1, 2, 1, kHeal},
      {"a raise fails", [&] {
         // Faith 1 fails a raise whatever is drawn, so no state has to be chosen for this film.
         g.MemberStats(0, MemberStats::StatColumn(Stat::Faith)) = 1;
         g.MemberStats(2, MemberStats::Condition) = 20000;
         g.MemberValues(2, MemberValues::HP) = 0;
       }, 21, 2, 1, kRaiseFails},
      {"a cure", [&] { g.MemberStats(1, MemberStats::Condition) = 1001; }, 16, 1, 1, kCure},
      {"the party's protection", nullptr, 17, 200, 1, kProtection},
      {"a member's armour in a fight", nullptr, 113, 0, 3, kMemberArmour},
      {"agility", nullptr, 155, 0, 1, kAgility},
  };
  // Taken by reference because the name of a kept film comes from the position of c in the array;
  // a copy would have no such position.
  for (const Case& c : cases) {
    // All cases run inside one test, and several rewrite the spell table or the members, so the
    // game is made new and set up again each time. The preparation has to come after that, or the
    // setup would undo it.
    g = Game{};
    SetUp();
    if (c.prepare) c.prepare();
    const std::string film = Film(c.code, c.casterTarget, c.n);
    // A film that differs is kept in build/screens/ to look at.
    if (film != testing_support::Screen(c.expected))
      std::ofstream(testing_support::ScreenFile("spl_film_" + std::to_string(&c - cases) + ".txt")) << film;
    // A mismatch does not stop the loop, so one run reports every film that differs, each under
    // the name of its case.
    EXPECT_EQ(film, testing_support::Screen(c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace game::testing
