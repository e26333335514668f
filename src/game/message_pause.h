#pragma once
#include <string>
#include <string_view>

#include "game/game.h"

namespace game {

// The message time that waits for a key or a click, however long it takes
// ("無限" in the options); 0 waits not at all, any other a delay.
inline constexpr int kMessageTimeUntilKey = 10000;
// The message time of a new game, and of a save whose own is out of range.
inline constexpr int kDefaultMessageTime = 777;

// Hundredths of a second that the message pause waits for message time t
// (the modes 0 and kMessageTimeUntilKey aside): INT(t / 20).
int MessageDelay(float messageTime);

// The pause after a message: none at message time 0, a wait for a key or a
// click at exactly kMessageTimeUntilKey, otherwise a delay of MessageDelay
// hundredths.
void TMWAIT(Game& g);

// The pause after a message that must be read: a wait for a key or a click
// whatever the message time, which stays as the player set it.
void ForcedWait(Game& g);

// The key-or-click wait that several screens share: polls the key buffer
// every hundredth of a second with `first` shown at (col, row) from the
// first pass and `second` from the 51st, in a cycle of 101 passes kept in
// `counter`. The caller arms the click first (ArmClick). Returns the key
// that ended the wait, or "" after a click; a wait ended by a key switches
// the click event off.
std::string BlinkWait(Game& g, int col, int row, std::string_view first, std::string_view second,
                      float& counter);

inline constexpr std::string_view kHitAnyKey = "   Hit Any Key   ";
inline constexpr std::string_view kClickLeftButton = "Click Left Button";

}  // namespace game
