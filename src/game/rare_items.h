#pragma once
// The special items 9901 to 9916 (IsSpecialItem, game/items.h): what each
// number is, and the names the screens give it. The screens name the same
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

}  // namespace game
