#include "console/console.h"
#include "runtime/cp932.h"
#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "labyrinth/floor_files_fixture.h"

using namespace game;

namespace {
std::string Row(const std::string& grid, int r) {
  size_t at = 0;
  for (int i = 0; i < r; ++i) at = grid.find('\n', at) + 1;
  return grid.substr(at, grid.find('\n', at) - at);
}
}  // namespace

TEST_F(FloorFiles, TheDiskPromptWaitsForAKeyAndClearsItsText) {
  SetFloorFileRetryPrompt(nullptr);  // the screen's own prompt
  Game g;
  con::HeadlessRun run;
  run.script = "wait 10\ngrid asked.txt\nwait 50\ngrid later.txt\nkey Enter\n";
  std::string after;
  con::RunHeadless(run, [&] {
    FloorFileRetryPrompt(g, 72, "1D95I.DAT");
    after = con::GridUtf8();
    return 0;
  });
  const std::string asked = Bytes("asked.txt");
  EXPECT_NE(asked.find("ＤＩＳＫがセットされてません"), std::string::npos) << asked;
  EXPECT_NE(asked.find("準備ができたら"), std::string::npos);
  EXPECT_NE(asked.find("Hit Any Key"), std::string::npos);
  EXPECT_NE(Bytes("later.txt").find("Click Left Button"), std::string::npos);  // the prompts take turns
  EXPECT_EQ(after.find("ＤＩＳＫ"), std::string::npos) << after;
  EXPECT_EQ(after.find("準備ができたら"), std::string::npos);
}

// After a failed retry the prompt offers to go on: "N" or a click on the
// offer's line takes it, any other key or click tries again; a failure it
// has no disk message for is said in words with the file's name, off the
// party rows.
TEST_F(FloorFiles, TheSecondPromptOffersToGoOnWithoutRecording) {
  SetFloorFileRetryPrompt(nullptr);
  struct Case { const char* key; bool goOn; };
  const Case cases[] = {{"type n", true},       {"type N", true},        {"key Enter", false},
                        {"type y", false},      {"click 320 296", true}, {"click 320 310", false},
                        {"click 5 296", false}};
  for (const auto& c : cases) {
    Game g;
    con::HeadlessRun run;
    run.script = std::string("wait 10\ngrid offer.txt\n") + c.key + "\n";
    bool goOn = !c.goOn;
    std::string after;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      con::Cls();
      goOn = FloorFileRetryPrompt(g, 75, "1D95I.DAT", true);
      after = con::GridUtf8();
      return 0;
    });
    EXPECT_EQ(goOn, c.goOn) << c.key;
    const std::string offer = Bytes("offer.txt");
    EXPECT_NE(offer.find("記録せずに先へ進みます"), std::string::npos) << offer;
    EXPECT_NE(offer.find("地図から失われます"), std::string::npos) << offer;
    EXPECT_EQ(Row(offer, 13), std::string(16, ' ') + "1D95I.DAT に書き込めませんでした（前のままです）") << offer;
    EXPECT_EQ(offer.find("75"), std::string::npos) << offer;
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(Row(offer, row), "") << row << offer;
    EXPECT_EQ(after.find("記録せずに"), std::string::npos) << after;
    EXPECT_EQ(after.find("1D95I.DAT"), std::string::npos) << after;
  }
}
