// The member picker that the chest and the fight's spell targets share, and
// the chest's pictures.
#include <string>

#include "console/console.h"
#include "console/cp932.h"
#include "console/errors.h"
#include "console/files.h"
#include "console/val.h"
#include "game/mouse.h"
#include "game/packed.h"
#include "game/party.h"
#include "monsters/chest.h"

namespace game {

namespace {

constexpr const char* kChestPictureFile = "VORLAN-T.BMP";

void DrawChestPicture(int x, int y, int w, int h) {
  try {
    con::LoadPicture(kChestPictureFile);
    con::DrawPicture(x, y, x + w - 1, y + h - 1);
  } catch (const con::RuntimeError&) {
    // Whatever keeps the picture from loading (missing, unreadable, not a
    // bitmap, no memory) leaves the place empty: the chest goes on.
  }
  con::FileCloseAll();
  con::FreePicture();
}

}  // namespace

void ChestPicture(Game&) { DrawChestPicture(195, 80, 250, 180); }
void ChestPictureSmall(Game&) { DrawChestPicture(40, 100, 150, 108); }

void PickMember(Game& g, FightState& f) {
  const int n = PartySize(g);
  con::Box(423, 132, 483, 168, 15);
  con::BoxFill(424, 133, 482, 167, 1);
  con::DrawText(412, 142, con::Sjis("0  戻る"), 13);
  for (int p = 1; p <= n; ++p) {
    const int i = p - 1;
    const int slot = RosterSlotAt(g, p);
    const bool grey = f.FightPickMode != 0 &&
                      (g.GameState[GameState::SlotWork1 + i] == 1 || !CanAct(g.MemberStats(slot, MemberStats::Condition)));
    con::Box(254, 30 * i + 132, 391, 30 * i + 160, 15);
    con::BoxFill(255, 30 * i + 133, 390, 30 * i + 159, 1);
    con::DrawText(232, 30 * i + 138, " " + std::to_string(p) + "  " + g.MemberNames[slot], grey ? 5 : 13);
  }
  PickMemberAnswer(g, f);
}

void PickMemberAnswer(Game& g, FightState& f) {
  const int n = PartySize(g);
  for (;;) {
    const std::string key = KeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      // The click decides; a key read in the same pass is lost.
      f.FightChoiceByKey = 0;
      const float x = g.GameState[GameState::MouseX], y = g.GameState[GameState::MouseY];
      if (x > 422 && x < 484 && y > 131 && y < 169) {
        f.FightChoice = 0;
        return;
      }
      if (x < 254 || x > 391 || y < 132 || y > 30 * n + 130) continue;
      for (int i = 0; i < n; ++i)
        if (y > 30 * i + 131 && y < 30 * i + 161) {
          f.FightChoice = static_cast<float>(i + 1);
          return;
        }
      continue;
    }
    f.FightChoiceByKey = 1;
    if (key == "0") {
      f.FightChoice = 0;
      return;
    }
    const int v = con::ValChar(key);
    if (v < 1 || v > n) continue;
    f.FightChoice = static_cast<float>(v);
    return;
  }
}

}  // namespace game
