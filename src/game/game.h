#pragma once
// The one game-state object: every array that more than one subsystem
// touches, allocated once for the whole run. Arrays keep their numbered
// layout so that a save-file line, a screen and a rule all read the same
// element; each named element is a constant in the namespace of the same
// name as the array (g.GameState[GameState::MessageTime]).
//
// Each subsystem adds its arrays in its own section below.
#include <string>

#include "game/arrays.h"

namespace game {

// ---- Named elements ------------------------------------------------------------
// (filled in by the data model; other subsystems add theirs in their headers)
namespace GameState {
inline constexpr int CurrentMember = 1;
inline constexpr int EncounterKind = 9;
inline constexpr int CellOrMiracle = 10;
inline constexpr int SpellCode = 11;
inline constexpr int CasterTarget = 12;
inline constexpr int PanelPos = 15;
inline constexpr int MessageTime = 22;
inline constexpr int ItemNumber = 30;
inline constexpr int LeftFloor = 31;
inline constexpr int ArrivalSquare = 32;
inline constexpr int FilePhase = 34;
inline constexpr int ScreenMode = 36;
inline constexpr int MouseClicked = 42;
inline constexpr int MouseX = 43;
inline constexpr int MouseY = 44;
inline constexpr int DeepestCheck = 74;
}  // namespace GameState

struct Game {
  // ---- Start-up, game data and town hub -------------------------------------------
  Arr<float, 76> GameState;
  Arr<float, 20> PartyState;
  Arr2<float, 20, 86> MemberStats;
  Arr2<double, 20, 6> MemberValues;
  Arr<std::string, 20> MemberNames;
  Arr2<float, 20, 15> MemberFeatures;
  Arr2<float, 6, 37> PartyCombat;
  Arr<float, 8> MarchOrder;
  Arr<double, 4> GameValues;
  Arr2<float, 61, 6> SpellTable;  // rows 1..60
  Arr<std::string, 61> SpellNames;  // 1..60
  Arr2<float, 8, 18> ClassTable;
  Arr<std::string, 8> ClassNames;
  Arr<float, 8> ExpFactor;
  Arr2<float, 5, 8> RaceStats;
  Arr<std::string, 5> RaceNames;
  Arr<std::string, 8> StatNames;
  Arr<std::string, 10> ConditionNames;  // 1..9
  Arr<std::string, 4> AlignmentNames;   // 1..3
  Arr<std::string, 4> DirectionName;
  Arr<std::string, 15> TrapNames;
  Arr<std::string, 42> ItemWords;
  Arr<std::string, 68> MonsterNameParts;
  Arr<std::string, 9> SoundNames;
  Arr<std::string, 15> NameSlots;
  Arr<std::string, 3> MusicPath;
  Arr<float, 13> ItemProps;
  Arr<float, 2001> ShopStock;
  Arr<float, 2> LabyrinthFlags;
  Arr<float, 4001> RandomTable;
  Arr<float, 2001> DefeatedMonsters;
  float LoadStep = 0;

  // ---- Labyrinth floors and view -----------------------------------------------------
  Arr3<float, 20, 20, 4> FloorMap;  // (x, y, layer)
  Arr2<float, 20, 20> EncounterMarks;

  // ---- Monsters, combat, magic, ... add below ---------------------------------------------
};

}  // namespace game
