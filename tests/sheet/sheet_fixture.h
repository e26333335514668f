#pragma once
// A party with the game's own tables and names, for the character sheet and
// its actions: characters, items put into their slots, and CHARA run under
// the headless front end with a script.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "common/test_folder.h"
#include "console/console.h"
#include "frontend/front_ends.h"
#include "game/items.h"
#include "game/mouse.h"
#include "game/party_fixture.h"
#include "game/startup_data.h"
#include "game/tables.h"
#include "sheet/chara.h"

namespace game::testing {

// The lines of the shipped name-table file.
class NameTableLines : public LineSource {
 public:
  explicit NameTableLines(const std::string& path) {
    bytes_ = testing_support::ReadWholeFile(path);
  }
  std::string ReadLine() override {
    const size_t end = bytes_.find("\r\n", at_);
    std::string line = bytes_.substr(at_, end == std::string::npos ? std::string::npos : end - at_);
    at_ = end == std::string::npos ? bytes_.size() : end + 2;
    return line;
  }
  float ReadNumber() override { return 0; }
  bool Ok() const { return !bytes_.empty(); }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

class SheetFixture : public PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    FillRuleTables(g);
    NameTableLines lines(std::string(VORLANIS_BUILD_DIR) + "/game/VORLAN-S.DAT");
    ASSERT_TRUE(lines.Ok()) << "build/game/VORLAN-S.DAT is missing";
    ReadNameTable(g, lines);
    g.GameState[GameState::MessageTime] = 0;
  }

  // Item slot n (1..8) of roster slot s.
  void PutItem(int s, int n, float item, bool identified = true, bool equipped = false, bool cursed = false) {
    g.MemberStats(s, MemberStats::ItemSlots + n - 1) = item;
    float& f = g.MemberStats(s, MemberStats::SlotFlagsColumn(n));
    f = static_cast<float>(static_cast<int>(f) % 100 + (identified ? 100 : 0) + (equipped ? 1000 : 0) +
                           (cursed ? 10000 : 0));
  }
  float Item(int s, int n) { return g.MemberStats(s, MemberStats::ItemSlots + n - 1); }
  float Flags(int s, int n) { return g.MemberStats(s, MemberStats::SlotFlagsColumn(n)); }

  // The first item number from `from` that decodes (ICAL, INAME) to what `want` asks.
  int FindItem(const std::function<bool(Game&)>& want, int from = 1) {
    for (int n = from; n <= 9900; ++n) {
      g.GameState[GameState::ItemNumber] = static_cast<float>(n);
      ICAL(g);
      INAME(g);
      if (want(g)) return n;
    }
    ADD_FAILURE() << "no such item";
    return 1;
  }
  static int Category(Game& g) { return static_cast<int>(g.ItemProps[ItemProps::ClassCode]) % 10; }
  static bool Cursed(Game& g) { return g.ItemProps[ItemProps::ClassCode] > 9999; }
  static bool NameHas(Game& g, const char* part) { return g.NameSlots[0].find(part) != std::string::npos; }

  // Runs `body` under the headless front end; true when it returned before
  // the script ran out.
  bool RunScript(const std::string& script, const std::function<void()>& body) {
    con::HeadlessRun run;
    run.script = script;
    bool returned = false;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      body();
      returned = true;
      return 0;
    });
    return returned;
  }
  // CHARA from the camp (the member chosen by the player).
  bool RunChara(const std::string& script) {
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = 0;
    return RunScript(script, [&] { CHARA(g); });
  }

  // `size` fighters of level 1, nothing held.
  void MakeFighters(int size) {
    const char* names[] = {"ALEK", "BELL", "KAI", "DAN", "EMMA", "FINN"};
    g.PartyState[PartyState::Count] = 0;
    for (int i = 0; i < size; ++i) {
      MakeCharacter(i, names[i], 0, 1, 10, 10);
      for (int k = 0; k < Stat::Count; ++k) {
        g.MemberStats(i, MemberStats::StatColumn(k)) = static_cast<float>(10 + k);
        g.MemberStats(i, MemberStats::ItemSlots + k) = 0;
      }
      g.MemberValues(i, MemberValues::Gold) = 100;
      Join(i);
    }
  }
  // A weapon neither cursed nor special.
  float PlainWeapon() {
    return static_cast<float>(FindItem([](Game& g) {
      return Category(g) == 0 && !Cursed(g) && !g.ItemProps[1] && !g.ItemProps[2];
    }));
  }
  // A ring whose miracle takes the party back to town.
  float ReturnRing() {
    return static_cast<float>(FindItem([](Game& g) {
      return Category(g) == 5 && static_cast<int>(g.ItemProps[ItemProps::MiracleUse]) % 100 == 9;
    }));
  }

  // The game time (hundredths) each script line's event took the game to
  // answer, from its handing over to the next wait for input, by line.
  std::map<int, int> AnswerTimes(const std::string& script) {
    con::HeadlessRun run;
    run.script = script;
    std::map<int, int> spans;
    double handedAt = 0;
    int handedLine = 0;
    run.onInput = [&](bool handed, int line) {
      if (handed) {
        handedAt = con::Timer();
        handedLine = line;
      } else if (handedLine != 0) {
        spans[handedLine] = static_cast<int>(std::lround((con::Timer() - handedAt) * 100));
        handedLine = 0;
      }
    };
    g.GameState[GameState::MouseY] = 0;
    g.GameState[GameState::CharaFromWalk] = 0;
    con::RunHeadless(run, [&] {
      InstallMouseClickHandler(g);
      CHARA(g);
      return 0;
    });
    return spans;
  }

  // Row r as UTF-8 without the blanks at its end.
  std::string Row(int r) {
    std::string row = con::GridRow(r);
    row.erase(row.find_last_not_of(' ') + 1);
    return con::ToUtf8(row);
  }
};

}  // namespace game::testing
