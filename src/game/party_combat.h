#pragma once
// The party's combat table (one PartyCombat row per party position, row =
// position - 1) and the upkeep that keeps it in step with the party:
//
//   CCHEC3  rebuilds the columns that follow from the records and the equipment;
//   CCHEC4  puts the party back into the marching order of the fight's start;
//   CCHEC5  the hit-point change per step that each member's items give.
#include "runtime/numeric.h"
#include "game/game.h"

namespace game {

// Named columns of g.PartyCombat.
namespace PartyCombat {
inline constexpr int Command = 0;
inline constexpr int Target = 1;
inline constexpr int Spell = 2;
inline constexpr int Weapon = 3;         // 3..8: equipped item of categories 0..5
inline constexpr int BodyArmour = 4;
inline constexpr int Helmet = 5;
inline constexpr int Shield = 6;
inline constexpr int Gloves = 7;
inline constexpr int RingOrAmulet = 8;
inline constexpr int ArmourClass = 9;
inline constexpr int EffectiveStats = 10;  // 10..17: stat k in column 10 + k
inline constexpr int Regeneration = 18;
inline constexpr int SpellResistance = 19;
inline constexpr int Silenced = 20;
inline constexpr int DrainedLevels = 21;
inline constexpr int DamageBonus = 22;
inline constexpr int HitBonus = 23;
inline constexpr int SpellStatBonus = 24;  // 24..31: stat k in column 24 + k
inline constexpr int Shoes = 32;
inline constexpr int Multiplier = 33;
inline constexpr int FirstTarget = 34;
inline constexpr int HPChange = 35;
inline constexpr int CommandEntered = 36;  // stays with the position when rows move
// Columns 0 to MovingColumns - 1 travel with a member when positions change.
inline constexpr int MovingColumns = 36;
// The columns of a stat (a Stat).
constexpr int EffectiveStatColumn(int stat) { return EffectiveStats + stat; }
constexpr int SpellStatBonusColumn(int stat) { return SpellStatBonus + stat; }
}  // namespace PartyCombat

// A member's command: the units digit of PartyCombat Command (an item's use
// keeps the item slot in the tens), and CommandEntered as it was entered.
// Command is 0 again once the command has been carried out.
namespace MemberCommand {
inline constexpr int None = 0, Fight = 1, Spell = 2, Dispel = 3, Item = 4, Guard = 5, Flee = 6;
}  // namespace MemberCommand
// The kind of command (a MemberCommand) in party combat row `row` (0..5).
int CommandKind(const Game& g, int row);
// The use of the item in slot n (1..8) as the command of row `row`, and the
// slot that the row's command names.
void SetItemCommand(Game& g, int row, int n);
int CommandItemSlot(const Game& g, int row);

// The armour class that experience gives a member of a class that both
// fights and steals (FighterAndThief) who wears nothing: 9 down by one every
// 100 levels up to level 10000, then by one every 1000 levels up to level
// 1000000, then by one every 10000, never below -5000.
con::Ext LevelArmourClass(con::Ext level);

// The hit points per step that the items carried by roster slot s give
// (equipped or not; a cursed item's count as a loss). Decodes each occupied
// slot, so GameState[ItemNumber] and ItemProps are left at the last slot.
float CarriedItemsHPChange(Game& g, int slot);

// Rebuilds every member's PartyCombat row from the record and the equipment.
void CCHEC3(Game& g);
// Puts the party back into the marching order of MarchOrder, PartyCombat rows with it.
void CCHEC4(Game& g);
// Leaves in PartyCombat HPChange the hit points each member's items give per step.
void CCHEC5(Game& g);

}  // namespace game
