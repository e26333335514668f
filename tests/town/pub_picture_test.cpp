// The pub's menu and prompt, drawn into the picture, read at their pixels:
// each label starts left of its box and is dimmed where its choice is of no
// use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "console/testing.h"
#include "game/mouse.h"
#include "game/party_fixture.h"
#include "town/pub.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace pub_picture {

using testing_support::Captured;
using testing_support::DrawnText;
using testing_support::kAnyGround;
using testing_support::ShotShows;

constexpr int kDim = 5;

class PubPicture : public testing::PartyFixture {
 protected:
  void Run(const std::string& script) {
    con::testing::HeadlessRun run;
    run.script = script;
    con::testing::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      RunPub(g);
      return 0;
    });
  }
};

DrawnText Label(int x, int y, const char* text, int colour) { return {x, y, text, colour, kAnyGround}; }

TEST_F(PubPicture, TheMenuAndThePromptStandAtTheirPixels) {
  struct Case {
    const char* name;
    bool member;  // one in the party, one waiting
    int add, remove, settings;
  };
  const Case cases[] = {
      {"pub_empty", false, kDim, kDim, kDim},
      {"pub_one_each", true, 13, 13, 13},
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    if (c.member) {
      MakeCharacter(0, "ALDO", 0, 1, 10, 10);
      MakeCharacter(1, "BERYL", 0, 1, 10, 10);
      Join(0);
    }
    Run(Captured("CAPTURE\ntype 0\n", c.name));
    EXPECT_TRUE(ShotShows(c.name, {Label(16, 385, "1  パーティーに加える", c.add),
                                   Label(216, 385, "2  パーティーからはずす", c.remove),
                                   Label(432, 385, "3  キャラクターを見る", 13),
                                   Label(16, 410, "4  設定を変更する", c.settings),
                                   Label(216, 410, "5  呪文の効果を見る        0  外に出る", 13),
                                   {368, 352, "名前クリックでデータ確認できます"}}));
  }
}

}  // namespace pub_picture
}  // namespace game
