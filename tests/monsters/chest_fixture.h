#pragma once
// A party before a treasure chest: the trap names of the game's name table,
// a message time of 0, the chest's routines run under a script.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frontend/front_ends.h"
#include "game/mouse.h"
#include "game/party_combat.h"
#include "monster_fixture.h"
#include "monsters/chest.h"

namespace game::testing {

// A 24-bit bitmap of one colour.
inline void WriteBitmap(const std::filesystem::path& file, int w, int h, uint8_t r, uint8_t gr, uint8_t b) {
  const int row = (w * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + static_cast<uint32_t>(row * h);
  std::string bmp(size, '\0');
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
      bmp[at] = static_cast<char>(b);
      bmp[at + 1] = static_cast<char>(gr);
      bmp[at + 2] = static_cast<char>(r);
    }
  std::ofstream(file, std::ios::binary) << bmp;
}


class ChestFixture : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    const char* names[15] = {"VENOM PIN", "SPRING DART", "BURST POT", "TOXIC MIST", "SPIKE RAIN", "",
                             "RUNE SNARE", "HEX SEAL", "TRIPWIRE", "", "GRABBER", "MANA LEECH", "",
                             "WITHER CURSE", "SOUL HOOK"};
    for (int k = 0; k < 15; ++k) g.TrapNames[k] = names[k];
    g.GameState[GameState::MessageTime] = 0;
    g.GameState[GameState::MonsterPicturesOff] = 1;
    g.GameState[GameState::MusicState] = 1;
    g.PartyState[PartyState::Floor] = 20;
    g.PartyState[PartyState::Position] = 10000 + 5 * 100 + 7;
    g.FloorMap(5, 7, 0) = 1;
    g.GroupLevel[0] = 3;
  }

  // Party position p's effective 器用 and 幸運.
  void Skill(int p, float skill, float luck) {
    g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Dexterity)) = skill;
    g.PartyCombat(p - 1, PartyCombat::EffectiveStatColumn(Stat::Luck)) = luck;
  }

  // Runs `body` under `script` from the random state `seed`; the grid as
  // the routine left it stays readable through con::GridRow afterwards.
  void Run(const std::string& script, uint32_t seed, const std::function<void()>& body) {
    con::HeadlessRun run;
    run.script = script;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      con::SetRndState(seed);
      body();
      return 0;
    });
  }
  ChestStep RunStep(const std::string& script, uint32_t seed, ChestStep (*action)(Game&, FightState&)) {
    ChestStep step = ChestStep::Menu;
    Run(script, seed, [&] { step = action(g, f); });
    return step;
  }

  // The first state from 1 up whose draws satisfy `want`.
  static uint32_t SeedWhere(const std::function<bool()>& want) {
    for (uint32_t seed = 1;; ++seed) {
      con::SetRndState(seed);
      if (want()) return seed;
    }
  }
  static con::Ext Draw() { return con::Rnd(); }

  // Whether grid row `row` reads `utf8` from column `col`; either way, the
  // failure says what it reads there.
  static ::testing::AssertionResult TextAt(int col, int row, const std::string& utf8) {
    const std::string text = con::Sjis(utf8);
    const std::string found = con::GridRow(row).substr(static_cast<size_t>(col), text.size());
    return (found == text ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
           << "row " << row << " reads \"" << con::ToUtf8(found) << "\" from column " << col;
  }
  // How many pixels of colour c lie in the rectangle.
  static int PixelsOf(int c, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += con::Pixels()[y * con::kWidth + x] == c;
    return n;
  }
};

}  // namespace game::testing
