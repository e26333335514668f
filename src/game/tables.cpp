/*
 * Copies literal words and numbers into the tables of the Game object, which the rest of the code
 * then reads by index. FillNameTables stores the words, passing the Japanese ones through
 * con::Sjis and keeping the plain English ones as they are. It looks at g.LoadedFileVersion, so
 * the save file has to be read before it runs. FillRuleTables stores the numbers for classes,
 * spells and races from two constant arrays, and calls the title hook between clearing the class
 * rows and filling them. The order of the literals is the meaning of each index, so an entry moved
 * here changes what other code finds.
 */
#include "game/tables.h"

#include "runtime/cp932.h"
#include "game/packed.h"

namespace game {

using con::Sjis;

void FillNameTables(Game& g) {
  const char* conditions[] = {"正常", "眠り", "麻痺", "毒", "石化", "死亡", "霊魂", "消失", "迷宮内"};
  // Conditions count from 1: conditions[0] lands in ConditionNames[1], the ninth word in
  // ConditionNames[9], and entry 0 is not written. The directions below count from 0, the
  // alignments again from 1.
  for (int i = 1; i <= 9; ++i) g.ConditionNames[i] = Sjis(conditions[i - 1]);
  const char* directions[] = {"北", "東", "南", "西"};
  for (int i = 0; i < 4; ++i) g.DirectionName[i] = Sjis(directions[i]);
  g.AlignmentNames[1] = Sjis("Ｇ");
  g.AlignmentNames[2] = Sjis("Ｎ");
  g.AlignmentNames[3] = Sjis("Ｅ");

  // A save file from before the music settings were kept brings no path.
  if (g.LoadedFileVersion < 151) g.MusicPath[2] = "M";

  const char* sounds[] = {"MID", "WAV", "MP3", "MIDI1", "WAVE1", "MP31", "SEQUENCER!", "", ""};
  for (int i = 0; i < 9; ++i) g.SoundNames[i] = sounds[i];

  const char* stats[] = {"体力", "健康", "知識", "信仰", "敏捷", "器用", "幸運", "魅力"};
  // The words stand in the order of the Stat indices, the same order as rows 1 to 8 of kClassRows.
  // Stat::Count must not exceed the eight words, or the loop reads past the array.
  for (int i = 0; i < Stat::Count; ++i) g.StatNames[i] = Sjis(stats[i]);

  const char* species[] = {
      "ORC", "RAT", "DOG", "KOBOLD", "BAT", "GOBLIN", "WOLF", "SKELETON", "SPIDER", "THIEF",
      "BEAR", "WARRIOR", "SNAKE", "ROGUE", "LION", "WITCH", "TIGER", "BERSERKER", "SLIME", "PRIEST",
      "ZOMBIE", "ASSASSIN", "HOBGOBLIN", "BISHOP", "SPIRIT", "FAERIE", "WIZARD", "WERE WOLF", "SHADE",
      "TROLL", "POLTERGEIST", "MUMMY", "OGRE", "BANSHEE", "CENTAUR", "WERE TIGER", "GHOST", "GARGOYLE",
      "CYCLOPS", "WYVERN", "CHIMERA", "MEDUSA", "GIANT", "GORGON", "SPHINX", "GOLEM", "VAMPIRE",
      "DRAGON", "DEMON", "PHOENIX"};
  // MonsterNameParts is one array cut into fixed ranges: species 0 to 49, sizes 50 to 58, ranks 59
  // to 62, metals 63 to 65, then 66 and 67. A word added to one range shifts the start of those
  // after it.
  for (int i = 0; i < 50; ++i) g.MonsterNameParts[i] = species[i];
  // Prefix words end with a blank, rank words begin with one, so that the
  // joined name has exactly one blank between its words.
  const char* sizes[] = {"LARGE", "HIGH", "MAJOR", "HUGE", "MIGHTY", "TERRIBLE", "GREATER", "MASTER", "ARCH"};
  for (int i = 0; i < 9; ++i) g.MonsterNameParts[50 + i] = std::string(sizes[i]) + " ";
  const char* ranks[] = {"KNIGHT", "PRINCE", "LORD", "KING"};
  for (int i = 0; i < 4; ++i) g.MonsterNameParts[59 + i] = " " + std::string(ranks[i]);
  const char* metals[] = {"SILVER", "GOLD", "BRIGHT"};
  for (int i = 0; i < 3; ++i) g.MonsterNameParts[63 + i] = std::string(metals[i]) + " ";
  g.MonsterNameParts[66] = "SUPER ";
  g.MonsterNameParts[67] = "ULTRA ";

  const char* kinds[] = {"STAFF", "DAGGER", "MACE", "SHORT SWORD", "LONG SWORD", "AXE", "LANCE",
                         "RAPIER", "ROBE", "LEATHER", "CHAIN MAIL", "PLATE MAIL", "HELMET", "SHIELD",
                         "GLOVES", "SHOES", "BAG", "SCROLL", "RING", "AMULET"};
  for (int i = 0; i < 20; ++i) g.ItemWords[i] = kinds[i];
  const char* modifiers[] = {
      "GOOD", "DISTORTED", "FINE", "NOBLE", "INFERIOR", "MIGHTY", "DELUXE", "CURSED", "SUPERIOR",
      "SELECTED", "ADVANCED", "BRILLIANT", "EXCELLENT", "SPECIAL", "WONDERFUL", "AMAZING", "MAGICAL",
      "PERFECT", "EXTRA", "SUPER", "ULTRA", "MOST"};
  // The modifiers follow the 20 kinds, so "GOOD " is ItemWords[20] and "MOST " is ItemWords[41].
  // Their trailing blank lets a kind be joined on directly.
  for (int i = 0; i < 22; ++i) g.ItemWords[20 + i] = std::string(modifiers[i]) + " ";
}

namespace {

// Rows 1..17 of the class table, one line per row, classes 0..7.
constexpr float kClassRows[17][8] = {
    {11, 0, 0, 0, 13, 13, 13, 0},    // 1 strength minimum
    {11, 0, 0, 0, 12, 12, 12, 0},    // 2 health
    {0, 0, 11, 0, 0, 13, 0, 13},     // 3 knowledge
    {0, 11, 0, 0, 13, 0, 0, 13},     // 4 faith
    {0, 0, 0, 11, 0, 0, 13, 0},      // 5 agility
    {0, 0, 0, 11, 0, 0, 12, 0},      // 6 dexterity
    {0, 0, 11, 0, 0, 12, 0, 12},     // 7 luck
    {0, 11, 0, 0, 12, 0, 0, 12},     // 8 charm
    {0, 0, 0, 1, 0, 0, 1, 0},        // 9 closed to good
    {0, 1, 0, 0, 1, 0, 1, 1},        // 10 closed to neutral
    {0, 0, 0, 0, 1, 1, 0, 0},        // 11 closed to evil
    {1000, 1050, 1100, 950, 1250, 1200, 1300, 1150},  // 12 experience for level 2
    {0, 1, 0, 0, 4, 0, 0, 3},        // 13 priest first level
    {0, 3, 0, 0, 4, 0, 0, 4},        // 14 priest levels per spell level
    {0, 0, 1, 0, 0, 4, 0, 3},        // 15 mage first level
    {0, 0, 3, 0, 0, 4, 0, 4},        // 16 mage levels per spell level
    {88, 86, 84, 86, 87, 87, 86, 85},  // 17 hit-point code
};

// Spell fields 1..5 (level, effect, target, power, count) for spells 1..60,
// then the race base stats, races 0..4.
constexpr float kSpellAndRaceList[340] = {
    1, 1, 2, 8, 1,    1, 6, 1, 8, 1,    1, 3, 3, 1, 1,    1, 16, 1, 99, 3,   1, 3, 1, 4, 1,
    2, 10, 2, 0, 0,   2, 17, 95, 0, 0,  2, 3, 3, 2, 1,    2, 8, 2, 0, 0,     3, 16, 1, 999, 3,
    3, 2, 2, 5, 0,    3, 13, 3, 3, 0,   3, 3, 3, 4, 1,    4, 1, 2, 8, 2,     4, 6, 1, 8, 2,
    4, 2, 2, 1, 0,    4, 3, 3, 2, 2,    5, 1, 2, 8, 3,    5, 6, 1, 8, 3,     5, 6, 2, 8, 3,
    5, 2, 2, 8, 0,    5, 9, 1, 0, 0,    6, 6, 2, 6, 6,    6, 2, 2, 7, 0,     6, 6, 1, 99, 8,
    6, 14, 0, 0, 0,   7, 6, 3, 6, 12,   7, 2, 2, 9, 0,    8, 2, 3, 6, 0,     8, 12, 2, 50, 0,
    1, 7, 2, 1, 50,   1, 1, 1, 8, 1,    1, 17, 1, 0, 0,   1, 10, 1, 2, 0,    2, 9, 2, 2, 0,
    2, 10, 1, 4, 0,   3, 1, 2, 6, 4,    3, 3, 2, 6, 3,    4, 9, 2, 4, 0,     4, 2, 2, 6, 6,
    4, 1, 2, 6, 6,    4, 18, 50, 0, 0,  5, 5, 3, 2, 8,    5, 2, 2, 8, 8,     5, 9, 3, 4, 0,
    5, 17, 2, 0, 0,   6, 6, 2, 9, 0,    6, 5, 1, 1, 9,    6, 10, 3, 4, 0,    6, 15, 2, 7, 0,
    7, 14, 0, 0, 0,   7, 3, 3, 12, 10,  7, 15, 3, 8, 3,   7, 8, 2, 7, 0,     7, 11, 3, 5, 5,
    8, 3, 3, 15, 15,  8, 13, 3, 0, 0,   8, 19, 0, 0, 0,   8, 17, 0, 0, 0,    8, 5, 2, 3, 0,
    9, 9, 9, 7, 8, 7, 11, 10,
    7, 7, 11, 9, 10, 8, 7, 11,
    11, 10, 8, 10, 7, 10, 8, 6,
    8, 9, 8, 10, 9, 9, 9, 8,
    6, 7, 7, 8, 11, 11, 10, 10,
};

}  // namespace

// While the title hook runs, class rows 1 to 17 hold 0 and this function has not yet written the
// spells and race stats, so the hook must not depend on them.
void FillRuleTables(Game& g) {
  // Each decimal digit is a yes or no. The thousands digit is 1 for classes 1, 4 and 7, the ones
  // with non-zero priest rows in kClassRows, and the hundreds digit for 2, 5 and 7, the ones with
  // mage rows. A change to one table needs the matching change in the other.
  const float abilities[8] = {10001, 1001, 101, 11, 11001, 10101, 10011, 1101};
  for (int c = 0; c < 8; ++c) g.ClassTable(c, ClassTable::Abilities) = abilities[c];
  for (int c = 0; c < 8; ++c) {
    for (int r = 1; r <= 17; ++r) g.ClassTable(c, r) = 0;
    // The four classes of one ability need less experience; the single-precision values matter.
    g.ExpFactor[c] = c <= CharClass::Scout ? 1.59f : 1.62f;
  }
  // Set before the hook because TitleScreen takes its height from this value: 3 gives y0 = 54 and
  // the first line at y 36. The hook may be unset, in which case the filling simply goes on.
  g.LoadStep = 3;
  if (g.TitleHook) g.TitleHook(g);
  // The constant is laid out by row and the game's table by class, so the indices swap: row 12 of
  // class 3 comes from kClassRows[11][3], which is 950.
  for (int c = 0; c < 8; ++c)
    for (int r = 1; r <= 17; ++r) g.ClassTable(c, r) = kClassRows[r - 1][c];

  for (int s = 1; s <= 60; ++s) {
    // The guild code reads the tens and up, modulo 1000, as a percentage: 601 gives 60, 1001 gives
    // 100, and 10501 gives 1050 and so 50. The last digit must be non-zero, since LearnSchool
    // passes over a spell where it is 0.
    float flags = 601;
    if (s == 1 || s == 31 || s == 37 || s == 40) flags = 1001;
    if (s == 50 || s == 53 || s == 58) flags = 10501;
    g.SpellTable(s, SpellTable::Flags) = flags;
  }
  // One running index serves both loops. Spells take 60 x 5 = 300 numbers and the races 5 x 8 =
  // 40, which uses up the 340 entries exactly, so race 0 starts at index 300. The loops must keep
  // this order.
  int k = 0;
  for (int s = 1; s <= 60; ++s)
    for (int f = 1; f <= 5; ++f) g.SpellTable(s, f) = kSpellAndRaceList[k++];
  for (int r = 0; r < 5; ++r)
    for (int st = 0; st < Stat::Count; ++st) g.RaceStats(r, st) = kSpellAndRaceList[k++];
}

}  // namespace game
