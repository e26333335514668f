// The member picker that the chest and the fight's spell targets share, and
// the chest's pictures.
#include <string>
#include <vector>

#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "runtime/val.h"
#include "game/choices.h"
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

namespace {

// The party's buttons, valued by position, and back ("0", valued 0).
std::vector<Choice> PickChoices(int n) {
  static constexpr const char* kDigits[] = {"0", "1", "2", "3", "4", "5", "6"};
  std::vector<Choice> choices{{.box = {423, 132, 483, 168}, .keys = kDigits[0], .value = 0}};
  for (int p = 1; p <= n && p <= 6; ++p)
    choices.push_back({.box = {254, 30 * p + 102, 391, 30 * p + 130}, .keys = kDigits[p], .value = p});
  return choices;
}

}  // namespace

int PickMember(Game& g, FightState& f) {
  const int n = PartySize(g);
  const std::vector<Choice> choices = PickChoices(n);
  DrawButton(choices.front());
  con::DrawText(412, 142, con::Sjis("0  戻る"), 13);
  for (int p = 1; p <= n; ++p) {
    const int i = p - 1;
    const int slot = RosterSlotAt(g, p);
    const bool grey = f.FightPickMode != 0 &&
                      (g.GameState[GameState::SlotWork1 + i] == 1 || !CanAct(g.MemberStats(slot, MemberStats::Condition)));
    DrawButton(choices[static_cast<size_t>(p)]);
    con::DrawText(232, 30 * i + 138, " " + std::to_string(p) + "  " + g.MemberNames[slot], grey ? 5 : 13);
  }
  return PickMemberAnswer(g, f);
}

int PickMemberAnswer(Game& g, FightState& f) {
  const int n = PartySize(g);
  for (;;) {
    const std::string key = KeyOrClick(g);
    if (g.GameState[GameState::MouseClicked] != 0) {
      // The click decides; a key read in the same pass is lost.
      f.FightChoiceByKey = 0;
      const int p = ChoiceOfClick(PickChoices(n), g.GameState[GameState::MouseX], g.GameState[GameState::MouseY]);
      if (p < 0) continue;
      return p;
    }
    f.FightChoiceByKey = 1;
    const int v = ChoiceOfKey(PickChoices(n), key);
    if (v < 0) continue;
    return v;
  }
}

}  // namespace game
