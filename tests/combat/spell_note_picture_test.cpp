// The fight's note under a spell list of ten or more, which cannot be
// chosen by the mouse, read at its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/fight.h"
#include "common/grid_text.h"
#include "common/picture_text.h"
#include "runtime/random.h"
#include "frontend/front_ends.h"
#include "fight_fixture.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"

namespace game {
// Named, not anonymous: the folder's files compile together.
namespace spell_note_picture {

using testing_support::Captured;
using testing_support::ShotShows;

// A priest who knows every spell, with points of every level of his school:
// his list runs past nine, and Enter asks for two digits.
TEST(SpellNotePicture, TheTwoDigitNoteStandsAtItsPixels) {
  auto p = std::make_unique<testing::FightParty>();
  p->Join(0, "ALDO", 2, 2, 100, 40);
  Game& g = p->g;
  for (int s = 1; s <= 60; ++s) {
    g.SpellNames[s] = "SPELL" + std::to_string(s);
    SetSpellKnown(g, 0, s, true);
  }
  for (int level = 1; level <= 7; ++level) {
    g.MemberStats(0, 51 + level) = 10;
    g.MemberStats(0, 43 + level) = 10;
  }
  con::HeadlessRun run;
  run.script = Captured("type 2\nkey Enter\nCAPTURE\n", "fight_spell_note");
  con::RunHeadless(run, [&] {
    con::Cls();
    InstallMouseClickHandler(g);
    con::SetRndState(4321);
    FIGHT(g, 0);
    return 0;
  });
  EXPECT_TRUE(ShotShows("fight_spell_note",
                        {{100, 296, "マウスは使えません　（選択には１０以上の数字を入力してください）", 13, 0}}));
}

}  // namespace spell_note_picture
}  // namespace game
