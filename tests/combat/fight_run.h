#pragma once
// A whole fight played headless for the screen tests, and the party the
// rats of seed 6 offer to talk to.
#include <cstdint>
#include <string>

#include "combat/fight.h"
#include "console/console.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"

namespace game::testing {

// FIGHT from the generator state `seed` under the script.
inline void RunFight(FightParty& p, const std::string& script, uint32_t seed) {
  con::HeadlessRun run;
  run.script = script;
  con::RunHeadless(run, [&] {
    con::Cls();
    InstallMouseClickHandler(p.g);
    con::SetRndState(seed);
    FIGHT(p.g, 0);
    return 0;
  });
}

// A good fighter and a good thief.
inline void Talkers(FightParty& p) {
  p.Join(0, "ALDO", 0, 1, 5, 40);
  p.Join(1, "BERYL", 3, 1, 5, 30);
}

}  // namespace game::testing
