// The bestiary: pages built from DefeatedMonsters, paging and leaving, the
// detail page and its reveal stages.
#include "monsters/bestiary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "runtime/numform.h"
#include "frontend/front_ends.h"
#include "game/choices.h"
#include "game/mouse.h"
#include "monster_fixture.h"
#include "monsters/mname.h"

namespace game {
namespace {

// The detail pages read whole: without a picture (its two texts), with the
// species picture at the bottom reached (number and type), and of a monster
// not yet revealed.
constexpr char kDetailUnnamed[] = R"(
                                            経験値           3740
 LARGE MUMMY                                ＨＰ             25  ～  78
                                            神聖呪文        Ｎｏ
                                            魔法呪文        Ｎｏ
                                            攻撃回数         2
                                            ブレス          Ｎｏ
                                            毒              Ｎｏ
                                            麻痺            Ｎｏ
          不確定名                          石化            Ｎｏ
                                            クリティカル    Ｎｏ
          MUMMY                             ゲイズ          Ｎｏ
                                            ドレイン         1 レベル
                                            仲間を呼ぶ      Ｎｏ
                                            逃走する        Ｎｏ
                                            交渉可能        Ｙｅｓ
                                            回復            Ｎｏ
                                            呪文無効化       30 %
                                            ＡＣ            -23
                                            敏捷度           9  ～  13
                                            レベル           17
                                            眠り耐性        Ｙｅｓ
                                            火炎耐性        Ｎｏ
             Hit Any Key                    寒冷耐性        Ｎｏ
                                            出現数           4  ～  8
)";
constexpr char kDetailWithoutPicture[] = R"(
                                            経験値           1734000
 ULTRA BRIGHT ARCH DEMON KING               ＨＰ             6658  ～  46637
                                            神聖呪文        Ｎｏ
                                            魔法呪文        レベル 7
                                            攻撃回数         1
                                            ブレス          Ｎｏ
                                            毒              Ｙｅｓ
                                            麻痺            Ｙｅｓ
          不確定名                          石化            Ｎｏ
                                            クリティカル    Ｎｏ
          DEMON                             ゲイズ          Ｎｏ
                                            ドレイン         178 レベル
                                            仲間を呼ぶ      Ｙｅｓ
                                            逃走する        Ｎｏ
                                            交渉可能        Ｎｏ
                                            回復            毎ラウンド 1798
                                            呪文無効化       90 %
               No.  29999                   ＡＣ            -20373
                                            敏捷度           23  ～  38
               ＴＹＰＥ                     レベル           28801
               悪魔                         眠り耐性        Ｙｅｓ
                                            火炎耐性        Ｙｅｓ
                                            寒冷耐性        Ｙｅｓ
                                            出現数           3  ～  9
)";
constexpr char kDetailPictured[] = R"(
                                            経験値           1770000
 ULTRA BRIGHT ARCH PHOENIX KING             ＨＰ             13375  ～  130916
                                            神聖呪文        レベル 7
                                            魔法呪文        レベル 7
                                            攻撃回数         1
                                            ブレス          Ｎｏ
                                            毒              Ｎｏ
                                            麻痺            Ｎｏ
                                            石化            Ｎｏ
                                            クリティカル    Ｎｏ
                                            ゲイズ          Ｎｏ
                                            ドレイン        Ｎｏ
                                            仲間を呼ぶ      Ｎｏ
                                            逃走する        Ｎｏ
                                            交渉可能        Ｙｅｓ
                                            回復            毎ラウンド 5991
                                            呪文無効化       150 %
               No.  30000                   ＡＣ            -29989
                                            敏捷度           23  ～  38
               ＴＹＰＥ                     レベル           29401
               幻獣                         眠り耐性        Ｙｅｓ
                                            火炎耐性        Ｙｅｓ
                                            寒冷耐性        Ｙｅｓ
                                            出現数           1  ～  1
)";
constexpr char kDetailHidden[] = R"(

 DOG






          不確定名

          DOG                               現在のキャラクターレベルでは

                                            詳細を見ることはできない
)";


std::string Shot(const char* name) { return "shot " + testing_support::ScreenFile(std::string(name) + ".png") + "\n"; }

class Bestiary : public testing::MonsterFixture {
 protected:
  // Marks the first `count` ids of the form start + k x step.
  void Defeat(int count, int start = 0, int step = 1) {
    for (int k = 0; k < count; ++k) MarkMonsterDefeated(g, start + k * step);
  }
  // Runs KIROKU under the script; its "grid" lines capture the text grid.
  void Run(const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.GameState[GameState::MonsterPicturesOff] = 1;
      KIROKU(g);
      left = true;
      return 0;
    });
  }
  static std::string GridCmd(const std::string& name) {
    return "grid " + testing_support::OwnFile(name + ".txt") + "\n";
  }
  static std::string Grid(const std::string& name) {
    return testing_support::ReadWholeFile(testing_support::OwnFile(name + ".txt"));
  }
  static std::string Line(const std::string& grid, int r) {
    size_t at = 0;
    for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
    return grid.substr(at, grid.find('\n', at) - at);
  }
  bool left = false;
};

TEST_F(Bestiary, MarksAreBitsOfFifteenIdsAnElement) {
  MarkMonsterDefeated(g, 14);
  MarkMonsterDefeated(g, 15);
  MarkMonsterDefeated(g, 15);
  MarkMonsterDefeated(g, 29999);
  EXPECT_EQ(g.DefeatedMonsters[0], 16384);
  EXPECT_EQ(g.DefeatedMonsters[1], 1);
  EXPECT_EQ(g.DefeatedMonsters[1999], 16384);
  EXPECT_TRUE(MonsterDefeated(g, 15));
  EXPECT_FALSE(MonsterDefeated(g, 16));
}

TEST_F(Bestiary, AnEmptyBookShowsOnlyTheBackButtonAndAnyKeyLeaves) {
  g.DefeatedMonsters[2000] = 12345;  // the settings word is not part of the book
  Run(GridCmd("bestiary_empty") + Shot("bestiary_empty") + "click 100 100\nkey Right\n");
  EXPECT_TRUE(left);
  EXPECT_EQ(Grid("bestiary_empty"), std::string(24, '\n'));
  EXPECT_EQ(con::Pixels()[400 * 640 + 200], 1);  // inside the drawn button
}

TEST_F(Bestiary, TheLastPagesLeaveZoneReachesBeyondItsBox) {
  Defeat(3);
  Run("click 470 400\n");
  EXPECT_TRUE(left);
  left = false;
  Run("click 470 387\n");  // above the zone: nothing; the script's end closes the window
  EXPECT_FALSE(left);
}

// Where a click answers, at each edge of each area and one pixel beyond:
// a full page's two buttons (open below), the last page's, and the entries
// of both columns. A click nowhere leaves the page as it was.
TEST_F(Bestiary, EachClickAreaAtItsEdges) {
  enum Outcome { Nothing, Next, Leave, Entry };
  struct Case {
    int defeated, x, y;
    Outcome outcome;
    int entry = 0;  // the monster id of the entry opened
  };
  const Case cases[] = {
      // The full page's "next" and "back".
      {41, 168, 390, Next},    {41, 167, 400, Nothing},  {41, 276, 431, Next},     {41, 277, 400, Nothing},
      {41, 200, 389, Nothing}, {41, 372, 390, Leave},    {41, 371, 400, Nothing},  {41, 480, 431, Leave},
      {41, 481, 400, Nothing},
      // The last page's "back", to x 480 below row 388.
      {3, 180, 388, Leave},    {3, 179, 400, Nothing},   {3, 480, 400, Leave},     {3, 481, 400, Nothing},
      {3, 200, 387, Nothing},
      // The entries: 18 pixels a row from y 18, x 44 to 318 and 364 to 638.
      {41, 44, 18, Entry, 0},  {41, 43, 25, Nothing},    {41, 318, 35, Entry, 0},  {41, 319, 25, Nothing},
      {41, 100, 17, Nothing},  {41, 100, 36, Entry, 1},  {41, 100, 53, Entry, 1},  {41, 100, 54, Entry, 2},
      {41, 364, 18, Entry, 20}, {41, 363, 25, Nothing},  {41, 638, 25, Entry, 20}, {41, 639, 25, Nothing},
      // Below the last entry of a page that is not full: nothing.
      {3, 100, 72, Nothing},   {3, 100, 71, Entry, 2},
  };
  for (const Case& c : cases) {
    con::Cls();
    for (int w = 0; w < 3; ++w) g.DefeatedMonsters[w] = 0;  // ids 0 to 44
    Defeat(c.defeated);
    left = false;
    Run("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" + GridCmd("clicked"));
    SCOPED_TRACE(::testing::Message() << c.defeated << " at " << c.x << "," << c.y);
    EXPECT_EQ(left, c.outcome == Leave);
    if (c.outcome == Leave) continue;
    const std::string first = Line(Grid("clicked"), 1);
    if (c.outcome == Entry)
      EXPECT_EQ(first.substr(0, 1 + MonsterNamesOf(g, c.entry).full.size()),
                " " + con::ToUtf8(MonsterNamesOf(g, c.entry).full));
    else
      EXPECT_EQ(first.substr(0, 5), c.outcome == Next ? "   41" : "    1");
  }
}

// The two buttons of a full page drawn where they answer: the white frame on
// each edge, the fill inside, the black around.
TEST_F(Bestiary, AFullPagesButtonsAreDrawnOnTheirEdges) {
  Defeat(41);
  Run("type 0\n");
  ASSERT_TRUE(left);
  const uint8_t* const px = con::Pixels();
  auto at = [&](int x, int y) { return static_cast<int>(px[static_cast<size_t>(y) * 640 + x]); };
  for (const Rect b : {Rect{168, 390, 276, 431}, Rect{372, 390, 480, 431}}) {
    SCOPED_TRACE(b.x1);
    const int y = 395, x = b.x1 + 5;  // clear of the labels
    EXPECT_EQ(std::vector<int>({at(b.x1 - 1, y), at(b.x1, y), at(b.x1 + 1, y)}), std::vector<int>({0, 15, 1}));
    EXPECT_EQ(std::vector<int>({at(b.x2 - 1, y), at(b.x2, y), at(b.x2 + 1, y)}), std::vector<int>({1, 15, 0}));
    EXPECT_EQ(std::vector<int>({at(x, b.y1 - 1), at(x, b.y1), at(x, b.y1 + 1)}), std::vector<int>({0, 15, 1}));
    EXPECT_EQ(std::vector<int>({at(x, b.y2 - 1), at(x, b.y2)}), std::vector<int>({1, 15}));
  }
}

// A name longer than its place is cut at 34 characters, short of the right column.
TEST_F(Bestiary, ALongNameIsCutAt34) {
  MarkMonsterDefeated(g, 28830);  // ULTRA BRIGHT TERRIBLE POLTERGEIST PRINCE
  Run(GridCmd("bestiary_long") + "type x\n");
  EXPECT_EQ(Line(Grid("bestiary_long"), 1), "    1 ULTRA BRIGHT TERRIBLE POLTERGEIST");
}

// Key 3 passes over a hundred pages: from the first, the 101st.
TEST_F(Bestiary, KeyThreeLandsAHundredPagesOn) {
  Defeat(4100);
  Run("type 3\n" + GridCmd("bestiary_p101") + "type 0\n");
  EXPECT_EQ(Line(Grid("bestiary_p101"), 1).substr(0, 5), " 4001");
}

TEST_F(Bestiary, FullPagesNumberOnAndTheNextPageFollows) {
  Defeat(41, 0, 7);  // ids 0, 7, ... 280: across elements
  Run(GridCmd("bestiary_p1") + Shot("bestiary_p1") + "type 1\n" + GridCmd("bestiary_p2") + Shot("bestiary_p2") +
      "type 9\n");
  EXPECT_TRUE(left);
  const std::string p1 = Grid("bestiary_p1"), p2 = Grid("bestiary_p2");
  EXPECT_EQ(Line(p1, 1), "    1 ORC" + std::string(31, ' ') + "   21 HIGH CHIMERA");
  EXPECT_EQ(Line(p1, 2), "    2 SKELETON" + std::string(26, ' ') + "   22 HIGH DRAGON");
  EXPECT_EQ(Line(p1, 20).substr(40), "   40 MIGHTY BISHOP");
  EXPECT_EQ(Line(p1, 22), "");  // the button labels are drawn, not printed
  EXPECT_EQ(Line(p2, 1), "   41 MIGHTY POLTERGEIST");
  EXPECT_EQ(Line(p2, 2), "");
}

// A page whose last entry is the next-to-last bit of its element: the next
// page goes on with the element's last bit. The first entry of a full page
// is a click like any other.
TEST_F(Bestiary, TheNextPageGoesOnWithTheLastBitOfAnElement) {
  Defeat(41, 4);  // ids 4 to 44: the 40th, id 43, is bit 13 of element 2
  g.PartyState[PartyState::DeepestFloor] = 1100;
  Run("click 100 25\n" + GridCmd("bestiary_first") + "type x\ntype 1\n" + GridCmd("bestiary_p2") + "type x\n");
  EXPECT_TRUE(left);
  EXPECT_EQ(Line(Grid("bestiary_first"), 1).substr(0, 5), " BAT ");  // id 4's detail page
  EXPECT_EQ(Line(Grid("bestiary_p2"), 1), "   41 SPHINX");           // id 44
}

TEST_F(Bestiary, KeysTwoAndThreeSkipTenAndAHundredPages) {
  Defeat(4000);
  // "n" and "N" lead to page 3, "2" to page 13; "3" on page 13 runs out of the book's 100 pages and
  // shows the last page, which holds nothing.
  Run("type n\ntype N\ntype 2\n" + GridCmd("bestiary_p13") + "type 3\n" + GridCmd("bestiary_last") + "type x\n");
  EXPECT_TRUE(left);
  EXPECT_EQ(Line(Grid("bestiary_p13"), 1).substr(0, 5), "  481");
  EXPECT_EQ(Grid("bestiary_last"), std::string(24, '\n'));
}

// Pages skipped are only counted, yet the page a skip lands on is the one
// paging there shows, to the pixel. Neither borrows the fight's name row or
// the monster argument.
TEST_F(Bestiary, ASkipLandsOnTheScreenThatPagingThereShows) {
  Defeat(4000, 7, 3);
  auto capture = [](const std::string& name) {
    return "grid " + testing_support::OwnFile(name + ".txt") + "\nshot " + testing_support::OwnFile(name + ".png") + "\n";
  };
  auto read = [](const std::string& file) { return testing_support::ReadWholeFile(testing_support::OwnFile(file)); };
  g.GroupNames(0, 0) = "fight";
  g.GameState[GameState::MonsterIdArg] = 77;
  Run("type 1\ntype 2\n" + capture("skipped") + "type 0\n");
  EXPECT_EQ(g.GroupNames(0, 0), "fight");
  EXPECT_EQ(g.GameState[GameState::MonsterIdArg], 77);
  std::string paging;
  for (int i = 0; i < 11; ++i) paging += "type 1\n";
  Run(paging + capture("paged") + "type 0\n");
  EXPECT_EQ(Line(Grid("skipped"), 1).substr(0, 5), "  441");  // page 12
  EXPECT_EQ(read("skipped.txt"), read("paged.txt"));
  EXPECT_TRUE(read("skipped.png") == read("paged.png")) << "the pictures differ";
  EXPECT_EQ(g.GroupNames(0, 0), "fight");
  EXPECT_EQ(g.GameState[GameState::MonsterIdArg], 77);
}

TEST_F(Bestiary, TheDetailPageReturnsToTheSamePageWithTheSameNumbers) {
  Defeat(100);
  g.PartyState[PartyState::DeepestFloor] = 1100;
  // Page 3, the last, holds entries 81 to 100 in its left column; the click opens entry 82.
  Run("type 1\ntype 1\n" + GridCmd("bestiary_before") + "click 100 40\nwait 120\n" + GridCmd("bestiary_detail") +
      Shot("bestiary_detail") + "click 5 5\n" + GridCmd("bestiary_after") + "key Enter\n");
  EXPECT_TRUE(left);
  EXPECT_EQ(Grid("bestiary_before"), Grid("bestiary_after"));
  EXPECT_EQ(Line(Grid("bestiary_after"), 1), "   81 LARGE POLTERGEIST");  // id 80
  EXPECT_TRUE(testing_support::ScreenIs("bestiary_detail.txt", kDetailUnnamed));
  const std::string detail = Grid("bestiary_detail");
  // Position 1 of page 3: entry 82, id 81: species 31 MUMMY, size 1: LARGE MUMMY.
  EXPECT_EQ(Line(detail, 1).substr(0, 12), " LARGE MUMMY");
  EXPECT_NE(detail.find("不確定名"), std::string::npos);
  EXPECT_NE(detail.find("   Hit Any Key   "), std::string::npos) << detail;
  EXPECT_NE(detail.find("                                            ドレイン         1 レベル\n"), std::string::npos);
  EXPECT_NE(detail.find("                                            出現数           4  ～  8\n"), std::string::npos);
}

// A 2 x 2 bitmap of one colour (24 bits a pixel, rows padded to 4 bytes).
std::string SolidBitmap(uint8_t r, uint8_t gr, uint8_t b) {
  std::string bmp = "BM";
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le(54 + 16, 4), le(0, 4), le(54, 4);
  le(40, 4), le(2, 4), le(2, 4), le(1, 2), le(24, 2), le(0, 4), le(16, 4), le(2835, 4), le(2835, 4), le(0, 4),
      le(0, 4);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 2; ++x) bmp += {static_cast<char>(b), static_cast<char>(gr), static_cast<char>(r)};
    bmp += std::string(2, '\0');
  }
  return bmp;
}

TEST_F(Bestiary, TheDetailPageShowsTheSpeciesPictureOrItsTwoTextsAndAtTheBottomNumberAndType) {
  namespace fs = std::filesystem;
  const fs::path dir = testing_support::OwnFolder() / "pictures";
  fs::create_directories(dir);
  std::ofstream(dir / "32VOR.BMP", std::ios::binary) << SolidBitmap(255, 255, 0);  // species 49
  MarkMonsterDefeated(g, 29999);
  MarkMonsterDefeated(g, 29998);  // species 48: no picture file
  g.MemberStats(GlobalRow::Afflictions, MemberStats::GlobalColumn) = 30001;  // the bottom reached
  // The last case turns pictures off: the texts stand in for a picture that is there.
  struct Case { int clickY; bool pictured; const char* type; bool off = false; };
  for (const Case c : {Case{22, false, "悪魔"}, Case{40, true, "幻獣"}, Case{40, false, "幻獣", true}}) {
    con::HeadlessRun run;
    run.dir = dir.string();
    const std::string name = c.off ? "bestiary_off" : c.pictured ? "bestiary_pic" : "bestiary_nopic";
    run.script = "click 100 " + std::to_string(c.clickY) + "\n" + GridCmd(name) + Shot(name.c_str()) + "type x\ntype x\n";
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      g.GameState[GameState::MonsterPicturesOff] = c.off ? 1 : 0;
      KIROKU(g);
      return 0;
    });
    if (!c.off) {
      EXPECT_TRUE(testing_support::ScreenIs(name + ".txt", c.pictured ? kDetailPictured : kDetailWithoutPicture));
    }
    const std::string grid = Grid(name);
    EXPECT_EQ(grid.find("不確定名") == std::string::npos, c.pictured) << grid;
    EXPECT_NE(grid.find("ＴＹＰＥ"), std::string::npos) << grid;
    EXPECT_NE(grid.find(c.type), std::string::npos) << grid;
    EXPECT_NE(Line(grid, 17).find("No.  " + std::to_string(29998 + (c.clickY == 40 ? 2 : 1)) + " "), std::string::npos)
        << grid;
  }
  fs::remove_all(dir);
}

// A monster beyond what the roster's deepest floor reveals: its names and
// the word that nothing more is shown, read whole.
TEST_F(Bestiary, TheDetailPageOfAMonsterNotYetRevealedSaysSo) {
  Defeat(3);
  g.PartyState[PartyState::DeepestFloor] = 0;
  Run("click 100 58\n" + GridCmd("bestiary_hidden") + Shot("bestiary_hidden") + "type x\ntype x\n");
  EXPECT_TRUE(testing_support::ScreenIs("bestiary_hidden.txt", kDetailHidden));
}

TEST(BestiaryStage, BandsOfTheDeepestFloor) {
  struct Case { float D; int m; bool bottom; int stage; };
  for (const Case c : {Case{1024, 1000, false, 3}, Case{1025, 1000, false, 5}, Case{6400, 6399, false, 5},
                       Case{6400, 6400, false, 4}, Case{6401, 6400, false, 5}, Case{0, 0, false, 2},
                       Case{0, 1, false, 1}, Case{0, 2, false, 0}, Case{0, 29999, true, 6},
                       Case{7000, 29999, false, 2}, Case{7000, 25000, false, 3}, Case{2000, 29999, false, 1},
                       // Just past 6400 a monster beyond twice D: the deep band's 5,
                       // where the band below would give 3.
                       Case{6401, 12801, false, 5},
                       // Each bound of each band met exactly: a multiple of D equal to
                       // the id is not beyond it, so the stage below.
                       Case{7000, 13999, false, 5}, Case{7000, 14000, false, 4}, Case{7000, 21000, false, 3},
                       Case{7000, 28000, false, 2}, Case{2000, 3000, false, 3}, Case{2000, 4000, false, 2},
                       Case{2000, 8000, false, 1}, Case{100, 40, false, 5}, Case{100, 60, false, 4},
                       Case{100, 301, false, 1}, Case{100, 502, false, 0}}) {
    EXPECT_EQ(RevealStage(c.D, c.m, c.bottom), c.stage) << c.D << " " << c.m;
  }
}

TEST_F(Bestiary, ProfileValuesAndWhatEachStageHides) {
  ProfileLine lines[24];
  auto value = [&](int r) { return con::ToUtf8(lines[r].value); };
  BestiaryProfile(g, 49, 5, lines);
  EXPECT_EQ(value(1), " 50  ～  320 ");
  EXPECT_EQ(value(16), " 150 %");
  EXPECT_EQ(value(15), "毎ラウンド 1 ");
  EXPECT_EQ(value(17), "-39 ");
  EXPECT_EQ(value(23), " 1  ～  1 ");
  EXPECT_EQ(value(2), "レベル 7 ");
  EXPECT_EQ(value(14), "Ｙｅｓ");
  BestiaryProfile(g, 49, 3, lines);
  EXPECT_EQ(value(17), "－１０以下");
  EXPECT_EQ(value(1), " 50 以上");
  EXPECT_EQ(value(18), "？");
  BestiaryProfile(g, 42, 4, lines);
  EXPECT_EQ(value(23), " 6  ～  9 ");  // 242: the most, 10, held at 9
  BestiaryProfile(g, 0, 1, lines);
  EXPECT_EQ(value(0), "１０００未満");
  EXPECT_EQ(value(5), "？");
  EXPECT_EQ(value(2), "Ｎｏ");
  BestiaryProfile(g, 0, 3, lines);
  EXPECT_EQ(value(0), " 30 ");
  EXPECT_EQ(con::ToUtf8(lines[21].label), "火炎耐性");
  for (int s : {17, 18, 20, 46, 48}) {
    BestiaryProfile(g, s, 3, lines);
    EXPECT_EQ(value(14), "Ｎｏ") << s;
  }
}

// Monster 48 has a value in every row that changes form with the stage
// (a spell school, drain, regeneration, nullify), so reading its whole
// profile at each stage shows where every row turns from "？" to a word to
// its number.
TEST_F(Bestiary, EveryRowOfTheProfileAtEachStage) {
  struct Row {
    const char* label;
    const char* atStage[6];
  };
  const char* const kQ = "？";
  const Row rows[24] = {
      {"経験値", {"１０００以上", "１０００以上", " 2890 ", " 2890 ", " 2890 ", " 2890 "}},
      {"ＨＰ", {kQ, kQ, " 20 以上", " 20 以上", " 20  ～  110 ", " 20  ～  110 "}},
      {"神聖呪文", {"Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"魔法呪文", {"Ｙｅｓ", "Ｙｅｓ", "レベル 7 ", "レベル 7 ", "レベル 7 ", "レベル 7 "}},
      {"攻撃回数", {kQ, kQ, kQ, " 1 ", " 1 ", " 1 "}},
      {"ブレス", {kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"毒", {kQ, "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ"}},
      {"麻痺", {kQ, "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ"}},
      {"石化", {kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"クリティカル", {kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"ゲイズ", {kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"ドレイン", {kQ, "Ｙｅｓ", "Ｙｅｓ", " 1 レベル", " 1 レベル", " 1 レベル"}},
      {"仲間を呼ぶ", {kQ, kQ, "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ"}},
      {"逃走する", {kQ, kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"交渉可能", {kQ, kQ, "Ｎｏ", "Ｎｏ", "Ｎｏ", "Ｎｏ"}},
      {"回復", {kQ, kQ, "Ｙｅｓ", "Ｙｅｓ", "毎ラウンド 1 ", "毎ラウンド 1 "}},
      {"呪文無効化", {kQ, kQ, "Ｙｅｓ", "Ｙｅｓ", " 90 %", " 90 %"}},
      {"ＡＣ", {kQ, kQ, "－９以上", "-7 ", "-7 ", "-7 "}},
      {"敏捷度", {kQ, kQ, kQ, " 9 以上", " 9  ～  14 ", " 9  ～  14 "}},
      {"レベル", {kQ, kQ, kQ, "１０以上", " 20 ", " 20 "}},
      {"眠り耐性", {kQ, kQ, "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ", "Ｙｅｓ"}},
      {"火炎耐性", {kQ, kQ, kQ, kQ, "Ｙｅｓ", "Ｙｅｓ"}},
      {"寒冷耐性", {kQ, kQ, kQ, kQ, "Ｙｅｓ", "Ｙｅｓ"}},
      {"出現数", {kQ, kQ, kQ, " 3  ～  9 ", " 3  ～  9 ", " 3  ～  9 "}},
  };
  ProfileLine lines[24];
  for (int stage = 1; stage <= 6; ++stage) {
    BestiaryProfile(g, 48, stage, lines);
    for (int r = 0; r < 24; ++r) {
      EXPECT_EQ(con::ToUtf8(lines[r].label), rows[r].label) << r;
      EXPECT_EQ(con::ToUtf8(lines[r].value), rows[r].atStage[stage - 1]) << rows[r].label << " at stage " << stage;
    }
  }
}

// One row of a profile where the species or the id decides it: a flag read
// from its own column, a spell level, nullify, the group size, drain by the
// id's 500s, and the hit points of a later labyrinth.
TEST_F(Bestiary, ProfileRowsOfSpeciesAndId) {
  struct Case {
    int id, stage, row;
    const char* value;
    int labyrinth;
  };
  const Case cases[] = {
      {8, 2, 6, "Ｙｅｓ", 0},          {41, 2, 8, "Ｙｅｓ", 0},        {21, 2, 9, "Ｙｅｓ", 0},
      {43, 5, 21, "Ｙｅｓ", 0},        {469, 3, 2, "レベル 7 ", 0},    {46, 5, 16, " 40 %", 0},
      {46, 4, 23, " 4  ～  8 ", 0},    {46, 2, 7, "Ｙｅｓ", 0},        {46, 3, 20, "Ｙｅｓ", 0},
      {15020, 4, 11, " 31 レベル", 0}, {150, 5, 1, " 38  ～  69 ", 16},
      // Each flag row against the columns beside it that the cases above
      // leave apart, and the magic code's breath and attack digits.
      {17, 2, 7, "Ｎｏ", 0},          {38, 2, 8, "Ｎｏ", 0},          {30, 2, 10, "Ｙｅｓ", 0},
      {25, 3, 12, "Ｙｅｓ", 0},        {0, 3, 13, "Ｙｅｓ", 0},         {31, 3, 20, "Ｙｅｓ", 0},
      {27, 5, 22, "Ｙｅｓ", 0},        {27, 5, 21, "Ｎｏ", 0},          {43, 2, 5, "Ｙｅｓ", 0},
      {47, 4, 4, " 5 ", 0},
  };
  ProfileLine lines[24];
  for (const Case& c : cases) {
    g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = static_cast<float>(c.labyrinth);
    BestiaryProfile(g, c.id, c.stage, lines);
    EXPECT_EQ(con::ToUtf8(lines[c.row].value), c.value) << c.id << " row " << c.row;
  }
}

// The words shown before the numbers, at each bound a monster's figures
// reach and the nearest figure on the other side: experience (a multiple of
// ten) at stage 2, armour at stage 3, level at stage 4.
TEST_F(Bestiary, TheBandWordsAtTheirBounds) {
  struct Band {
    int id;
    int stage;
    int row;
    long long figure;  // what the word stands for, as stage 5 shows it
    const char* word;
  };
  const Band cases[] = {
      {4900, 2, 0, 990, "１０００未満"},       {154, 2, 0, 1000, "１０００以上"},
      {1306, 2, 0, 9990, "１０００以上"},      {1954, 2, 0, 10000, "１００００以上"},
      {10158, 2, 0, 99960, "１００００以上"},  {19954, 2, 0, 100000, "１０００００以上"},
      {74, 3, 17, -8, "－９以上"},             {112, 3, 17, -10, "－１０以下"},
      {233, 3, 17, -98, "－１０以下"},         {277, 3, 17, -100, "－１００以下"},
      {1595, 3, 17, -998, "－１００以下"},     {2527, 3, 17, -1000, "－１０００以下"},
      {27824, 3, 17, -9998, "－１０００以下"}, {17889, 3, 17, -10000, "－１００００以下"},
      {28, 4, 19, 9, "１０未満"},              {32, 4, 19, 10, "１０以上"},
      {674, 4, 19, 99, "１０以上"},            {440, 4, 19, 100, "１００以上"},
      {4131, 4, 19, 997, "１００以上"},        {5512, 4, 19, 1000, "１０００以上"},
      {17843, 4, 19, 9997, "１０００以上"},    {15147, 4, 19, 10000, "１００００以上"},
  };
  ProfileLine lines[24];
  for (const Band& c : cases) {
    BestiaryProfile(g, c.id, 5, lines);
    EXPECT_EQ(con::ToUtf8(lines[c.row].value), con::ToUtf8(con::NumExpr(c.figure))) << c.id;
    BestiaryProfile(g, c.id, c.stage, lines);
    EXPECT_EQ(con::ToUtf8(lines[c.row].value), c.word) << c.id;
  }
}

}  // namespace
}  // namespace game
