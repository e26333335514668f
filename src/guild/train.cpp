/*
 * Runs the guild as a loop over screens: RunTrain calls the function of the current place and
 * moves on to the place it returns, until that is GuildExit. One TrainLocals goes by reference
 * through the screens, so what one stores there a later one can read. GuildEntrance wraps the
 * whole visit in the guild's music and then returns the player to town.
 */
#include "guild/train.h"

#include "console/console.h"
#include "runtime/numeric.h"
#include "game/mouse.h"
#include "game/party.h"
#include "game/scene_music.h"
#include "settings/help_screens.h"

namespace game {
namespace guild {

Input WaitChoice(Game& g, TrainLocals& t) {
  t.TrainKey = PollKeyOrClick(g);
  Input in;
  if (g.GameState[GameState::MouseClicked] != 0) {
    in.click = true;
    in.x = g.GameState[GameState::MouseX];
    in.y = g.GameState[GameState::MouseY];
    return in;
  }
  in.key = t.TrainKey;
  return in;
}

bool InLabyrinthParty(const Game& g, int s) {
  // On a floor below 1 even a current party member gives false.
  if (g.PartyState[PartyState::Floor] < 1) return false;
  const int n = PartySize(g);
  for (int i = 1; i <= n; ++i)
    if (RosterSlotAt(g, i) == s) return true;
  return false;
}

Place ClassConditions(Game& g, TrainLocals&) {
  SETUMEI(g);
  return Place::GuildMenu;
}

void RunTrain(Game& g, TrainLocals& t, Place at) {
  for (;;) {
    switch (at) {
      case Place::GuildMenu: at = GuildMenu(g, t); break;
      case Place::CreateCharacter: at = CreateCharacter(g, t); break;
      case Place::BonusRoll: at = BonusRoll(g, t); break;
      case Place::StatAllocation: at = StatAllocation(g, t); break;
      case Place::ClassChoice: at = ClassChoice(g, t); break;
      case Place::RosterScreen: at = RosterScreen(g, t); break;
      case Place::ChosenFromRoster: at = ChosenFromRoster(g, t); break;
      case Place::ShowChosenCharacter: at = ShowChosenCharacter(g, t); break;
      case Place::OperationsMenu: at = OperationsMenu(g, t); break;
      case Place::RenameCharacter: at = RenameCharacter(g, t); break;
      case Place::DeleteCharacter: at = DeleteCharacter(g, t); break;
      case Place::ClassChange: at = ClassChange(g, t); break;
      case Place::ChangeRosterOrder: at = ChangeRosterOrder(g, t); break;
      case Place::FeatureChoice: at = FeatureChoice(g, t); break;
      case Place::ExperienceTable: at = ExperienceTable(g, t); break;
      case Place::ClassConditions: at = ClassConditions(g, t); break;
      // The only way out of the loop; a Place without a case here would leave `at` unchanged and
      // loop forever.
      case Place::GuildExit: return;
    }
  }
}

}  // namespace guild

void TRAIN(Game& g) {
  guild::TrainLocals t;
  guild::RunTrain(g, t, guild::Place::GuildMenu);
}

Where GuildEntrance(Game& g) {
  PlaySceneMusic(g, "GUILD");
  TRAIN(g);
  CloseSceneMusic(g);
  return Where::Town;
}

}  // namespace game
