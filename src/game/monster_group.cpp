/*
 * Splits the decimal codes of a monster group into their parts and builds them again, and names a
 * group or its type. The readers take digits with Digit or con::Mod, and the Make functions add
 * the parts at their places without checking them. A part too large for its place would therefore
 * carry into the next one.
 */
#include "game/monster_group.h"

#include "runtime/cp932.h"
#include "game/packed.h"

namespace game {

using con::Ext;

// Type code 9025 is type 9 with 25 percent nullification; the percentage must stay below 1000 or
// it raises the type.
int MonsterTypeOf(Ext typeCode) { return static_cast<int>(con::Int(typeCode / 1000)); }
Ext NullifyPercentOf(Ext typeCode) { return con::Mod(typeCode, 1000); }
Ext MakeTypeCode(int type, Ext nullifyPercent) { return 1000 * Ext(type) + nullifyPercent; }

Ext GroupSizeFixed(Ext code) { return con::Mod(code, 10); }
int GroupSizeRolls(Ext code) { return Digit(code, 1); }
int GroupSizeSides(Ext code) { return Digit(code, 2); }

Ext SpeedCodeBase(Ext code) { return con::Mod(code, 100); }
Ext SpeedCodeRolls(Ext code) { return con::Int(code / 1000); }
int SpeedCodeDie(Ext code) { return Digit(code, 2); }
Ext MakeSpeedCode(Ext base, Ext rolls, int die) { return rolls * 1000 + Ext(die) * 100 + base; }

int MagicPriestLevel(Ext code) { return Digit(code, 3); }
int MagicMageLevel(Ext code) { return Digit(code, 2); }
int MagicBreath(Ext code) { return Digit(code, 1); }
int MagicAttacks(Ext code) { return Digit(code, 0); }
// Levels 3 and 2, no breath and 1 attack give 3201; each part but the first must be a single
// digit.
Ext MakeMagicCode(int priest, int mage, int breath, int attacks) {
  return 1000 * Ext(priest) + 100 * Ext(mage) + 10 * Ext(breath) + attacks;
}

bool SpellsSealed(float seals) { return con::Mod(seals, 10) == 1; }
bool TouchSealed(float seals) { return Digit(seals, 1) == 1; }
bool BreathSealed(float seals) { return Digit(seals, 2) == 1; }
bool GazeSealed(float seals) { return Digit(seals, 3) == 1; }
float WithSpellsSealed(float seals) { return con::Sng(con::Int(Ext(seals) / 10) * 10 + 1); }
// With spells, breath and gaze sealed, 1101 becomes 1100 + 10 + 1 = 1111; sealing twice changes
// nothing, since the digit is replaced and not added to.
Ext WithTouchSealed(Ext s) { return con::Int(s / 100) * 100 + 10 + con::Mod(s, 10); }
Ext WithBreathSealed(Ext s) { return con::Int(s / 1000) * 1000 + 100 + con::Mod(s, 100); }
Ext WithGazeSealed(Ext s) { return 1000 + con::Mod(s, 1000); }

// Level 6 reads the tens digit, as (6 - 1) % 4 is 1; the caller picks the column for the school
// and level.
int CastsLeft(float slots, int level) { return Digit(slots, MonsterState::SpellSlotPlace(level)); }

std::string MonsterTypeName(int type) {
  static const char* const names[kMonsterTypes] = {"戦士", "魔術師", "聖職者", "盗賊", "巨人",
                                                   "神仏", "ドラゴン", "動物", "獣人", "アンデッド",
                                                   "悪魔", "魔物", "昆虫", "幻獣", "精霊"};
  // The check comes before the array is read, so a type outside 0 to 14 raises the runtime error
  // instead.
  if (type < 0 || type >= kMonsterTypes) throw con::RuntimeError(con::err::SubscriptOutOfRange);
  return con::Sjis(names[type]);
}

int SpeedDie(int type) {
  switch (type) {
    case 4: case 9: return 5;
    case 5: case 8: case 11: return 7;
    case 3: case 14: return 8;
    default: return 6;
  }
}

std::string ShownGroupName(const Game& g, int group) {
  return g.GroupNames(group, con::CInt(g.GroupUnidentified[group]));
}

}  // namespace game
