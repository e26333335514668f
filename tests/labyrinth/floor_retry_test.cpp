#include "console/console.h"
#include "console/cp932.h"
#include "console/testing.h"
#include "labyrinth/floor_files_fixture.h"

using namespace game;

TEST_F(FloorFiles, TheDiskPromptWaitsForAKeyAndClearsItsText) {
  SetFloorFileRetryPrompt(nullptr);  // the screen's own prompt
  Game g;
  con::testing::HeadlessRun run;
  run.script = "wait 10\ngrid asked.txt\nwait 50\ngrid later.txt\nkey Enter\n";
  std::string after;
  con::testing::RunHeadless(run, [&] {
    FloorFileRetryPrompt(g, 72);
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
