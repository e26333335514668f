#include "main/main.h"

#include <memory>

#include "runtime/errors.h"
#include "explore/entrance.h"
#include "explore/walk.h"
#include "game/end.h"
#include "game/error_handler.h"
#include "guild/train.h"
#include "main/startup.h"
#include "town/castle.h"
#include "town/hotel.h"
#include "town/pub.h"
#include "town/shop.h"
#include "town/temple.h"
#include "town/town.h"

namespace game {
namespace {

// One screen of the game; returns the next.
Where Enter(Game& g, WalkState& w, Where where) {
  switch (where) {
    case Where::Town: return TownScreen(g, true);
    case Where::TownMusic: return TownScreen(g, false);
    case Where::Pub: return PubEntrance(g);
    case Where::Shop: return ShopEntrance(g);
    case Where::Hotel: return HotelEntrance(g);
    case Where::Temple: return TempleEntrance(g);
    case Where::Castle: return CastleEntrance(g);
    case Where::Guild: return GuildEntrance(g);
    case Where::NewDescent: return EnterLabyrinth(g, w, false);
    case Where::Labyrinth: return EnterLabyrinth(g, w, true);
    case Where::End: EndGame(g);
    case Where::ResumeAfterFight:
    case Where::ResumeAfterCamp:
    case Where::StepHead:
    case Where::ReadCommand: return RunWalk(g, w, where);
  }
  return Where::Town;
}

}  // namespace

int GameMain() {
  auto game = std::make_unique<Game>();
  Game& g = *game;
  // The walk's values live as long as the game, as some outlive a descent.
  WalkState walk;
  try {
    Where where = StartUp(g);
    for (;;) {
      // An error that no screen handles reaches the main handler here; a
      // step it retries is the screen that failed.
      Where next = where;
      if (RunMainStep(g, MainStep::Screen + static_cast<int>(where), [&] { next = Enter(g, walk, where); }) ==
          Recovery::Done)
        where = next;
    }
  } catch (const con::ProgramEnd& end) {
    if (end.byBreak) EndAfterBreak(g);
    return end.exitCode;
  }
}

}  // namespace game
