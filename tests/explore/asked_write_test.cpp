// The writes the player asks for (save and quit in the town and at the camp,
// the ranking file, the renewal) and the saves the game makes on its own,
// when they keep failing or fail for good.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/grid_text.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/console_testing.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "common/failing_folder.h"
#include "common/town_save.h"
#include "explore/camp_menu.h"
#include "explore/camp_test_util.h"
#include "explore/strong_party.h"
#include "explore/labyrinth_bottom.h"
#include "explore/walk.h"
#include "explore/wipe_out.h"
#include "game/mouse.h"
#include "game/random_table.h"
#include "game/save_file.h"
#include "game/tables.h"
#include "labyrinth/flread.h"
#include "main/main.h"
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
  // The generator's state as each line's event was handed over, as the game
  // waited for it, and as the routine returned.
  std::map<int, uint32_t> handedDraws, waitDraws;
  uint32_t drawsAtEnd = 0;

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
    con::HeadlessRun run;
    run.dir = dir.path.string();
    run.script = script.text;
    run.onInput = [&](bool handed, int line) {
      if (handed) {
        handedDraws[line] = con::RndState();
      } else {
        screens[line] = con::GridUtf8();
        waitDraws[line] = con::RndState();
        if (onWait) onWait(line);
      }
    };
    con::SetRndState(con::kRndInitialState);
    con::RunHeadless(run, [&] {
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
      drawsAtEnd = con::RndState();
      return 0;
    });
  }
  // Called as the game waits for the command of a line.
  std::function<void(int line)> onWait;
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

// The generator's state `draws` draws on from `state`.
uint32_t DrawsOn(uint32_t state, int draws) {
  con::SetRndState(state);
  for (int i = 0; i < draws; ++i) con::Rnd();
  return con::RndState();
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

// Every save on a game folder that fails as a player's can, and a save its
// own check refuses (a name that would not read back): the old file stays,
// the player is told what was not written, and nothing is lost. Save and quit
// and the renewal put the game back as it was, the random generator with it,
// and return to where they were asked; the game's own saves go on from the
// game and the generator as a made save leaves them. Only a save that was
// made ends the game.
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

      // Where the game goes on, and from what. The key that asked for the
      // save was handed over with the generator at `asked`; of the screens
      // that ask, only the town's menu turns it as it takes the key in, at
      // the two passes of its poll.
      const int askedLine = static_cast<int>(r.Ask().size());
      const uint32_t asked = r.handedDraws.at(askedLine);
      switch (saver) {
        case AskedWriter::WipeOut:
          EXPECT_EQ(r.next, Where::TownMusic);
          EXPECT_EQ(r.g->MemberStats(0, MemberStats::Condition), 20000);
          ExpectAskedWriteGameAsBefore(*r.g, *sound.g);
          EXPECT_EQ(r.drawsAtEnd, sound.drawsAtEnd);
          break;
        case AskedWriter::Teleport:
          EXPECT_EQ(r.next, Where::ReadCommand);
          EXPECT_EQ(r.g->PartyState[PartyState::Floor], 6);
          ExpectAskedWriteGameAsBefore(*r.g, *sound.g);
          EXPECT_EQ(r.drawsAtEnd, sound.drawsAtEnd);
          break;
        case AskedWriter::Renewal:
          // Back on the bottom square, as after a no: the new labyrinth's
          // shop seed and the save's key undrawn.
          EXPECT_EQ(r.next, Where::ReadCommand);
          SetBottomFlag(*before, 1);
          ExpectAskedWriteGameAsBefore(*r.g, *before);
          EXPECT_EQ(r.drawsAtEnd, asked);
          break;
        default:
          ExpectBackWhereAsked(r, after, *before);
          EXPECT_EQ(r.waitDraws.at(back), DrawsOn(asked, saver == AskedWriter::Town ? 2 : 0));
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

// A save whose first try fails on a disk in trouble and whose retry, once
// the disk is mended, is made: the very file of a save made at once, and the
// game goes on (or ends) from the same draws. A full or read-only disk that
// can be mounted, and the writers' failure hook as a stand-in for either.
enum class FirstTryFails { OnAFullDisk, OnAReadOnlyDisk, ByTheHook };

class SaveRetried : public ::testing::TestWithParam<FirstTryFails> {};

TEST_P(SaveRetried, WritesTheFileAndLeavesTheDrawsOfASaveMadeAtOnce) {
  using testing_support::Fault;
  const FirstTryFails how = GetParam();
  for (AskedWriter saver : {AskedWriter::Town, AskedWriter::Camp, AskedWriter::WipeOut, AskedWriter::Teleport,
                            AskedWriter::Renewal}) {
    SCOPED_TRACE(AskedWriterName(saver));
    AskedWriteRun sound(saver);
    AskedWriteScript road;
    road.Add(sound.Ask());
    sound.Run(road);
    const std::string made = camp_test::ReadText(sound.dir.path / kSaveFileName);
    ASSERT_FALSE(made.empty());

    AskedWriteRun r(saver);
    std::optional<testing_support::FailingFolder> folder;
    if (how != FirstTryFails::ByTheHook) {
      SKIP_UNLESS_REAL_DISKS();
      folder.emplace(r.dir.path, how == FirstTryFails::OnAFullDisk ? Fault::FullDisk : Fault::ReadOnlyDisk);
    }
    AskedWriteScript script;
    script.Add(r.Ask());
    const int mended = script.Add("key Enter");  // the disk message after the first try
    r.onWait = [&](int line) {
      if (line == mended && folder) folder->Heal();
    };
    if (folder) {
      folder->Break(kSaveFileName);
    } else {
      con::testing::FailWritesAfter(0, con::err::DiskFull, 1);
    }
    r.Run(script);
    con::testing::FailWritesAfter(-1);
    if (folder) folder->Heal();

    EXPECT_NE(r.screens[mended].find("準備ができたら"), std::string::npos) << r.screens[mended];
    EXPECT_EQ(r.next, sound.next);
    EXPECT_TRUE(camp_test::ReadText(r.dir.path / kSaveFileName) == made) << "not the file of a save made at once";
    EXPECT_EQ(r.drawsAtEnd, sound.drawsAtEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(AskedWrite, SaveRetried,
                         ::testing::Values(FirstTryFails::OnAFullDisk, FirstTryFails::OnAReadOnlyDisk,
                                           FirstTryFails::ByTheHook),
                         [](const ::testing::TestParamInfo<FirstTryFails>& info) {
                           switch (info.param) {
                             case FirstTryFails::OnAFullDisk: return std::string("OnAFullDisk");
                             case FirstTryFails::OnAReadOnlyDisk: return std::string("OnAReadOnlyDisk");
                             case FirstTryFails::ByTheHook: return std::string("ByTheHook");
                           }
                           return std::string();
                         });

// A whole game, the strong party at the camp on floor 1, with a save that
// fails there: what it shows and leaves from the camp on, against the same
// play in which the player answers the camp's question no and takes as long
// over it as the failed save took.
struct WholePlay {
  std::vector<std::string> shown;  // from the line `from` on, each wait: the clock, the generator, the screen
  std::map<std::string, std::string> files;
  std::map<int, int64_t> handedAt, waitedAt;  // the clock, in hundredths
};

void LayOutStrongGame(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(test::GameFolder()))
    if (e.path().extension() != ".BMP") fs::copy(e.path(), dir / e.path().filename());
  con::SetRndState(con::kRndInitialState);  // the same file for every play
  SaveGame(*test::StrongParty(), (dir / kSaveFileName).string());
}

WholePlay PlayWhole(const fs::path& dir, const AskedWriteScript& script, int from,
                    const std::function<void(int line)>& onWait = {}) {
  WholePlay p;
  con::HeadlessRun run;
  run.dir = dir.string();
  run.clock = "26/12/12 10:00:00";
  run.script = script.text;
  run.onInput = [&](bool handed, int line) {
    const int64_t now = std::llround(con::Timer() * 100);
    if (handed) {
      p.handedAt[line] = now;
      return;
    }
    p.waitedAt.emplace(line, now);
    if (onWait) onWait(line);
    if (line >= from)
      p.shown.push_back("at " + std::to_string(now) + ", generator " + std::to_string(con::RndState()) + "\n" +
                        con::GridUtf8());
  };
  con::SetRndState(con::kRndInitialState);  // as a program starts
  EXPECT_EQ(con::RunHeadless(run, GameMain), 0);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) p.files[e.path().filename().string()] = testing_support::ReadWholeFile(e.path());
  return p;
}

// Into the camp: the entrance, then the camp that opens as the party enters.
constexpr const char* kToTheCamp[] = {"type 7", "type 0"};
// From the camp: not up the stairs the party stands on but a step on floor
// 1, whatever meets the party there fought with the commands as they stand,
// then the camp again and save and quit, made this time, and the notice
// closed.
std::vector<std::string> OnFromTheCamp() {
  std::vector<std::string> commands = {"type 0", "type n", "type 8"};
  for (int i = 0; i < 30; ++i) commands.push_back("key Enter");
  for (const char* c : {"type 0", "type 6", "type y", "click 300 410"}) commands.push_back(c);
  return commands;
}

struct FailedCampSave {
  const char* name;
  testing_support::Fault fault;
  // The keys that answer the failures: the floor-group file's first (its
  // squares are written as the party leaves them), then the save's.
  std::vector<std::string> answers;
};

void PrintTo(const FailedCampSave& c, std::ostream* os) { *os << c.name; }

class SaveNotMadeThenPlay : public ::testing::TestWithParam<FailedCampSave> {};

TEST_P(SaveNotMadeThenPlay, ShowsAndLeavesWhatTheSamePlayWithoutItDoes) {
  using testing_support::Fault;
  REQUIRE_GAME_FOLDER();
  const FailedCampSave& c = GetParam();

  // The play with the save: asked for and given up (or failed for good).
  if (testing_support::IsRealDisk(c.fault)) SKIP_UNLESS_REAL_DISKS();
  camp_test::TempDir failing;
  testing_support::FailingFolder folder(failing.path, c.fault);
  LayOutStrongGame(failing.path);
  const std::string oldSave = camp_test::ReadText(failing.path / kSaveFileName);
  AskedWriteScript a;
  a.Add(std::vector<std::string>{kToTheCamp[0], kToTheCamp[1], "type 6"});
  const int breaks = a.Add("type y");
  a.Add(c.answers);
  const int aBack = a.lines + 1;
  a.Add(OnFromTheCamp());
  const WholePlay withSave = PlayWhole(failing.path, a, aBack, [&](int line) {
    if (line == breaks) folder.Break(kSaveFileName);
    if (line != aBack) return;
    // Mended before the play goes on.
    folder.Heal();
    if (c.fault == Fault::FolderInPlace) {
      fs::remove_all(failing.path / kSaveFileName);
      std::ofstream(failing.path / kSaveFileName, std::ios::binary) << oldSave;
    }
  });

  // The same play, the camp's question answered no: first to see when the
  // camp comes back, then taking as much longer over the question as the
  // failed save took (a wait there turns no generator).
  struct Without {
    WholePlay play;
    int64_t asked, answered, back;
  };
  auto playWithout = [&](int64_t wait) {
    camp_test::TempDir sound;
    LayOutStrongGame(sound.path);
    AskedWriteScript b;
    b.Add(std::vector<std::string>{kToTheCamp[0], kToTheCamp[1]});
    const int asked = b.Add("type 6");
    if (wait > 0) b.Add("wait " + std::to_string(wait));
    const int no = b.Add("type n");
    const int bBack = b.lines + 1;
    b.Add(OnFromTheCamp());
    Without w{PlayWhole(sound.path, b, bBack), 0, 0, 0};
    w.asked = w.play.handedAt.at(asked);
    w.answered = w.play.handedAt.at(no);
    w.back = w.play.waitedAt.at(bBack);
    return w;
  };
  const Without quick = playWithout(0);
  const int64_t longer = withSave.waitedAt.at(aBack) - quick.back;
  ASSERT_GT(longer, 0);
  const Without slow = playWithout(quick.answered - quick.asked + longer);
  const WholePlay& without = slow.play;

  ASSERT_EQ(slow.back, withSave.waitedAt.at(aBack)) << "the camp came back at another time";
  EXPECT_TRUE(without.files.at(kSaveFileName) != oldSave) << "the play did not end in a save";
  ASSERT_FALSE(without.shown.empty());
  EXPECT_NE(without.shown.back().find("地下１００階に到達するまで"), std::string::npos) << without.shown.back();
  ASSERT_EQ(withSave.shown.size(), without.shown.size());
  for (size_t i = 0; i < withSave.shown.size(); ++i)
    ASSERT_EQ(withSave.shown[i], without.shown[i]) << "wait " << i << " after the camp came back";
  ASSERT_EQ(withSave.files.size(), without.files.size());
  for (const auto& [name, bytes] : without.files) {
    ASSERT_TRUE(withSave.files.count(name)) << name;
    EXPECT_TRUE(withSave.files.at(name) == bytes) << name << " differs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    AskedWrite, SaveNotMadeThenPlay,
    ::testing::Values(FailedCampSave{"FullDisk", testing_support::Fault::FullDisk,
                                     {"key Enter", "type n", "key Enter", "type n"}},
                      FailedCampSave{"ReadOnlyDisk", testing_support::Fault::ReadOnlyDisk,
                                     {"key Enter", "type n", "key Enter", "type n"}},
                      FailedCampSave{"SizeLimit", testing_support::Fault::SizeLimit,
                                     {"key Enter", "type n", "key Enter"}},
                      FailedCampSave{"FolderInPlace", testing_support::Fault::FolderInPlace, {"key Enter"}}),
    [](const ::testing::TestParamInfo<FailedCampSave>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
