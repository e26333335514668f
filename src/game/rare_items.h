#pragma once
// The special items 9901 to 9916 (IsSpecialItem, game/items.h): what each
// number is, the names the screens give it, and the power a miracle stone
// leaves when it bursts. The screens name the same
// items differently on purpose: the sheet's slots show "???" and the
// stones' colours, the lists an item is picked from and the questions about
// it say "ROD" for both rods, and the town's lists give 9908 its plain item
// name and price.
#include <string>

#include "game/items.h"

namespace game {

enum class SpecialItem { None, CrystalBall, Unknown, MiracleStone, MysticRod };

inline constexpr int FirstCrystalBall = 9901;  // to 9907
inline constexpr int UnknownItem = 9908;       // the "???"
inline constexpr int FirstStone = 9909;        // 9909 + colour (0..6)
inline constexpr int MysticRod = 9916;

// What an item number is; None for any number but 9901..9916.
SpecialItem SpecialItemOf(double n);

// The name a slot of the sheet shows; a miracle stone's colour once the
// stone is identified. Empty for any other number.
std::string SpecialItemName(float storedNumber, bool identified);
// The short name of the lists an item is picked from and of the questions
// about it, whatever is known of the item; null for any other number.
const char* SpecialItemShortName(double n);
// The name the town's item lists show (the item number MOD 10000); empty
// for 9908, which they name like any other item, and for any other number.
const char* SpecialItemTownName(int numberMod10000);

// ---- A miracle stone's burst ------------------------------------------------------
// A stone bursts in a chest or when used from the sheet, and leaves a power
// for some fights, kept in GameState::StoneEffect as one word: the party
// position of the member who found it x 1000 (0 from the sheet) + the fights
// it still lasts x 10 + the power; 0 while none is in force. A new burst
// replaces the power in force. The power is the stone's colour + 1, and the
// colour of its mark on the walk's status row.
inline constexpr int kStoneColours = 7;  // blue, red, purple, green, light blue, yellow, white
enum class StonePower {
  None = 0,
  Shield = 1,         // a monster's blow or spell on the party does a tenth; no critical, no death spell
  FreeSpells = 2,     // a spell spends no points
  SureCritical = 3,   // the first hit of a member's attack always slays
  NoTouch = 4,        // a monster's blow carries no touch effect
  Unnoticed = 5,      // every fight opens with the monsters unaware
  HarmlessTraps = 6,  // pits, spell-seal squares and trap squares do nothing
  Swift = 7,          // the party's initiative + 100, and a monster's hit lost one time in two
};

// The word of a power lasting `fights` more fights.
float StoneWord(int receiver, int fights, StonePower power);
// The parts of a word. Every word the game holds is a whole number from 0 to
// 6087 (the save keeps none), so a part reads the same whether the word is
// rounded first or cut.
int StoneReceiver(float word);        // INT(word / 1000)
int StoneFightsLeft(float word);      // INT(word / 10) MOD 100
StonePower StonePowerOf(float word);  // word MOD 10
// The power in force.
StonePower StonePowerNow(const Game& g);

// The colour a stone shows when it is drawn: `from` (0..6) turned by
// INT(draw x 7) places, MOD 7. Red (1) is drawn again when the second draw
// x 10 is over 3, as 2 + INT(draw x 5): purple to white. Two draws, or
// three for a red drawn again. The chest draws a new stone's colour from
// blue (0); the sheet turns an unknown stone's own colour.
int DrawStoneColour(int from);
// The colour the whole window flashes in as the stone of colour c (0..6)
// bursts; the mystic rod flashes all seven in turn.
int StoneFlashColour(int colour);

// The stone of colour c (0..6) bursts: its power lasts 4 to 8 fights, by one
// draw.
void BurstStone(Game& g, int receiver, int colour);
// After every fight: one fight less, and a power with none left may end (one
// draw).
void CountDownStoneEffect(Game& g);
// What the screen says as the stone of colour c bursts (CP932); a colour out
// of 0..6 is a subscript error.
std::string StoneBurstText(int colour);

}  // namespace game
