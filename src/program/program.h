#pragma once
// A program's run: the game's two programs (the window and the headless
// runner) enter their front end through RunProgram, which sets up what the
// run stands on before the front end opens anything and says, after it, why
// the system would not let the game start or go on.
#include <functional>

namespace con {

// Opens each of the descriptors 0, 1 and 2 closed at the start on /dev/null,
// before the program opens anything, so that no file or socket of its own
// lands where the standard streams are written. RunProgram begins with it.
void OpenStandardDescriptors();
// A program's whole run of its front end: from before it starts to after the
// window and the sound are shut, every line for the standard error, the
// game's or a library's, leaves through the outlet (outlet/outlet.h), which
// never blocks the game; under a small stack limit the front end runs on a
// thread of enough stack (start_shortage.h); what the system refuses the
// game ends the run in one line that names it. The tests call the front ends
// directly, and keep their standard error as it is.
int RunProgram(const std::function<int()>& frontEnd);

}  // namespace con
