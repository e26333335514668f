#pragma once
// The party a miracle is worked for: three members, the dead one last in the
// order the party upkeep keeps, on floor 5.
#include "game/packed.h"
#include "magic/spells.h"
#include "magic_fixture.h"

namespace game::testing {

class MiracleParty : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    MakeCharacter(0, "アレク", 0, 1, 5, 50);
    MakeCharacter(1, "ベル", 1, 1, 0, 40, 20000);
    MakeCharacter(2, "カイ", 2, 1, 3, 30, 10011);
    for (int s : {0, 2, 1}) Join(s);
    g.GameState[GameState::NoMapSave] = 1;
    g.PartyState[PartyState::Floor] = 5;
    g.GameState[GameState::ScreenMode] = 0;
  }
  void Work(int code, int position = 0) {
    g.GameState[GameState::CellOrMiracle] = static_cast<float>(code);
    g.GameState[GameState::CasterTarget] = 201;
    g.GameState[GameState::SpellCode] = 53;
    WorkMiracle(g, position);
  }
};

}  // namespace game::testing
