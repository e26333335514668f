#pragma once
// The two front ends. Each sets up the console, runs the game's main routine
// (which returns or ends by con::ProgramEnd) and returns the exit code.
#include <functional>

namespace con {

// The window: SDL2, titled "vorlanis", the picture scaled to the window.
// `midiFirst`, when given, is asked once a desktop has answered and before
// the window opens whether the game's first music will be MIDI: the
// synthesizer then loads beside the window's opening, which takes as long.
int RunWindow(int argc, char** argv, const std::function<int()>& gameMain,
              const std::function<bool()>& midiFirst = {});
// Headless: virtual clock, keys and clicks from a script, --dir, --script,
// --clock "YY/MM/DD HH:MM:SS", --sound-log FILE.
int RunHeadless(int argc, char** argv, const std::function<int()>& gameMain);

// A program's whole run of its front end: from before it starts to after the
// window and the sound are shut, every line for the standard error, the
// game's or a library's, leaves through the outlet, which never blocks
// (console/outlet.h). The programs enter their front end through it; the
// tests call the front ends directly, and keep their standard error as it is.
// Opens each of the descriptors 0, 1 and 2 closed at the start on /dev/null,
// before the program opens anything, so that no file or socket of its own
// lands where the standard streams are written. RunProgram begins with it.
void OpenStandardDescriptors();
int RunProgram(const std::function<int()>& frontEnd);

}  // namespace con
