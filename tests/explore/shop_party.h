#pragma once
// The two members the wandering shop's screen tests send in, on floor 256:
// ALDO (12345 gold) is well; BERYL (67890 gold) is poisoned and paralysed.
// The class and spell names are the game's own, from its name table.
#include <filesystem>

#include "explore/walk_fixture.h"
#include "game/packed.h"
#include "game/startup_data.h"

namespace game::testing {

class ShopParty : public WalkFixture {
 protected:
  void SetUp() override {
    WalkFixture::SetUp();
    std::filesystem::copy_file(std::filesystem::path(VORLANIS_BUILD_DIR) / "game" / kNameTableFileName,
                               kNameTableFileName);
    ReadNameTable(g);
    Member(0, 1, 30, 12345);
    Member(1, 1101, 17, 67890);
    g.MemberNames[0] = "ALDO";
    g.MemberNames[1] = "BERYL";
    g.MemberStats(0, MemberStats::ClassCode) = MakeClassCode(0, 1, 0);
    g.MemberStats(1, MemberStats::ClassCode) = MakeClassCode(2, 3, 0);
    BuildFloor(1);
    g.PartyState[PartyState::Floor] = 256;
  }
};

}  // namespace game::testing
