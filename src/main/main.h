#pragma once
namespace game {
// The game's main routine, from start-up to the end of the program.
int GameMain();
}  // namespace game
