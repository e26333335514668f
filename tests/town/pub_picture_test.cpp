// The pub's menu and prompt, drawn into the picture, read at their pixels:
// each label starts left of its box and is dimmed where its choice is of no
// use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid_text.h"
#include "common/picture_text.h"
#include "frontend/front_ends.h"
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
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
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
    int joined;  // that many in the party and one waiting; 0: nobody at all
    int add, remove, settings;
  };
  const Case cases[] = {
      {"pub_empty", 0, kDim, kDim, kDim},
      {"pub_one_each", 1, 13, 13, 13},
      {"pub_five", 5, 13, 13, 13},
      {"pub_six", 6, kDim, 13, 13},  // a full party takes nobody more
  };
  for (const Case& c : cases) {
    g = Game{};
    SetUp();
    if (c.joined > 0) {
      for (int s = 0; s <= c.joined; ++s) MakeCharacter(s, "M" + std::to_string(s), 0, 1, 10, 10);
      for (int s = 0; s < c.joined; ++s) Join(s);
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
