// Placeholder bodies until the screen and input code land.
#include "console/console.h"

namespace con {
void Cls() {}
void Locate(int, int) {}
void Color(int) {}
void Print(std::string_view) {}
std::string Inkey() { return {}; }
void Wait(int) {}
}  // namespace con
