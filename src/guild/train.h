#pragma once
// The training ground: one procedure (TRAIN) whose screens jump to one
// another. Each screen is a function that returns the place it jumps to;
// TRAIN's loop keeps the stack flat. The screens share TRAIN's locals,
// which start at zero each time the guild is entered.
#include <array>
#include <string>
#include <vector>

#include "game/choices.h"
#include "game/game.h"
#include "game/screen_text.h"
#include "game/where.h"

namespace game::guild {

enum class Place {
  GuildMenu,
  CreateCharacter,
  BonusRoll,
  StatAllocation,
  ClassChoice,
  RosterScreen,
  ChosenFromRoster,  // the roster's choice: its back button dimmed, then the sheet
  ShowChosenCharacter,
  OperationsMenu,
  RenameCharacter,
  DeleteCharacter,
  ClassChange,
  ChangeRosterOrder,
  FeatureChoice,
  ExperienceTable,
  ClassConditions,
  GuildExit,
};

struct TrainLocals {
  int TrainChoice = 0;
  int TrainRosterEmpty = 0;
  // Creation.
  int TrainNewSlot = 0;
  int TrainAlignment = 0;
  int TrainBonusPoints = 0;
  int TrainStatCursor = 0;
  int TrainAnyEligible = 0;
  // The roster and the chosen character.
  int TrainSelectedSlot = 0;
  int TrainListMark = 0;
  int TrainListCount = 0;
  int TrainInLabyrinthMember = 0;
  std::string TrainKey;
  // The features screen.
  std::array<int, 7> GroupChosen{};
  int FeatureMode = 0;
  int FeatureGroup = 0;
  int FeatureOption = 0;
  // The row the character had when the change began, put back on a cancel.
  std::array<float, 15> FeaturesBeforeChange{};
};

// ---- The screens -------------------------------------------------------------------
Place GuildMenu(Game& g, TrainLocals& t);
Place CreateCharacter(Game& g, TrainLocals& t);
Place BonusRoll(Game& g, TrainLocals& t);
Place StatAllocation(Game& g, TrainLocals& t);
Place ClassChoice(Game& g, TrainLocals& t);
Place RosterScreen(Game& g, TrainLocals& t);
Place ChosenFromRoster(Game& g, TrainLocals& t);
Place ShowChosenCharacter(Game& g, TrainLocals& t);
Place OperationsMenu(Game& g, TrainLocals& t);
Place RenameCharacter(Game& g, TrainLocals& t);
Place DeleteCharacter(Game& g, TrainLocals& t);
Place ClassChange(Game& g, TrainLocals& t);
Place ChangeRosterOrder(Game& g, TrainLocals& t);
Place FeatureChoice(Game& g, TrainLocals& t);
Place ExperienceTable(Game& g, TrainLocals& t);
Place ClassConditions(Game& g, TrainLocals& t);

// Runs the guild from `from` until it is left. Tests' seam: `from`, where the
// tests start it anywhere; the game starts it at its menu.
void RunTrain(Game& g, TrainLocals& t, Place from);

// ---- Rules the screens share ----------------------------------------------------------
// Whether the character being created (TrainNewSlot, TrainAlignment) may take
// class c (MayTakeClass).
bool ClassEligible(const Game& g, const TrainLocals& t, int c);

// Draws the roster rows (slot s on text row s + 1); sets TrainListCount.
void RosterList(Game& g, TrainLocals& t);
// Index into ConditionNames of what the roster shows for slot s: 9 while
// the character stays in the labyrinth, else its listed condition.
int RosterConditionEntry(const Game& g, int s);
// The roster's choices while `count` rows are listed: slot s's row (its
// key "1".."9", "A".."K" either case) and the back button ("0").
inline constexpr int kRosterBack = 20;
std::vector<Choice> RosterChoices(int count);

// Whether the party is in the labyrinth with slot s among its members.
bool InLabyrinthParty(const Game& g, int s);

// ---- The choice wait and the drawing of buttons ------------------------------------------
// One input of the standard choice loop: a click (a key read in the same
// pass is dropped) or a key (the click event then switched off).
struct Input {
  bool click = false;
  float x = 0, y = 0;
  std::string key;
};
Input WaitChoice(Game& g, TrainLocals& t);

using game::Blanks;
using game::Button;
using game::PrintAt;
// An entry of a name table, or nothing when the index is outside the table
// (a damaged record must not stop the game).
template <typename Table>
const std::string& NameOf(const Table& table, int i) {
  static const std::string none;
  return i >= 0 && i < table.size() ? table[i] : none;
}

}  // namespace game::guild

namespace game {

// The training ground; returns when it is left.
void TRAIN(Game& g);
// Town choice 6: the guild's music around the training ground.
Where GuildEntrance(Game& g);

}  // namespace game
