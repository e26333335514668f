/*
 * Shows the temple's purpose menu and hands control to the service chosen. A single table supplies
 * the buttons, their keys and the values the switch acts on, so drawing and answering stay in
 * step. The services return their own destination, which is passed straight to the caller.
 */
#include "console/console.h"
#include "runtime/cp932.h"
#include "game/choices.h"
#include "game/scene_music.h"
#include "game/screen_text.h"
#include "town/temple.h"
#include "town/choice_wait.h"
#include "town/facility.h"

namespace game {
namespace {

constexpr Choice kChoices[] = {
    {.box = {260, 188, 372, 226}, .label = "1   蘇生･回復", .col = 31, .row = 11, .keys = "1", .value = 1},
    {.box = {260, 242, 372, 280}, .label = "2   解呪", .col = 31, .row = 14, .keys = "2", .value = 2},
    {.box = {260, 296, 372, 334}, .label = "3   位置確認", .col = 31, .row = 17, .keys = "3", .value = 3},
    {.box = {260, 350, 372, 388}, .label = "0   外に出る", .col = 31, .row = 20, .keys = "0", .value = 0},
};

}  // namespace

ChoiceTable TempleMenuChoices() { return kChoices; }

Where TempleEntrance(Game& g) {
  float member = 0;  // the temple's menu serves the whole party
  // The result is not needed, because this menu chooses no member and has its own way out.
  FacilityEntrance(g, FacilityPlace::TempleMenu, member);
  con::Color(7);
  con::Locate(29, 7);
  con::Print(con::Sjis("目的はどちらですか ?"));
  con::Color(6);
  DrawChoices(kChoices);
  for (;;) {
    const TownInput in = WaitKeyOrClick(g);
    const int choice = in.click ? ChoiceOfClick(kChoices, g.GameState[GameState::MouseX], g.GameState[GameState::MouseY])
                                : ChoiceOfKey(kChoices, in.key);
    switch (choice) {
      case 1: return TempleRevival(g);
      case 2: return TempleCurseRemoval(g);
      case 3: return TempleCharacterSearch(g);
      case 0:
        // Only leaving for the town closes the music; the services are entered with it still open.
        CloseSceneMusic(g);
        return Where::Town;
      // A key or click that meets no button falls through to here, and the wait goes on.
      default: break;
    }
  }
}

}  // namespace game
