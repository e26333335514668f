// The writes the player asks for (save and quit in the town and at the camp,
// the ranking file, the renewal) and the saves the game makes on its own,
// when they keep failing or fail for good.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/safe_file.h"
#include "console/random.h"
#include "console/testing.h"
#include "common/failing_folder.h"
#include "common/town_save.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "explore/labyrinth_bottom.h"
#include "explore/walk.h"
#include "explore/wipe_out.h"
#include "game/mouse.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "game/tables.h"
#include "labyrinth/flread.h"
#include "settings/adventure_record.h"
#include "town/town.h"

namespace game {
namespace {

// The offer after the second failure, over the screen each write was asked
// from, read whole.
constexpr const char* kAskedWriteOfferScreen[] = {R"(






  1                                     6         冒険者ギルド

  2                                     7         地下迷宮に入る

  3                                     8   迷宮内でＳＡＶＥしたところから再開

  4                                     9   ＳＡＶＥしてプログラムを終了する

  5                              準備ができたら
                                   Hit Any Key
           Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります
                        （ゲームはそのまま続けられます）
   ALDO             Ｇ  FIGHTER        10           30 / 42                5




                      ＤＩＳＫにスペースがないです
)", R"(
 ALDO          Ｇ  FIGHTER           5    10            30 / 42         正常













                                 準備ができたら
                                   Hit Any Key
           Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります
                        （ゲームはそのまま続けられます）


                        本当に中断してよろしいですか ?


                      ＤＩＳＫにスペースがないです
)",
                                                  R"(




                    到達した最も深いフロア         5


                    倒したモンスターの総数         0


                    倒したモンスターの種類         0


                    手に入れたアイテムの種類       200
                                 準備ができたら
                                   Hit Any Key
            Ｎ を押すか この行をクリックすると 記録せずに先へ進みます






                      ＤＩＳＫにスペースがないです
)"};


namespace fs = std::filesystem;

// The writes the player asks for, then the saves the game makes on its own
// on the way (after the party is lost, the mystery shop's teleport) and the
// renewal at the labyrinth's bottom.
enum class AskedWriter { Town, Camp, Ranking, WipeOut, Teleport, Renewal };

const char* AskedWriterName(AskedWriter w) {
  switch (w) {
    case AskedWriter::Town: return "town9";
    case AskedWriter::Camp: return "camp6";
    case AskedWriter::Ranking: return "ranking";
    case AskedWriter::WipeOut: return "wipeout";
    case AskedWriter::Teleport: return "teleport";
    case AskedWriter::Renewal: return "renewal";
  }
  return "";
}

// A party of one, resting on floor 5, map recording off.
std::unique_ptr<Game> AskedWriteParty() {
  test::TownSave save;
  save.Character(0, {"ALDO", 1, 0, 5, 30, 42}).Party({0});
  auto g = std::make_unique<Game>(save.g());
  FillNameTables(*g);
  const char* classes[] = {"FIGHTER", "MAGE", "PRIEST", "THIEF", "RANGER", "ALCHEMIST", "BISHOP", "SAMURAI"};
  for (int c = 0; c < 8; ++c) g->ClassNames[c] = classes[c];
  g->PartyState[PartyState::Floor] = 5;
  g->PartyState[PartyState::Position] = 20304;
  g->PartyState[PartyState::DeepestFloor] = 5;
  g->GameState[GameState::NoMapSave] = 1;
  return g;
}

// The party in the labyrinth: floor 5 built from a generator put at its
// start, the gold for the mystery shop's teleport, which the shop offers.
void PlaceAskedWritePartyInTheLabyrinth(Game& g) {
  con::SetRndState(con::kRndInitialState);
  FillRandomTable(g);
  g.GameState[GameState::MusicState] = 1;
  g.GameState[GameState::DeepestCheck] = DeepestCheckOf(5);
  g.CurrentFloor = 5;
  FLREAD(g);
  g.PartyState[PartyState::Position] = 20305;
  g.MemberValues(0, MemberValues::Gold) = 800;
  g.GameState[GameState::ShopService] = 4;
  g.LabyrinthFlags[LabyrinthFlags::SpellSeal] = 0;
}

// What a save writes from, and what the ranking file is made of.
void ExpectAskedWriteGameAsBefore(const Game& now, const Game& before) {
  EXPECT_TRUE(now.MemberStats == before.MemberStats);
  EXPECT_TRUE(now.MemberValues == before.MemberValues);
  EXPECT_TRUE(now.PartyState == before.PartyState);
  EXPECT_TRUE(now.ShopStock == before.ShopStock);
  EXPECT_TRUE(now.DefeatedMonsters == before.DefeatedMonsters);
  EXPECT_TRUE(now.LabyrinthFlags == before.LabyrinthFlags);
  EXPECT_EQ(now.GameState[GameState::QuitWithoutSave], before.GameState[GameState::QuitWithoutSave]);
}

// A script built a command at a time, each command's line remembered.
struct AskedWriteScript {
  std::string text;
  int lines = 0;
  int Add(const std::string& command) {
    text += command + "\n";
    return ++lines;
  }
  void Add(const std::vector<std::string>& commands) {
    for (const std::string& c : commands) Add(c);
  }
};

struct AskedWriteRun {
  AskedWriter writer;
  std::unique_ptr<Game> g = AskedWriteParty();
  WalkState w;
  camp_test::TempDir dir;
  std::optional<Where> next;
  // The screen's text whenever the game waited for the command of a line,
  // and the screen the routine left.
  std::map<int, std::string> screens;
  std::string last;

  explicit AskedWriteRun(AskedWriter which) : writer(which) {
    const std::string gap = con::Sjis("　");
    std::ofstream(dir.path / "RECORD.DAT", std::ios::binary)
        << con::Sjis("開始") + gap + "26/12/01" + gap + "09:00:00\r\n\x1a";
    if (writer >= AskedWriter::WipeOut) PlaceAskedWritePartyInTheLabyrinth(*g);
  }
  std::string Target() const { return writer == AskedWriter::Ranking ? "RANKING.TXT" : kSaveFileName; }
  // The keys that ask for the write.
  std::vector<std::string> Ask() const {
    switch (writer) {
      case AskedWriter::Town: return {"type 9"};
      case AskedWriter::Camp: return {"type 6", "type y"};
      case AskedWriter::Ranking: return {"type 9", "type r"};
      case AskedWriter::WipeOut: return {"type x"};
      case AskedWriter::Teleport: return {"type 1", "type y"};
      case AskedWriter::Renewal: return {"type y", "type 5"};
    }
    return {};
  }
  // The keys that leave the screen the write came back to: the town quits
  // without saving, the camp takes the walk up again, the record screen goes
  // back to the camp, which then takes the walk up again. The others go on
  // by themselves.
  std::vector<std::string> Leave() const {
    switch (writer) {
      case AskedWriter::Town: return {"type #"};
      case AskedWriter::Camp: return {"type 0"};
      case AskedWriter::Ranking: return {"type e", "type 0"};
      default: return {};
    }
  }
  void Run(const AskedWriteScript& script) {
    con::testing::HeadlessRun run;
    run.dir = dir.path.string();
    run.script = script.text;
    run.onInput = [&](bool handed, int line) {
      if (!handed) screens[line] = con::GridUtf8();
    };
    con::SetRndState(con::kRndInitialState);
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(*g);
      switch (writer) {
        case AskedWriter::Town: next = TownScreen(*g); break;
        case AskedWriter::Camp:
        case AskedWriter::Ranking: next = CampMenu(*g, w); break;
        case AskedWriter::WipeOut: next = PartyWipedOut(*g, w); break;
        case AskedWriter::Teleport: next = MysteryShop(*g, w); break;
        case AskedWriter::Renewal: next = BottomOfLabyrinth(*g, w); break;
      }
      last = con::GridUtf8();
      return 0;
    });
  }
};

// The screen asked from came back and took the key that leaves it (the town
// quits without saving), with the game in memory as it was before.
void ExpectBackWhereAsked(AskedWriteRun& r, const std::string& again, const Game& before) {
  switch (r.writer) {
    case AskedWriter::Town:
      EXPECT_NE(again.find("ＳＡＶＥしてプログラムを終了する"), std::string::npos) << again;
      EXPECT_EQ(r.next, Where::End) << "the quit without saving";
      EXPECT_EQ(r.g->GameState[GameState::QuitWithoutSave], 1);
      r.g->GameState[GameState::QuitWithoutSave] = before.GameState[GameState::QuitWithoutSave];
      break;
    case AskedWriter::Camp:
      EXPECT_EQ(r.next, Where::ResumeAfterCamp);
      break;
    case AskedWriter::Ranking:
      EXPECT_NE(again.find("到達した最も深いフロア"), std::string::npos) << again;
      EXPECT_EQ(r.next, Where::ResumeAfterCamp);
      break;
    default:
      ADD_FAILURE() << "not asked from a screen that comes back";
  }
  ExpectAskedWriteGameAsBefore(*r.g, before);
}

const std::string kAskedWriteOffer[] = {"Ｎ を押すか この行をクリックすると 記録せずに先へ進みます",
                                        "Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります"};

// A disk that stays full or write-protected: the first failure shows the
// disk message and waits; the second offers to go on without the write, and
// taking the offer (by "N" or a click on its line) brings back the screen
// the player asked from, the old file and the game in memory as they were.
TEST(AskedWrite, ADiskStillInTroubleAfterItsRetryLetsThePlayerGoOn) {
  struct Case { AskedWriter writer; int error; const char* message; bool click; };
  const Case cases[] = {
      {AskedWriter::Town, con::err::DiskFull, "ＤＩＳＫにスペースがないです", false},
      {AskedWriter::Town, con::err::WriteProtected, "ＤＩＳＫが書き込み禁止です", true},
      {AskedWriter::Camp, con::err::DiskFull, "ＤＩＳＫにスペースがないです", true},
      {AskedWriter::Camp, con::err::WriteProtected, "ＤＩＳＫが書き込み禁止です", false},
      {AskedWriter::Ranking, con::err::DiskFull, "ＤＩＳＫにスペースがないです", false},
      {AskedWriter::Ranking, con::err::WriteProtected, "ＤＩＳＫが書き込み禁止です", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AskedWriterName(c.writer)) + " " + std::to_string(c.error));
    AskedWriteRun r(c.writer);
    std::ofstream(r.dir.path / r.Target(), std::ios::binary) << "old";
    const auto before = std::make_unique<Game>(*r.g);
    const std::string offer = kAskedWriteOffer[c.writer == AskedWriter::Ranking ? 0 : 1];
    // The offer's line is centred on row 16.
    const int left = (40 - static_cast<int>(con::Sjis(offer).size()) / 2) * 8;
    AskedWriteScript script;
    script.Add(r.Ask());
    const int first = script.Add("key Enter");
    const int second = script.Add("shot " + testing_support::ScreenFile(std::string("asked_write_") +
                                                                         AskedWriterName(c.writer) + ".png"));
    script.Add(c.click ? "click " + std::to_string(left + 4) + " " + std::to_string(16 * 18 + 9) : "type n");
    const int back = script.lines + 1;
    script.Add(r.Leave());
    con::testing::FailWritesAfter(0, c.error);
    r.Run(script);
    con::testing::FailWritesAfter(-1);

    const std::string& one = r.screens[first];
    const std::string& two = r.screens[second];
    const std::string& again = r.screens[back];
    EXPECT_NE(one.find(c.message), std::string::npos) << one;
    EXPECT_NE(one.find("準備ができたら"), std::string::npos) << one;
    EXPECT_EQ(one.find(offer), std::string::npos) << "no offer at the first failure\n" << one;
    EXPECT_NE(two.find(c.message), std::string::npos) << two;
    EXPECT_NE(two.find(offer), std::string::npos) << two;
    if (c.error == con::err::DiskFull) {
      EXPECT_TRUE(testing_support::GridIs(two, std::string("asked_write_") + AskedWriterName(c.writer) + ".txt",
                                          kAskedWriteOfferScreen[static_cast<int>(c.writer)]));
    }
    EXPECT_EQ(again.find("Ｎ を押すか"), std::string::npos) << again;
    EXPECT_EQ(again.find("準備ができたら"), std::string::npos) << again;
    EXPECT_EQ(camp_test::ReadText(r.dir.path / r.Target()), "old");
    ExpectBackWhereAsked(r, again, *before);
  }
}

// Declining the offer tries again; once there is room the write is made.
TEST(AskedWrite, DecliningTheOfferTriesAgainUntilTheWriteIsMade) {
  for (AskedWriter writer : {AskedWriter::Town, AskedWriter::Camp, AskedWriter::Ranking}) {
    SCOPED_TRACE(AskedWriterName(writer));
    AskedWriteRun r(writer);
    AskedWriteScript script;
    script.Add(r.Ask());
    script.Add({"key Enter", "key Enter", "key Enter"});
    if (writer == AskedWriter::Ranking) script.Add(r.Leave());
    con::testing::FailWritesAfter(0, con::err::DiskFull, 3);
    r.Run(script);
    con::testing::FailWritesAfter(-1);
    EXPECT_TRUE(fs::is_regular_file(r.dir.path / r.Target()));
    if (writer == AskedWriter::Ranking) {
      EXPECT_NE(camp_test::ReadText(r.dir.path / r.Target()).find(con::Sjis("チェックナンバー")), std::string::npos);
      EXPECT_EQ(r.next, Where::ResumeAfterCamp);
    } else {
      EXPECT_EQ(r.next, Where::End);
      EXPECT_EQ(r.g->GameState[GameState::QuitWithoutSave], 0) << "saved";
    }
  }
}

// A write that fails for a reason no wait can mend is said in words, the old
// file kept, and ends as a save its own check refused: the screen the player
// asked from comes back, with the game as it was (save and quit says that it
// goes on unsaved). Past a file-size limit the game is told by the failed
// write, not ended by the signal.
TEST(AskedWrite, AWriteThatFailsForAnyOtherReasonIsSaidInWords) {
  enum class Cause { FolderInItsPlace, FileSizeLimit };
  struct Case { AskedWriter writer; Cause cause; };
  const Case cases[] = {
      {AskedWriter::Town, Cause::FolderInItsPlace},    {AskedWriter::Town, Cause::FileSizeLimit},
      {AskedWriter::Camp, Cause::FolderInItsPlace},    {AskedWriter::Camp, Cause::FileSizeLimit},
      {AskedWriter::Ranking, Cause::FolderInItsPlace}, {AskedWriter::Ranking, Cause::FileSizeLimit},
  };
  for (const Case& c : cases) {
    const bool folder = c.cause == Cause::FolderInItsPlace;
    SCOPED_TRACE(std::string(AskedWriterName(c.writer)) + (folder ? " folder" : " size limit"));
    AskedWriteRun r(c.writer);
    const fs::path target = r.dir.path / r.Target();
    if (folder) {
      fs::create_directory(target);
    } else {
      std::ofstream(target, std::ios::binary) << "old";
    }
    AskedWriteScript script;
    script.Add(r.Ask());
    // The screen as the game waits after the words (pictures are files too:
    // none is taken under the limit).
    const int told = script.lines + 1;
    if (folder)
      script.Add("shot " + testing_support::ScreenFile(std::string("asked_write_failed_") + AskedWriterName(c.writer) +
                                                       ".png"));
    script.Add("key Enter");
    const int back = script.lines + 1;
    script.Add(r.Leave());
    const auto before = std::make_unique<Game>(*r.g);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    if (!folder) limit.rlim_cur = 200;  // well below either file
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    r.Run(script);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    const std::string& words = r.screens[told];
    EXPECT_NE(words.find(r.Target() + " に書き込めませんでした（前のままです）"), std::string::npos) << words;
    if (folder) {
      EXPECT_TRUE(fs::is_directory(target));
    } else {
      EXPECT_EQ(camp_test::ReadText(target), "old");
    }
    int left = 0;
    for (const auto& e : fs::directory_iterator(r.dir.path))
      left += e.path().filename().string().find(".new") != std::string::npos;
    EXPECT_EQ(left, 0) << "a temporary file left behind";
    const bool goesOnUnsaved = words.find("ＳＡＶＥしないで戻ります（ゲームはそのまま続けられます）") != std::string::npos;
    EXPECT_EQ(goesOnUnsaved, c.writer != AskedWriter::Ranking) << words;
    ExpectBackWhereAsked(r, r.screens[back], *before);
  }
}

// What the player is told when a save cannot be made: the offer from the
// second failure on a disk in trouble, and the line under the file's name
// when it cannot be written at all.
struct SaveOfferWords {
  const char* offer[2];
  const char* goingOn;
};

SaveOfferWords SaveOfferWordsOf(AskedWriter w) {
  switch (w) {
    case AskedWriter::WipeOut:
    case AskedWriter::Teleport:
      return {{"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで先へ進みます",
               "（VOR95-U.DAT は前のままです ゲームはＳＡＶＥされずに続きます）"},
              "ＳＡＶＥしないで先へ進みます（ゲームはＳＡＶＥされずに続きます）"};
    case AskedWriter::Renewal:
      return {{"Ｎ を押すか この行をクリックすると 更新しないで戻ります",
               "（VOR95-U.DAT は前のままです 迷宮は更新されません）"},
              "迷宮を更新しないで戻ります（ゲームはそのまま続けられます）"};
    default:
      return {{"Ｎ を押すか この行をクリックすると ＳＡＶＥしないで戻ります", "（ゲームはそのまま続けられます）"},
              "ＳＡＶＥしないで戻ります（ゲームはそのまま続けられます）"};
  }
}

// Every save on a game folder that fails as a player's can (a cause), or
// that its own check refuses (no cause: a name that would not read back):
// the old file stays, the player is told what was not written, and nothing
// is lost. Save and quit and the renewal put the game back as it was and
// return to where they were asked; the game's own saves go on from the game
// as a made save leaves it. Only a save that was made ends the game.
void ExpectUnmadeSavesLoseNothingAndEndNothing(const std::vector<std::optional<testing_support::Fault>>& causes) {
  using testing_support::Fault;
  const AskedWriter savers[] = {AskedWriter::Town, AskedWriter::Camp, AskedWriter::WipeOut, AskedWriter::Teleport,
                                AskedWriter::Renewal};
  for (AskedWriter saver : savers) {
    // The same road on a sound folder: the game as a made save leaves it.
    AskedWriteRun sound(saver);
    AskedWriteScript road;
    road.Add(sound.Ask());
    sound.Run(road);
    ASSERT_TRUE(fs::is_regular_file(sound.dir.path / kSaveFileName)) << AskedWriterName(saver);
    const Where made = saver == AskedWriter::WipeOut    ? Where::TownMusic
                       : saver == AskedWriter::Teleport ? Where::ReadCommand
                                                        : Where::End;
    ASSERT_EQ(sound.next, made) << AskedWriterName(saver);

    for (const std::optional<Fault>& cause : causes) {
      SCOPED_TRACE(std::string(AskedWriterName(saver)) + ", " +
                   (cause ? testing_support::FaultName(*cause) : "refused by its check"));
      AskedWriteRun r(saver);
      std::optional<testing_support::FailingFolder> folder;
      if (cause) folder.emplace(r.dir.path, *cause);
      if (!cause) r.g->MemberNames[19] = "X\r\nY";
      std::ofstream(r.dir.path / kSaveFileName, std::ios::binary) << "old";
      const auto before = std::make_unique<Game>(*r.g);

      const bool disk = cause && testing_support::IsDiskTrouble(*cause);
      AskedWriteScript script;
      script.Add(r.Ask());
      if (disk) script.Add("key Enter");  // the first failure: the disk message, then another try
      const int told = script.lines + 1;
      // A picture to look at of the full disk (as the hook plays it, where
      // every test can), the folder and the check (a size limit would cut it
      // short).
      if (!cause || cause == Fault::FullDiskByHook || cause == Fault::FolderInPlace) {
        const std::string what = !cause ? "check" : *cause == Fault::FolderInPlace ? "folder" : "disk";
        script.Add("shot " + testing_support::ScreenFile(std::string("save_not_made_") + AskedWriterName(saver) + "_" +
                                                         what + ".png"));
      }
      script.Add(disk ? "type n" : "key Enter");
      const int back = script.lines + 1;
      script.Add(r.Leave());
      if (folder) folder->Break(kSaveFileName);
      r.Run(script);
      if (folder) folder->Heal();

      const SaveOfferWords words = SaveOfferWordsOf(saver);
      const std::string& screen = r.screens[told];
      if (disk) {
        EXPECT_NE(screen.find(words.offer[0]), std::string::npos) << screen;
        EXPECT_NE(screen.find(words.offer[1]), std::string::npos) << screen;
      } else {
        EXPECT_NE(screen.find("VOR95-U.DAT に書き込めませんでした（前のままです）"), std::string::npos) << screen;
        EXPECT_NE(screen.find(words.goingOn), std::string::npos) << screen;
      }
      const std::string& after = r.Leave().empty() ? r.last : r.screens[back];
      EXPECT_EQ(after.find("Ｎ を押すか"), std::string::npos) << after;
      EXPECT_EQ(after.find("準備ができたら"), std::string::npos) << after;

      // The old file, and nothing half written beside it.
      if (cause == Fault::FolderInPlace) {
        EXPECT_TRUE(fs::is_directory(r.dir.path / kSaveFileName));
      } else {
        EXPECT_EQ(camp_test::ReadText(r.dir.path / kSaveFileName), "old");
      }
      for (const auto& e : fs::directory_iterator(r.dir.path))
        EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();

      // Where the game goes on, and from what.
      switch (saver) {
        case AskedWriter::WipeOut:
          EXPECT_EQ(r.next, Where::TownMusic);
          EXPECT_EQ(r.g->MemberStats(0, MemberStats::Condition), 20000);
          ExpectAskedWriteGameAsBefore(*r.g, *sound.g);
          break;
        case AskedWriter::Teleport:
          EXPECT_EQ(r.next, Where::ReadCommand);
          EXPECT_EQ(r.g->PartyState[PartyState::Floor], 6);
          ExpectAskedWriteGameAsBefore(*r.g, *sound.g);
          break;
        case AskedWriter::Renewal:
          // Back on the bottom square, as after a no.
          EXPECT_EQ(r.next, Where::ReadCommand);
          SetBottomFlag(*before, 1);
          ExpectAskedWriteGameAsBefore(*r.g, *before);
          break;
        default:
          ExpectBackWhereAsked(r, after, *before);
      }
    }
  }
}

TEST(AskedWrite, ASaveThatCannotBeMadeLosesNothingAndEndsNothing) {
  using testing_support::Fault;
  ExpectUnmadeSavesLoseNothingAndEndNothing(
      {Fault::FullDiskByHook, Fault::ReadOnlyDiskByHook, Fault::FolderInPlace, Fault::SizeLimit, std::nullopt});
}

TEST(AskedWrite, ASaveOnARealFullOrReadOnlyDiskLosesNothingAndEndsNothing) {
  SKIP_UNLESS_REAL_DISKS();
  using testing_support::Fault;
  ExpectUnmadeSavesLoseNothingAndEndNothing({Fault::FullDisk, Fault::ReadOnlyDisk});
}

}  // namespace
}  // namespace game
