// The adventure record's totals, the ranking file with its check number, and
// the play record read from the play log.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/test_folder.h"
#include "runtime/errors.h"
#include "runtime/numform.h"
#include "console/console_testing.h"
#include "game/items.h"
#include "game/save_pack.h"
#include "settings/adventure_record.h"
#include "settings/play_record.h"
#include "settings/ranking_file.h"
#include "settings/settings_common.h"
#include "settings/settings_fixture.h"

namespace game {
namespace {

using RecordsRun = testing::SettingsFixture;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

TEST(RankingCheck, TheWorkedExampleAndTheCaps) {
  RankingValues v;
  v.deepest = 123;
  v.level = 45;
  v.experience = 12345678;
  v.maxHp = 1234;
  v.lowestAc = -5;
  v.kills = 2500000;
  v.monsterKinds = 321;
  v.itemKinds = 456;
  v.gold = 7654321;
  EXPECT_EQ(RankingCheckOf(v), 3511025227472.0);
  v.lowestAc = -35;
  EXPECT_EQ(static_cast<long long>(RankingCheckOf(v)) / 1000000 % 10, 6) << "d7 = 35 MOD 29";
  RankingValues none;
  EXPECT_EQ(RankingCheckOf(none), 0) << "no counted character, nothing found";
  none.gold = kRecordGoldCap;
  EXPECT_EQ(RankingCheckOf(none), 37) << "d12 3, d13 7";
}

// One value at a time over a record of nothing, past the bound of each of its
// parts: the digit it gives in its place.
TEST(RankingCheck, EachValueGivesItsDigitPastItsBounds) {
  struct Case {
    const char* what;
    double RankingValues::*field;
    double value, check;
  };
  const Case cases[] = {
      {"floor 200: 23", &RankingValues::deepest, 200, 3e12},
      {"level 100045: 45", &RankingValues::level, 100045, 5e11},
      {"level 250: 31", &RankingValues::level, 250, 1e11},
      {"experience 75 x 10^7: 4", &RankingValues::experience, 750000000, 4e10},
      {"experience 65 x 10^7: 65", &RankingValues::experience, 650000000, 5e10},
      {"hit points 25 x 10^5: 2", &RankingValues::maxHp, 2500000, 2e8},
      {"hit points 20 x 10^5: 20", &RankingValues::maxHp, 2000000, 0},
      {"hit points 100050: 1 and 50", &RankingValues::maxHp, 100050, 1e8},
      {"armour -10: 10", &RankingValues::lowestAc, -10, 0},
      {"kills 60 x 10^6: 3", &RankingValues::kills, 60000000, 3e5},
      {"kills 15 x 10^6: 15", &RankingValues::kills, 15000000, 5e5},
  };
  for (const Case& c : cases) {
    RankingValues v;
    v.*c.field = c.value;
    EXPECT_EQ(RankingCheckOf(v), c.check) << c.what;
  }
}

TEST_F(RecordsRun, TotalsCountTheWholeRosterTheStockAndTheBits) {
  for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;  // nothing in stock
  g.MemberValues(0, MemberValues::Gold) = kRecordGoldCap - 9;
  g.MemberValues(5, MemberValues::Gold) = 5;
  g.GameValues[GameValues::ShopSpending] = 10;
  g.MemberValues(0, MemberValues::Kills) = 100;
  g.MemberValues(19, MemberValues::Kills) = 23;  // a free slot counts all the same
  g.DefeatedMonsters[0] = 3;
  g.DefeatedMonsters[5] = 32767;
  g.DefeatedMonsters[1999] = 16384;
  g.DefeatedMonsters[2000] = 1;  // the typed-choice flag, no monster
  g.ShopStock[0] = 25555 - 30;   // item 2: 3 pieces
  g.ShopStock[1] = 25555 - 6;    // item 6: digit 6 is no stock
  g.ShopStock[3] = 30000;        // above 25555: nothing
  g.ShopStock[1999] = -30000;    // items 9996 to 10000 at 5
  g.MemberStats(0, MemberStats::ItemSlots) = 2;
  g.MemberStats(0, MemberStats::ItemSlots + 1) = 6;
  g.MemberStats(3, MemberStats::ItemSlots + 7) = 10000;
  g.MemberStats(4, MemberStats::ItemSlots) = 6;
  RecordTotals r = ComputeRecordTotals(g);
  EXPECT_EQ(r.Gold, kRecordGoldCap);
  EXPECT_EQ(r.Kills, 123);
  EXPECT_EQ(r.MonsterKinds, 18);
  EXPECT_EQ(r.ItemKinds, 7);

  // A held number above the table counts as the item it stands for.
  g.MemberStats(3, MemberStats::ItemSlots + 7) = 1;
  const float withItemOne = ComputeRecordTotals(g).ItemKinds;
  for (const float held : {10001.f, 20000.f}) {
    g.MemberStats(3, MemberStats::ItemSlots + 7) = held;
    EXPECT_EQ(ComputeRecordTotals(g).ItemKinds, held == 10001.f ? withItemOne : 7) << held;
  }
  g.MemberStats(3, MemberStats::ItemSlots + 7) = 10000;
  g.MemberValues(0, MemberValues::Gold) = kRecordGoldCap - 15;
  EXPECT_EQ(ComputeRecordTotals(g).Gold, kRecordGoldCap) << "exactly at the cap stays";
}

// The gold total is the roster's purses and the shop's takings together, so
// it may pass every member's cap and the shop's; it stops at the record's own
// cap, reached exactly or passed.
TEST_F(RecordsRun, TheGoldTotalStopsAtTheRecordsOwnCap999999999999999) {
  struct Case { double purse, shop, total; };
  const Case cases[] = {
      {0, 0, 0},
      {2.5e12, 949999999999998.0, 999999999999998.0},
      {2.5e12, 949999999999999.0, 999999999999999.0},
      {2.5e12, 950000000000000.0, 999999999999999.0},
      {2.5e12, kShopSpendingCap, 999999999999999.0},
  };
  for (const Case& c : cases) {
    for (int s = 0; s < 20; ++s) g.MemberValues(s, MemberValues::Gold) = c.purse;
    g.GameValues[GameValues::ShopSpending] = c.shop;
    EXPECT_EQ(ComputeRecordTotals(g).Gold, c.total) << "20 x " << c.purse << " + " << c.shop;
  }
}

// One thing found at a time, on an empty roster with nothing in stock: the
// edges of what counts as a kind of monster or item.
TEST_F(RecordsRun, EachKindCountsOnlyFromItsOwnPlaces) {
  struct Case {
    const char* what;
    std::function<void()> set;
    float monsterKinds, itemKinds;
  };
  const Case cases[] = {
      {"the fifteenth bit of a word", [&] { g.DefeatedMonsters[7] = 16384; }, 1, 0},
      {"a bit above the fifteenth (a word from a file)", [&] { g.DefeatedMonsters[7] = 32768; }, 0, 0},
      {"stock digit 5", [&] { g.ShopStock[1] = 25555 - 5; }, 0, 1},
      {"stock digit 6: no stock", [&] { g.ShopStock[1] = 25555 - 6; }, 0, 0},
      {"the last member's last slot", [&] { g.MemberStats(19, MemberStats::ItemSlots + 7) = 7; }, 0, 1},
      {"the first member's first slot", [&] { g.MemberStats(0, MemberStats::ItemSlots) = 7; }, 0, 1},
  };
  for (const Case& c : cases) {
    for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;
    for (int e = 0; e <= 2000; ++e) g.DefeatedMonsters[e] = 0;
    for (int s = 0; s < 20; ++s)
      for (int k = 0; k < 8; ++k) g.MemberStats(s, MemberStats::ItemSlots + k) = 0;
    c.set();
    const RecordTotals r = ComputeRecordTotals(g);
    EXPECT_EQ(r.MonsterKinds, c.monsterKinds) << c.what;
    EXPECT_EQ(r.ItemKinds, c.itemKinds) << c.what;
  }
}

TEST(PlayLog, SpansPairEachEndWithTheStartBeforeItAndOtherLinesArePassedOver) {
  const std::string start = con::Sjis("開始　"), end = con::Sjis("終了　"), gap = con::Sjis("　");
  auto s = [&](const char* d, const char* t) { return start + d + gap + t; };
  auto e = [&](const char* d, const char* t) { return end + d + gap + t; };
  const std::string save = con::Sjis("地下 7 階");
  const PlayRecord r = SumPlayLog({
      "garbage before the first start",
      s("98/05/01", "23:50:00"), save, e("98/05/02", "00:10:30"),  // over midnight: 20 m 30 s
      s("98/05/03", "10:00:00"), s("98/05/03", "11:00:00"),         // a run without its end line
      e("98/05/03", "11:00:00"),                                    // ends at its start: nothing
      s("98/05/04", "10:00:30"), e("98/05/05", "10:00:20"),         // a day less 10 s
      s("98/05/06", "08:00:00"), "", "x", e("98/05/08", "09:00:00"), // two days and an hour
      s("98/05/09", "08:00:00"),
  });
  EXPECT_EQ(r.starts, 6);
  EXPECT_EQ(r.saves, 1);
  EXPECT_EQ(FirstStartText(r), con::Sjis("1998 年　5 月　1 日"));
  EXPECT_EQ(LastSaveText(r), con::Sjis("1998 年 5 月 2 日 0 時 10 分 30 秒")) << "the save's own end line";
  EXPECT_EQ(PlayTimeText(r), con::Sjis(" 73 時間   20 分   20 秒"));
  EXPECT_EQ(CountText(r.starts), con::Sjis(" 6 回"));
  PlayRecord y2k = SumPlayLog({s("00/12/31", "00:00:00")});
  EXPECT_EQ(FirstStartText(y2k), con::Sjis("2000 年　12 月　31 日"));
  // Years above 90 are the 1900s; a field below 10 loses its leading zero.
  struct Date { const char* date; const char* shown; };
  for (const Date& d : {Date{"90/01/01", "2090 年　1 月　1 日"}, Date{"91/10/09", "1991 年　10 月　9 日"}})
    EXPECT_EQ(FirstStartText(SumPlayLog({s(d.date, "00:00:00")})), con::Sjis(d.shown)) << d.date;
}

TEST(PlayLog, ARunCountsItsWholeDaysAndTheClockTimesModuloADay) {
  struct Case { const char *fromDate, *fromTime, *toDate, *toTime; float h, m, s; };
  const Case cases[] = {
      {"98/05/01", "23:50:00", "98/05/02", "00:10:30", 0, 20, 30},
      {"98/05/04", "10:00:30", "98/05/05", "10:00:20", 23, 59, 50},
      {"98/05/04", "10:00:30", "98/05/05", "10:00:30", 24, 0, 0},
      {"98/05/06", "08:00:00", "98/05/08", "09:00:00", 49, 0, 0},
      {"98/02/28", "12:00:00", "98/03/01", "12:00:01", 24, 0, 1},
      {"00/02/28", "12:00:00", "00/03/01", "12:00:01", 48, 0, 1},
      {"99/12/31", "23:00:00", "00/01/02", "23:00:00", 48, 0, 0},
      {"98/05/01", "10:00:00", "98/05/01", "10:00:00", 0, 0, 0},
      {"98/05/0x", "10:00:00", "98/05/09", "11:00:00", 1, 0, 0},  // no date to count days from
      {"98/05/09", "11:00:00", "98/05/01", "10:00:00", 23, 0, 0},  // the clock set back
      {"89/12/31", "12:00:00", "90/01/02", "12:00:00", 48, 0, 0},  // 2089 to 2090
      {"91/12/31", "12:00:00", "92/01/02", "12:00:00", 48, 0, 0},  // 1991 to 1992
      {"98/00/01", "10:00:00", "98/05/09", "11:00:00", 1, 0, 0},   // no month 0
      {"98/05/01", "10:00:00", "98/13/01", "11:00:00", 1, 0, 0},   // no month 13
      {"98/05/00", "10:00:00", "98/05/09", "11:00:00", 1, 0, 0},   // no day 0
      {"98/05/01", "10:00:00", "98/05/32", "11:00:00", 1, 0, 0},   // no day 32
      {"98/05/01", "10:00:00", "98/05/31", "11:00:00", 721, 0, 0},  // but day 31 of any month
      {"98/05/01", "00:00:00", "98/05/01", "23:59:59", 23, 59, 59},  // a second short of a day
      {"98/05/01", "23:59:59", "98/05/02", "23:59:58", 23, 59, 59},  // the same over midnight
      {"98/05/01", "10:00:00", "98/ 5/03", "11:00:00", 1, 0, 0},     // a blank is no digit of the month
      {"98/05/01", "10:00:00", "98/05/ 3", "11:00:00", 1, 0, 0},     // nor of the day
      {"98/05/01", "10:00:00", "98/05/01", "11:00:005", 1, 0, 0},    // a field is two characters
  };
  const std::string start = con::Sjis("開始　"), gap = con::Sjis("　");
  for (const Case& c : cases) {
    PlayRecord r = SumPlayLog({start + c.fromDate + gap + c.fromTime});
    AddRunUpTo(r, c.toDate, c.toTime);
    EXPECT_EQ(r.hours, c.h) << c.fromDate << " " << c.toDate;
    EXPECT_EQ(r.minutes, c.m) << c.fromDate << " " << c.toDate;
    EXPECT_EQ(r.seconds, c.s) << c.fromDate << " " << c.toDate;
  }
}

// Seconds and minutes carry at 60, whether one run or two make them.
// A field read from the text's last byte is that byte alone, as a line cut
// short gives it; past the end there is nothing.
TEST(PlayLog, AFieldFromTheLastByteIsThatByte) {
  EXPECT_EQ(settings::Mid("12:34:5", 7, 2), "5");
  EXPECT_EQ(settings::Mid("12:34:5", 8, 2), "");
}

TEST(PlayLog, SecondsAndMinutesCarryAtSixty) {
  const std::string start = con::Sjis("開始　"), end = con::Sjis("終了　"), gap = con::Sjis("　");
  auto run = [&](const char* from, const char* to) {
    return std::vector<std::string>{start + "98/05/01" + gap + from, end + "98/05/01" + gap + to};
  };
  struct Case { std::vector<std::string> first, second; float h, m, s; };
  const Case cases[] = {
      {run("10:00:00", "10:00:59"), {}, 0, 0, 59},
      {run("10:00:00", "10:00:30"), run("11:00:00", "11:00:30"), 0, 1, 0},
      {run("10:00:00", "10:59:00"), {}, 0, 59, 0},
      {run("10:00:00", "10:30:00"), run("11:00:00", "11:30:00"), 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.first;
    lines.insert(lines.end(), c.second.begin(), c.second.end());
    const PlayRecord r = SumPlayLog(lines);
    EXPECT_EQ(r.hours, c.h) << c.first[0];
    EXPECT_EQ(r.minutes, c.m) << c.first[0];
    EXPECT_EQ(r.seconds, c.s) << c.first[0];
  }
}

// The run under way counts up to the clock, the first as any other.
TEST_F(RecordsRun, TheRunUnderWayCountsUpToNow) {
  WriteFile("RECORD.DAT", Lines({S("開始") + S("　") + "26/12/12" + S("　") + "09:00:00"}) + "\x1a");
  std::vector<std::string> rows;
  Run("wait 1\n", [&] { rows = PlayRecordRows(); }, "26/12/12 10:00:00");
  EXPECT_EQ(rows[5], S(" 1 時間   0 分   0 秒"));
}

TEST_F(RecordsRun, APlayLogThatCannotBeReadShowsNoBrokenDate) {
  // No RECORD.DAT in the folder: no first start to show, no run to count.
  Run("wait 1\ntype x\n", [&] { JIKAN(g); });
  int lit = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 640; ++x) lit += Pixel(x, y) != 0;
  EXPECT_EQ(lit, 0) << "the first-start rows are left out";
  const std::vector<std::string> rows = PlayRecordRows();
  EXPECT_EQ(rows.size(), 10u) << "the screen's ten places";
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[5], con::Sjis(" 0 時間   0 分   0 秒"));
  EXPECT_EQ(rows[7], con::Sjis(" 0 回"));
}

// The play record leaves on a click on its button or anywhere below it, and
// on no other click: each miss here is answered by waiting again.
TEST_F(RecordsRun, ThePlayRecordLeavesOnlyByAClickOnItsButton) {
  Run("click 0 0\nclick 300 389\nclick 293 400\nclick 383 400\nclick 100 100\nclick 382 431\nclick 300 400\n",
      [&] { JIKAN(g); });
  EXPECT_EQ(g.GameState[GameState::MouseX], 382);
  EXPECT_EQ(g.GameState[GameState::MouseY], 431);
}

// The roster for the ranking file: a fighter in the party, a lost character
// and a stronger dead one outside it.
class RankingRun : public testing::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
    for (int c = 0; c < 8; ++c) g.ClassNames[c] = classes[c];
    g.MemberStats(GlobalRow::FileVersion, MemberStats::GlobalColumn) = 183;
    g.MemberStats(0, MemberStats::Condition) = 1;
    g.MemberStats(0, MemberStats::ClassCode) = 1003;  // a thief
    g.MemberValues(0, MemberValues::Level) = 45;
    g.MemberValues(0, MemberValues::Experience) = 1000;
    g.MemberValues(0, MemberValues::MaxHP) = 1234;
    g.MemberStats(7, MemberStats::Condition) = 8;  // dead, outside the party
    g.MemberValues(7, MemberValues::Experience) = 12345678;
    g.MemberStats(9, MemberStats::Condition) = 30000;  // lost: not counted
    g.MemberValues(9, MemberValues::Level) = 99;
    g.MemberValues(9, MemberValues::MaxHP) = 9999;
    g.PartyState[PartyState::Count] = 1;
    g.PartyState[PartyState::Members] = 1;
    g.PartyState[PartyState::DeepestFloor] = 123;
    g.GameValues[GameValues::AdventureCount] = 3;
    totals.Kills = 2500000;
    totals.MonsterKinds = 321;
    totals.ItemKinds = 456;
    totals.Gold = 7654321;
    const std::string gap = S("　");
    WriteFile("RECORD.DAT", Lines({S("開始") + gap + "26/12/01" + gap + "09:00:00", S("地下 5 階"),
                                   S("終了") + gap + "26/12/01" + gap + "10:30:15",
                                   S("開始") + gap + "26/12/12" + gap + "09:59:00"}) +
                                "\x1a");
  }

  RecordTotals totals;
};

TEST_F(RankingRun, TheFileHoldsTheRecordTheCheckNumberAndThePlayRecord) {
  Run("wait 1\n", [&] {
    WriteRankingFile(g, totals);
    WriteRankingFile(g, totals);  // a second request replaces the file whole
  }, "26/12/12 10:00:00");
  const std::string expected =
      Lines({S("記録日"), "26/12/12", S("到達した最も深いフロア"), " 123 ", S("最大キャラクターレベル"), " 45 ",
             S("最大獲得経験値"), " 12345678 ", S("最大ＨＰ"), " 1234 ", S("最小ＡＣ"), " 10 ",
             S("倒したモンスターの総数"), " 2500000 ", S("倒したモンスターの種類"), " 321 ",
             S("手に入れたアイテムの種類"), " 456 ", S("手に入れたゴールドの総額"), " 7654321 ", S("冒険回数"),
             " 3 ", S("パーティの構成"), "THIEF", S("バージョンナンバー"), " 183 ", S("チェックナンバー"),
             " 3511020227472 ", S("記録開始日"), S("2026 年　12 月　1 日"), S("最終セーブ日時"),
             S("2026 年 12 月 1 日 10 時 30 分 15 秒"), S("プレイ時間"), S(" 1 時間   31 分   15 秒"),
             S("起動回数"), S(" 2 回"), S("セーブ回数"), S(" 1 回")}) +
      "\x1a";
  EXPECT_EQ(ReadFile("RANKING.TXT"), expected);
  EXPECT_EQ(totals.RankingCheckNumber, 3511020227472.0);
  EXPECT_EQ(g.GameState[GameState::RecordToFile], 0);
}

TEST_F(RankingRun, ADiskErrorLeavesTheOldFileWholeAndTheRetryWritesItOnce) {
  WriteFile("RANKING.TXT", "old\r\n\x1a");
  // The disk fills up in the play record's lines: the message waits for the
  // player, and the file on the disk is the old one.
  con::testing::FailWritesAfter(450);
  Run("wait 5\nclose\n", [&] { WriteRankingFile(g, totals); }, "26/12/12 10:00:00");
  con::testing::FailWritesAfter(-1);
  EXPECT_EQ(con::GridRow(23).substr(22, 28), S("ＤＩＳＫにスペースがないです"));
  EXPECT_EQ(ReadFile("RANKING.TXT"), "old\r\n\x1a");
  // Room again: the whole file, each block once.
  Run("wait 1\n", [&] { WriteRankingFile(g, totals); }, "26/12/12 10:00:00");
  const std::string file = ReadFile("RANKING.TXT");
  size_t lines = 0;
  for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 38u);
  EXPECT_EQ(file.find(S("記録開始日")), file.rfind(S("記録開始日")));
  EXPECT_EQ(file.back(), '\x1a');
}

TEST_F(RankingRun, AFailureThatIsNoDiskTroubleIsToldAndTheScreenComesBack) {
  // A folder under the file's name: the finished file cannot take its place.
  std::filesystem::create_directory("RANKING.TXT");
  const std::string told = testing_support::OwnFile("ranking_failed.txt");
  Run("type r\nwait 5\ngrid " + told + "\nshot " + testing_support::ScreenFile("ranking_failed.png") +
          "\nkey Enter\ntype E\n",
      [&] { AdventureRecordScreen(g); }, "26/12/12 10:00:00");
  const std::string grid = testing_support::ReadWholeFile(told);
  EXPECT_NE(grid.find("RANKING.TXT に書き込めませんでした（前のままです）"), std::string::npos) << grid;
  EXPECT_TRUE(std::filesystem::is_directory("RANKING.TXT"));
  // After the key the record screen stands again, without the message.
  EXPECT_EQ(Cells(4, 20, 22), S("到達した最も深いフロア"));
  EXPECT_EQ(con::GridRow(23).find(S("書き込めませんでした")), std::string::npos);
}

TEST_F(RankingRun, EquippedItemsAloneMakeTheArmourClass) {
  // Slot 0 carries item 2 equipped and item 3 unequipped; what ICAL makes of
  // them decides the lowest armour class.
  g.MemberStats(0, MemberStats::ItemSlots) = 2;
  g.MemberStats(0, MemberStats::StatSlot) = 1100 + 10;
  g.MemberStats(0, MemberStats::ItemSlots + 1) = 3;
  g.MemberStats(0, MemberStats::SlotFlagsColumn(2)) = 100 + 10;
  g.GameState[GameState::ItemNumber] = 2;
  ICAL(g);
  const float code = g.ItemProps[0];
  float v = static_cast<float>(static_cast<long>(code / 10) % 1000);
  if (code > 9999) v = -static_cast<float>(static_cast<long>(v / 10)) - 1;
  const float ac = 10 - v;
  Run("wait 1\n", [&] { WriteRankingFile(g, totals); });
  const std::string file = ReadFile("RANKING.TXT");
  const std::string line = S("最小ＡＣ") + "\r\n" + con::NumDouble(ac < 10 ? ac : 10) + "\r\n";
  EXPECT_NE(file.find(line), std::string::npos) << "armour class " << ac;
}

// The highest level and the lowest armour class over the whole roster and
// each one's eight slots: item 2691 gives armour 100, item 9 gives 1, a
// cursed item 41 (armour 0) takes 1 away and a cursed 1312 (armour 10)
// takes 2; column 22 past the slots (the hit points' low piece, here 2691)
// is no item, though the first slot's number 1312 reads as worn there.
TEST_F(RankingRun, TheRecordTakesTheLastSlotAndEveryEquippedItem) {
  struct Case {
    const char* what;
    int slot;
    std::vector<std::pair<int, float>> worn;  // slot k (1..8), item
    float hpPiece;
    const char* level;
    const char* ac;
  };
  const Case cases[] = {
      {"the last roster slot", 19, {{1, 2691}}, 0, " 99 ", "-90 "},
      {"the eighth slot", 0, {{8, 2691}}, 0, " 45 ", "-90 "},
      {"a cursed item of armour 0", 0, {{1, 41}, {2, 9}}, 0, " 45 ", " 10 "},
      {"a cursed item of armour 10", 0, {{1, 1312}, {2, 2691}}, 0, " 45 ", "-88 "},
      {"nothing past the slots", 0, {}, 2691, " 45 ", " 10 "},
  };
  for (const Case& c : cases) {
    for (int s : {0, 19})
      for (int k = 0; k < 8; ++k) {
        g.MemberStats(s, MemberStats::ItemSlots + k) = 0;
        g.MemberStats(s, MemberStats::SlotFlagsColumn(k + 1)) = 10;
      }
    g.MemberStats(19, MemberStats::Condition) = 0;
    if (c.slot == 19) {
      g.MemberStats(19, MemberStats::Condition) = 1;
      g.MemberStats(19, MemberStats::ClassCode) = 1000;
      g.MemberValues(19, MemberValues::Level) = 99;
    }
    for (const auto& [k, item] : c.worn) {
      g.MemberStats(c.slot, MemberStats::ItemSlots + k - 1) = item;
      g.MemberStats(c.slot, MemberStats::SlotFlagsColumn(k)) = 1110;
    }
    if (c.hpPiece != 0) g.MemberStats(0, MemberStats::ItemSlots) = 1312;
    g.MemberStats(0, MemberStats::HPPieces) = c.hpPiece;
    g.MemberValues(0, MemberValues::HP) = c.hpPiece;
    Run("wait 1\n", [&] { WriteRankingFile(g, totals); });
    const std::string file = ReadFile("RANKING.TXT");
    EXPECT_NE(file.find(S("最大キャラクターレベル") + "\r\n" + c.level + "\r\n"), std::string::npos) << c.what;
    EXPECT_NE(file.find(S("最小ＡＣ") + "\r\n" + c.ac + "\r\n"), std::string::npos) << c.what << "\n" << file;
  }
}

// A free slot counts for nothing, whatever its fields still hold.
TEST_F(RankingRun, AFreeSlotCountsForNothing) {
  g.MemberStats(5, MemberStats::Condition) = 0;
  g.MemberValues(5, MemberValues::Level) = 200;
  g.MemberStats(5, MemberStats::ItemSlots) = 2691;
  g.MemberStats(5, MemberStats::StatSlot) = 1110;
  Run("wait 1\n", [&] { WriteRankingFile(g, totals); });
  const std::string file = ReadFile("RANKING.TXT");
  EXPECT_NE(file.find(S("最大キャラクターレベル") + "\r\n 45 \r\n"), std::string::npos) << file;
  EXPECT_NE(file.find(S("最小ＡＣ") + "\r\n 10 \r\n"), std::string::npos) << file;
}

// With nobody on the roster counted the armour class stays at the bare 10.
TEST_F(RankingRun, ARosterWithNobodyCountedRecordsArmourClass10) {
  for (int s = 0; s < 20; ++s) g.MemberStats(s, MemberStats::Condition) = 0;
  g.PartyState[PartyState::Count] = 0;
  g.PartyState[PartyState::Members] = 0;
  Run("wait 1\n", [&] { WriteRankingFile(g, totals); });
  const std::string file = ReadFile("RANKING.TXT");
  EXPECT_NE(file.find(S("最小ＡＣ") + "\r\n 10 \r\n"), std::string::npos) << file;
}

TEST_F(RankingRun, TheRecordScreenShowsTheTotalsAndThePlayRecord) {
  for (int e = 0; e < 2000; ++e) g.ShopStock[e] = 25555;
  g.MemberStats(GlobalRow::LabyrinthNumber, MemberStats::GlobalColumn) = 1;
  g.MemberValues(0, MemberValues::Kills) = 40;
  g.MemberValues(0, MemberValues::Gold) = 500;
  std::string playRecordRow;
  Run("shot " + testing_support::ScreenFile("settings_adventure_record.png") + "\nclick 300 369\nclick 215 400\ntype 3\n"
      "shot " + testing_support::ScreenFile("settings_play_record.png") + "\nclick 300 389\nclick 300 390\ntype r\ntype E\n",
      [&] { AdventureRecordScreen(g); }, "26/12/12 10:00:00");
  EXPECT_EQ(Cells(1, 20, 16), S("現在探検中の迷宮"));
  EXPECT_EQ(Cells(1, 50, 7), " 2 " + S("番目"));
  EXPECT_EQ(Cells(7, 50, 4), " 40 ");
  EXPECT_EQ(Cells(16, 50, 5), " 500 ");
  EXPECT_EQ(Cells(10, 50, 3), " 0 ");
  EXPECT_NE(ReadFile("RANKING.TXT").find(" 40 \r\n"), std::string::npos) << "R wrote the file";
}

TEST_F(RecordsRun, TheFirstLabyrinthLeavesRowOneEmpty) {
  Run("type 0\n", [&] { AdventureRecordScreen(g); });
  EXPECT_EQ(con::GridRow(1), std::string(80, ' '));
  EXPECT_EQ(Cells(4, 20, 22), S("到達した最も深いフロア"));
}

}  // namespace
}  // namespace game
