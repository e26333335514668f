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

}  // namespace con
