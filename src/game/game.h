#pragma once
// The one game-state object: every array that more than one subsystem
// touches, allocated once for the whole run. Arrays keep their numbered
// layout so that a save-file line, a screen and a rule all read the same
// element; each named element is a constant in the namespace of the same
// name as the array (g.GameState[GameState::MessageTime]).
//
// Each subsystem adds its arrays in its own section below.
#include <cstdint>
#include <string>

#include "game/arrays.h"

namespace game {

// ---- Named elements --------------------------------------------------------------
namespace GameState {
inline constexpr int CurrentMember = 1;
inline constexpr int SlotWork1 = 2;  // 2..7: six scratch cells
inline constexpr int NoEncounterSteps = 8;
inline constexpr int EncounterKind = 9;  // no longer read: the fight takes its kind as a parameter
inline constexpr int CellOrMiracle = 10;
inline constexpr int SpellCode = 11;
inline constexpr int CasterTarget = 12;
inline constexpr int PanelPos = 15;
inline constexpr int MiracleSpell = 16;
inline constexpr int SpellSchool = 18;
inline constexpr int SpellListCount = 19;
inline constexpr int SpellPick = 20;
inline constexpr int MessageTime = 22;
inline constexpr int TeleportBuild = 23;
inline constexpr int ConfirmDiscard = 28;
inline constexpr int SpellTargetSide = 29;
inline constexpr int ItemNumber = 30;
inline constexpr int LeftFloor = 31;
inline constexpr int ArrivalSquare = 32;
inline constexpr int PowerMultiplier = 33;
inline constexpr int FilePhase = 34;
inline constexpr int ScreenMode = 36;
inline constexpr int CasterSlot = 37;
inline constexpr int MapRequest = 38;
inline constexpr int MemoryUses = 39;
inline constexpr int MonsterIdArg = 40;
inline constexpr int MonsterGroupArg = 41;
inline constexpr int MouseClicked = 42;
inline constexpr int MouseX = 43;
inline constexpr int MouseY = 44;
inline constexpr int MarkedMember = 45;
inline constexpr int MonsterPicturesOff = 46;
inline constexpr int ChooserExtra = 47;
inline constexpr int ViewingOtherFloor = 48;
inline constexpr int ShopService = 49;
inline constexpr int ShopX = 50;
inline constexpr int ShopY = 51;
inline constexpr int QuitWithoutSave = 52;
inline constexpr int TrapRevealFloor = 53;
inline constexpr int GuardianFight = 54;
inline constexpr int BonusFloor = 55;
inline constexpr int BonusPosition = 56;
inline constexpr int ExpertMode = 57;
inline constexpr int ShopApproach = 58;
inline constexpr int BlindSteps = 59;
inline constexpr int NoMapSave = 60;
inline constexpr int MusicState = 61;
inline constexpr int MadMember = 62;
inline constexpr int Affliction = 64;
inline constexpr int ItemCast = 65;
inline constexpr int MusicType = 66;
inline constexpr int RecordToFile = 67;
inline constexpr int MirrorMember0 = 68;  // 68..71
inline constexpr int StoneEffect = 72;
inline constexpr int LeavingBonus = 73;
inline constexpr int DeepestCheck = 74;
inline constexpr int CharaFromWalk = 75;
}  // namespace GameState

namespace PartyState {
inline constexpr int Count = 0;
inline constexpr int Members = 1;  // 1..6: position p is element p
inline constexpr int PreviousFloor = 7;
inline constexpr int PreviousPosition = 8;
inline constexpr int Floor = 9;
inline constexpr int Position = 10;
inline constexpr int LightSpell = 11;
inline constexpr int ProtectionSpell = 12;
inline constexpr int IdentifySpell = 13;
inline constexpr int DeepestFloor = 14;
inline constexpr int DeepestFloorCheck = 15;
inline constexpr int SavedMessageTime = 16;
inline constexpr int PictureLayout = 17;  // 17..19 travel in the save file's tail
}  // namespace PartyState

namespace GameValues {
inline constexpr int NextLevelExp = 0;
inline constexpr int FightExperience = 1;
inline constexpr int AdventureCount = 2;
inline constexpr int ShopSpending = 3;
}  // namespace GameValues

namespace LabyrinthFlags {
inline constexpr int SpellSeal = 0;
inline constexpr int ShopSeed = 1;
}  // namespace LabyrinthFlags

namespace DefeatedMonsters {
inline constexpr int SettingsWord = 2000;
}  // namespace DefeatedMonsters

// Entries of ConditionNames: the word a screen shows for a condition.
namespace ConditionName {
inline constexpr int Normal = 1, Asleep = 2, Paralysed = 3, Poisoned = 4, Stone = 5, Dead = 6, Soul = 7, Lost = 8,
                     InLabyrinth = 9;
}  // namespace ConditionName

// The eight stats, in the order of StatNames. Every array that holds a value
// per stat holds stat k at its own first place + k: the roster's stat columns,
// the feature modifiers, RaceStats, the class minimums, the effective stats and
// the spells' bonuses in the fight.
namespace Stat {
inline constexpr int Strength = 0, Health = 1, Knowledge = 2, Faith = 3, Agility = 4, Dexterity = 5, Luck = 6,
                     Charm = 7;
inline constexpr int Count = 8;
}  // namespace Stat

// Columns of a roster record (row = roster slot 0..19).
namespace MemberStats {
inline constexpr int Condition = 0;
inline constexpr int ClassCode = 1;
inline constexpr int LeftFloor = 2;
inline constexpr int LeftPosition = 3;
inline constexpr int LevelPieces = 4;       // 4, 5
inline constexpr int StatSlot = 6;          // 6..13: stat k and the flags of item slot k + 1
inline constexpr int ItemSlots = 14;        // 14..21: item slots 1..8 (slot n in column 13 + n)
inline constexpr int HPPieces = 22;         // 22, 23
inline constexpr int MaxHPPieces = 24;      // 24, 25
inline constexpr int ExperiencePieces = 26; // 26..28 (with 83)
inline constexpr int GoldPieces = 29;       // 29..31
inline constexpr int KnownSpells = 32;      // 32..43: five spells a word, the priest's 1..30 first
inline constexpr int MageKnownSpells = 38;  // 38..43: the words of the mage spells 31..60
inline constexpr int PriestPoints = 44;     // 44..51: now, level L in 43 + L
inline constexpr int PriestPointsMax = 52;  // 52..59
inline constexpr int MagePoints = 60;       // 60..67
inline constexpr int MagePointsMax = 68;    // 68..75
inline constexpr int KillsPieces = 76;      // 76..78
inline constexpr int ProtectionAC = 79;
inline constexpr int FeatureChanges = 82;
inline constexpr int ExperienceTera = 83;
inline constexpr int GlobalColumn = 84;
inline constexpr int FeatureDigits = 85;
// The column of a stat (a Stat), whose digits above the stat hold the flags of
// item slot stat + 1.
constexpr int StatColumn(int stat) { return StatSlot + stat; }
// The column that holds the flags of item slot n (1..8), above stat n - 1.
constexpr int SlotFlagsColumn(int n) { return StatSlot + n - 1; }
// The column that holds the item number of item slot n (1..8); the screens
// read and write it through SlotItem, below.
constexpr int ItemSlotColumn(int n) { return ItemSlots + n - 1; }
}  // namespace MemberStats

// Rows of MemberStats column 84: game-wide values that travel in the save file
// (GlobalCell in game/save_file.h reads and writes them).
namespace GlobalRow {
inline constexpr int Magic1444 = 0;
inline constexpr int AdventureHigh = 1;   // adventure count: row 1 x 10000 + row 2
inline constexpr int AdventureLow = 2;
inline constexpr int MemoryUses = 3;
inline constexpr int Magic3410a = 6;
inline constexpr int ShopSpending0 = 7;   // units piece
inline constexpr int Magic222a = 8;
inline constexpr int ShopSpending1 = 9;   // x 10^4
inline constexpr int ShopSpending2 = 10;  // x 10^8
inline constexpr int Magic222b = 11;
inline constexpr int ShopSpending3 = 12;  // x 10^12
inline constexpr int Magic3410b = 13;
inline constexpr int FileVersion = 14;
inline constexpr int Labyrinth = 15;      // shop seed x 10 + spell seal
inline constexpr int TrapRevealFloor = 16;
inline constexpr int Zero = 17;
inline constexpr int Afflictions = 18;    // affliction x 10000 + blind steps x 10 + bottom digit
inline constexpr int LabyrinthNumber = 19;
}  // namespace GlobalRow

// One row of MemberFeatures per roster slot.
namespace MemberFeatures {
inline constexpr int SexAndHand = 0;
inline constexpr int Build = 1;
inline constexpr int Figure = 2;
inline constexpr int Seriousness = 3;
inline constexpr int Meticulousness = 4;
inline constexpr int Activity = 5;
inline constexpr int Sociability = 6;
inline constexpr int StatModifier = 7;  // 7..14: modifier of stat k at 7 + k
constexpr int StatModifierColumn(int stat) { return StatModifier + stat; }
}  // namespace MemberFeatures

// Fields of a SpellTable row.
namespace SpellTable {
inline constexpr int Flags = 0;
inline constexpr int Level = 1;
inline constexpr int Effect = 2;
inline constexpr int Target = 3;
inline constexpr int Power = 4;
inline constexpr int Count = 5;
}  // namespace SpellTable

// Rows of a ClassTable column (column = class 0..7).
namespace ClassTable {
inline constexpr int Abilities = 0;
inline constexpr int StatMinimum = 1;      // 1..8: minimum of stat row - 1
inline constexpr int ClosedToGood = 9;     // 9..11: closed to alignment row - 8
inline constexpr int ExpForLevel2 = 12;
inline constexpr int PriestFirstLevel = 13;
inline constexpr int PriestStep = 14;
inline constexpr int MageFirstLevel = 15;
inline constexpr int MageStep = 16;
inline constexpr int HitPointCode = 17;
constexpr int StatMinimumRow(int stat) { return StatMinimum + stat; }
// The row that closes the class to alignment a (1 good, 2 neutral, 3 evil).
constexpr int ClosedToAlignmentRow(int alignment) { return ClosedToGood - 1 + alignment; }
// The rows of spell school f (0 priest, 1 mage): the level its spells open
// at, and the levels a spell level takes after it.
constexpr int FirstLevelRow(int school) { return PriestFirstLevel + 2 * school; }
constexpr int StepRow(int school) { return PriestStep + 2 * school; }
}  // namespace ClassTable

namespace MemberValues {
inline constexpr int Level = 0;
inline constexpr int HP = 1;
inline constexpr int MaxHP = 2;
inline constexpr int Experience = 3;
inline constexpr int Gold = 4;
inline constexpr int Kills = 5;
}  // namespace MemberValues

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
  // Town hub: what the town hands the labyrinth for a new descent or a
  // resumption.
  float ResumeFlag = 0;
  float CurrentFloor = 0;
  Arr<float, 13> ItemProps;
  Arr<float, 2001> ShopStock;
  Arr<float, 2> LabyrinthFlags;
  Arr<float, 4001> RandomTable;
  Arr<float, 2001> DefeatedMonsters;
  float LoadStep = 0;  // the title's loading progress
  // The pub's count of waiting characters as its list last drew them; the
  // menu goes by it until the list is drawn again.
  float PubWaitingCount = 0;
  float SimpleShopList = 0;  // "商店での表示を簡略化しますか ?": tens digit of the settings word
  // The save file's variables.
  float FileKey = 0;
  float FileCheck = 0;
  int32_t CheckSum1 = 0;
  int32_t CheckSum2 = 0;
  float DataErrorType = 0;
  // The save file's version as it was read, kept for the default music path
  // after start-up has set the version in memory to the current one.
  float LoadedFileVersion = 0;
  // Whether the play log holds this run's start line and not yet its end line.
  bool PlayLogRunOpen = false;
  // The title screen with its progress value LoadStep; set by start-up, called
  // by the loading steps. Nothing is drawn while it is null (tests, tools).
  void (*TitleHook)(Game& g) = nullptr;

  // ---- Labyrinth floors and view -----------------------------------------------------
  Arr3<float, 20, 20, 4> FloorMap;  // (x, y, layer)
  Arr2<float, 20, 20> EncounterMarks;
  Arr<float, 40> ViewCells;  // 0..19 wall kind of each view cell, 20..39 the square behind

  // ---- Floor build and floor-group files ----------------------------------------------
  Arr3<float, 10, 21, 4> VisitedMap;  // (slot, row, column); named cells in labyrinth/visited_map.h
  Arr2<float, 20, 4> BonusVisited;    // (y, INT(x / 5))
  int VisitedGroup = 0;               // the group whose squares VisitedMap holds; 0 none yet
  int VisitedLabyrinth = 0;           // and the labyrinth number of that group

  // ---- The last key and the menu choice ---------------------------------------------
  // The last key (or the key a click stands for) and the menu choice. The
  // walk and the camp keep theirs here, and so do the settings screens the
  // camp and the labyrinth's entrance call: the yes/no question leaves its
  // answer in KeyInput, the message-time form leaves its keys in both.
  float Choice = 0;
  std::string KeyInput;
  // The party position of the member who entered the mystery shop: who buys,
  // pays and gathers the party's gold there.
  float ShopMember = 0;

  // ---- Monsters, combat, magic, ... add below ---------------------------------------------

  // ---- Monsters and combat arrays -------------------------------------------------
  // Named columns in game/monster_group.h. Filled anew by every fight's
  // set-up; outside a fight they hold what the last fight left, and nothing
  // reads them there.
  Arr2<float, 4, 37> MonsterGroupStats;    // (group, column)
  Arr3<float, 4, 9, 12> MonsterState;      // (group, monster, column)
  Arr<float, 4> MonsterId;                 // monster id, copied member's position, or -1
  Arr2<std::string, 4, 2> GroupNames;      // (group, 0) full name, (group, 1) unidentified name
  Arr<float, 4> GroupAlive;
  Arr<float, 4> GroupUnidentified;
  Arr<float, 4> GroupLevel;
  Arr2<float, 4, 2> GroupRoundSize;
  Arr<float, 4> GroupTargetNext;
  Arr2<float, 4, 9> MonsterSpeed;          // (group, monster)
  Arr3<float, 4, 2, 8> MonsterSpellPoints; // (group, school, spell level - 1)
  Arr2<float, 5, 9> ActionOrder;           // row 0 the party, row g + 1 group g
};

// The item number in item slot n (1..8) of roster slot s, numbered from 1 as
// every screen shows the slots.
inline float SlotItem(const Game& g, int s, int n) { return g.MemberStats(s, MemberStats::ItemSlotColumn(n)); }
inline float& SlotItem(Game& g, int s, int n) { return g.MemberStats(s, MemberStats::ItemSlotColumn(n)); }

}  // namespace game
