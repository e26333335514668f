// The costs behind a key's answer: text on the screen, the castle's re-roll
// of a high level, and a fight round deep down at message time 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/numform.h"
#include "frontend/sdl_screen.h"
#include "explore/strong_party.h"
#include "game/tables.h"
#include "town/castle.h"
#include "tour.h"

// A whole screen of printed text, full-width and half-width, as a menu or a
// sheet fills it.
static void BM_PrintScreen(benchmark::State& state) {
  const std::string wide = con::Sjis("冒険者ギルドの受付で名前を登録しますか ?");
  const std::string narrow = "ALDO     FIGHTER   G   LEVEL   30   HP  250 / 250";
  con::UseSdlScreen();
  for (auto _ : state) {
    con::Cls();
    for (int r = 0; r < 24; ++r) {
      con::Locate(0, r);
      con::Print(r % 2 ? wide : narrow);
    }
  }
}
BENCHMARK(BM_PrintScreen)->Unit(benchmark::kMicrosecond);

// Drawn text, plain and doubled, as the buttons and titles are.
static void BM_DrawText(benchmark::State& state) {
  const int mag = static_cast<int>(state.range(0));
  const std::string label = con::Sjis("1   次を見る    (N)");
  con::UseSdlScreen();
  for (auto _ : state) {
    for (int r = 0; r < 20; ++r) con::DrawText(10, 18 * r, label, 13, mag, mag);
  }
}
BENCHMARK(BM_DrawText)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The numbers of a save file: whole numbers in their printed form.
static void BM_PrintedWholeNumbers(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(con::NumDouble(123456789.0 + i * 7919));
  }
}
BENCHMARK(BM_PrintedWholeNumbers)->Unit(benchmark::kMicrosecond);

// One level gained at the castle by a member at the given level: every level
// rolls its die again, then the stats and the screen.
static void BM_CastleReroll(benchmark::State& state) {
  auto owner = game::test::StrongParty();
  game::Game& g = *owner;
  game::FillNameTables(g);
  game::FillRuleTables(g);
  g.GameState[game::GameState::CurrentMember] = 0;
  const double level = static_cast<double>(state.range(0));
  for (auto _ : state) {
    g.MemberValues(0, game::MemberValues::Level) = level;
    g.MemberValues(0, game::MemberValues::Experience) = 1e300;
    g.MemberValues(0, game::MemberValues::MaxHP) = 8;
    game::CastleVisit v;
    v.toLimit = 1;
    benchmark::DoNotOptimize(game::CastleLevelCheck(g, v));
  }
}
BENCHMARK(BM_CastleReroll)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A fight round on floor 29999, four groups against six, at message time 0:
// the slowest key of the fight in the deep tour (each run a process of its
// own from the same save; only the round is timed).
static void BM_FightRound(benchmark::State& state) {
  const tour::Tour* deep = nullptr;
  for (const tour::Tour& t : tour::kTours)
    if (std::string(t.name) == "deep") deep = &t;
  if (!deep || !game::test::HeadlessGame::Available()) {
    state.SkipWithError("build/game/ holds no game data");
    return;
  }
  const std::vector<std::string> screens = tour::ScreensOf(deep->script);
  for (auto _ : state) {
    double worst = 0;
    for (const tour::KeyTime& k : tour::KeyTimes(tour::RunOnce(*deep, {})))
      if (screens[k.line] == "fight") worst = std::max(worst, k.ms);
    state.SetIterationTime(worst / 1000);
  }
}
BENCHMARK(BM_FightRound)->UseManualTime()->Unit(benchmark::kMillisecond);
