// The prompt of a write that failed, read whole from the grid: each disk
// message in the bottom row, any other failure in words on a row of its own,
// and the offer to give the write up under the ready prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/grid_text.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "frontend/front_ends.h"
#include "game/file_retry.h"
#include "game/game.h"
#include "game/mouse.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace file_retry_screen {

using testing_support::GridFileIs;
using testing_support::OwnFile;

constexpr char kNotReady[] = R"(














                                 準備ができたら
                                   Hit Any Key







                      ＤＩＳＫがセットされてません
)";
constexpr char kFull[] = R"(














                                 準備ができたら
                                   Hit Any Key







                      ＤＩＳＫにスペースがないです
)";
// The message is padded to its fellows' width with a wide blank.
constexpr char kProtected[] = R"(














                                 準備ができたら
                                   Hit Any Key







                      ＤＩＳＫが書き込み禁止です　
)";
// Centred on row 13; the offer's lines centred under the prompt.
constexpr char kUnwrittenWithOffer[] = R"(













               VOR95-U.DAT に書き込めませんでした（前のままです）
                                 準備ができたら
                                   Hit Any Key
            Ｎ を押すか この行をクリックすると 記録せずに先へ進みます
)";

TEST(FileRetryScreen, EachFailureIsSaidInItsPlace) {
  struct Case {
    const char* name;
    int error;
    const RetryOffer* offer;
    const char* expected;
  };
  const Case cases[] = {
      {"retry_not_ready.txt", con::err::DiskNotReady, nullptr, kNotReady},
      {"retry_not_ready2.txt", con::err::DiskNotReady2, nullptr, kNotReady},
      {"retry_full.txt", con::err::DiskFull, nullptr, kFull},
      {"retry_protected.txt", con::err::WriteProtected, nullptr, kProtected},
      {"retry_unwritten.txt", con::err::PathAccess, &kGoOnWithoutWriting, kUnwrittenWithOffer},
  };
  auto g = std::make_unique<Game>();
  for (const Case& c : cases) {
    con::Cls();
    con::HeadlessRun run;
    // A moment on, the ready prompt has blinked on.
    run.script = "wait 10\n" + testing_support::GridAndShot(c.name) + "type x\n";
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(*g);
      FileRetryPrompt(*g, c.error, "VOR95-U.DAT", c.offer);
      return 0;
    });
    EXPECT_TRUE(GridFileIs(OwnFile(c.name), c.expected));
  }
}

// When the prompt ends, what it wrote is blanked to the cell: the message
// (row 23 from column 22 for a disk not ready), "準備ができたら" (row 14 from
// 33) and the blinking line (row 15 from 32, 17 cells); the rest stays.
TEST(FileRetryScreen, EndsByBlankingExactlyWhatItWrote) {
  Game g;
  con::HeadlessRun run;
  run.script = "wait 60\ntype x\n";
  std::string rows[24];
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(g);
    con::Cls();
    for (int r = 12; r <= 23; ++r) {
      con::Locate(0, r);
      con::Print(std::string(79, 'x'));
    }
    FileRetryPrompt(g, con::err::DiskNotReady, "A.DAT", nullptr);
    for (int r = 12; r <= 23; ++r) rows[r] = con::GridRow(r).substr(0, 79);
    return 0;
  });
  const auto blanked = [](int from, int cells) {
    return std::string(static_cast<size_t>(from), 'x') + std::string(static_cast<size_t>(cells), ' ') +
           std::string(static_cast<size_t>(79 - from - cells), 'x');
  };
  EXPECT_EQ(rows[23], blanked(22, 28));
  EXPECT_EQ(rows[14], blanked(33, 14));
  EXPECT_EQ(rows[15], blanked(32, 17));
  for (int r : {12, 13, 16, 22}) EXPECT_EQ(rows[r], std::string(79, 'x')) << r;
}

}  // namespace file_retry_screen
}  // namespace game
