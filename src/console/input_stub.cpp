// Placeholder bodies, removed when the real ones land.
#include "console/console.h"

namespace con {
std::string Inkey() { return {}; }
void ClearKeys() {}
void SetClickHandler(std::function<void(int x, int y)>) {}
void ClickEvent(bool) {}
void DoEvents() {}
void Wait(int) {}
std::string Date() { return {}; }
std::string Time() { return {}; }
double Timer() { return 0; }
void Beep() {}
std::string LineInput(std::string_view) { return {}; }
void SendMusicCommand(std::string_view) {}
}  // namespace con
