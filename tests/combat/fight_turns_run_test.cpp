// A whole fight under the headless front end with every message waiting for
// a key: the turns' lines, the group pictures and the end of the fight.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../game/headless_run.h"
#include "combat/fight.h"
#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::FightParty;

// A 24-bit bitmap of 16 x 16 pixels in four coloured quarters.
void WriteBitmap(const fs::path& file, uint8_t shade) {
  // A row is 48 bytes, already the multiple of four the format asks for, so no padding is needed:
  // 54 + 16 x 48 = 822 bytes.
  const int w = 16, h = 16, row = w * 3, size = 54 + row * h;
  std::vector<uint8_t> b(static_cast<size_t>(size), 0);
  // Header numbers go in lowest byte first: 822 is 0x336, stored as 36 03 00 00.
  auto put32 = [&](int at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[static_cast<size_t>(at + k)] = static_cast<uint8_t>(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<uint32_t>(row * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &b[static_cast<size_t>(54 + y * row + x * 3)];
      // With a positive height the rows are stored from the bottom up, so y from 8 is the upper
      // half. Shade alters only the two lower quarters.
      const bool right = x >= 8, top = y >= 8;
      px[0] = right ? 255 : 0;            // blue
      px[1] = top ? 255 : shade;          // green
      px[2] = right != top ? 255 : 0;     // red
    }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

TEST(FightTurnsRun, EveryTurnShowsItsLinesAndTheFightEnds) {
  const fs::path dir = testing_support::OwnFolder() / "fight_turns_run";
  // Step files left by an earlier run could otherwise be read back below as this fight's.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The number is hexadecimal in the name, from 1VOR.BMP to 32VOR.BMP; the largest shade, 250,
  // still fits a byte.
  for (int s = 1; s <= 50; ++s) {
    char name[32];
    std::snprintf(name, sizeof name, "%XVOR.BMP", s);
    WriteBitmap(dir / name, static_cast<uint8_t>(s * 5));
  }
  FightParty p;
  p.Join(0, "ALICE", 0, 2, 8, 60);
  p.Join(1, "BOB", 0, 2, 8, 60);
  p.g.GameState[GameState::MonsterPicturesOff] = 0;
  p.g.GameState[GameState::MessageTime] = 10000;
  std::string script = "wait 30\n";
  const int steps = 120;
  for (int k = 0; k < steps; ++k) {
    const std::string n = (dir / ("step" + std::to_string(k))).string();
    // The screen is dumped before its key is sent, while the message is still waiting.
    script += "grid " + n + ".txt\n";
    if (k < 16) script += "shot " + testing_support::ScreenFile("fight_turn" + std::to_string(k) + ".png") + "\n";
    script += "type 1\n";
  }
  con::HeadlessRun run;
  run.script = script;
  run.dir = dir.string();
  // Set only once FIGHT comes back, so a run that ends in mid-fight fails the test.
  bool returned = false;
  con::RunHeadless(run, [&] {
    InstallMouseClickHandler(p.g);
    con::SetRndState(2024);
    FIGHT(p.g, 0);
    returned = true;
    return 0;
  });
  EXPECT_TRUE(returned);
  std::string all;
  for (int k = 0; k < steps; ++k)
    all += game::test::HeadlessGame::ReadFile(dir / ("step" + std::to_string(k) + ".txt"));
  EXPECT_NE(all.find("ALICE は"), std::string::npos);
  EXPECT_NE(all.find("回攻撃して"), std::string::npos) << all.substr(0, 4000);
  // Either side is down at the end.
  bool monsters = false, members = false;
  // A group counts only with an id of 0 or more and somebody alive in it.
  for (int k = 0; k < 4; ++k) monsters = monsters || (p.g.MonsterId[k] >= 0 && p.g.GroupAlive[k] > 0);
  for (int s = 0; s < 2; ++s) {
    // A condition under 100, or exactly 1001, counts as still standing.
    const float w = p.g.MemberStats(s, MemberStats::Condition);
    members = members || w < 100 || w == 1001;
  }
  // Both sides may be down, but not both standing; the party's closing line is expected only when
  // members alone remain.
  EXPECT_FALSE(monsters && members);
  if (!monsters && members) {
    EXPECT_NE(all.find("パーティーのメンバーは"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
