#pragma once
// The two front ends. Each sets up the console, runs the game's main routine
// (which returns or ends by con::ProgramEnd) and returns the exit code.
#include <functional>
#include <string>

namespace con {

// The window: SDL2, titled "vorlanis", the picture scaled to the window.
// `midiFirst`, when given, is asked once a desktop has answered and before
// the window opens whether the game's first music will be MIDI: the
// synthesizer then loads beside the window's opening, which takes as long.
int RunWindow(int argc, char** argv, const std::function<int()>& gameMain,
              const std::function<bool()>& midiFirst = {});

// Headless: a virtual clock, keys and clicks from a script (described in
// frontend/script.h), captures where it says.
struct HeadlessRun {
  std::string script;        // the script text itself
  std::string clock;         // "YY/MM/DD HH:MM:SS"; empty: the fixed default
  std::string soundLog;      // file for the music commands; empty: none
  std::string dir;           // folder to run in; empty: the current one
  // Told when a script event is handed to the game (handed = true, with the
  // event's script line) and when the game is next found waiting for input
  // (handed = false, with the line of the command that waits to run): the
  // span between the two is what the game took to answer the event.
  std::function<void(bool handed, int line)> onInput;
  // The glyphs of the game's text are made on a thread of their own from the
  // start, as the program does; a test's run makes each at its first use.
  bool warmGlyphs = false;
};
// Runs gameMain headless as `run` says and returns the exit code (an error
// of the run itself is said on the standard error). The tests run a game
// routine so in their own process.
int RunHeadless(const HeadlessRun& run, const std::function<int()>& gameMain);
// The program's run, from its options: --dir, --script (standard input
// without it), --clock "YY/MM/DD HH:MM:SS", --sound-log FILE.
int RunHeadless(int argc, char** argv, const std::function<int()>& gameMain);

}  // namespace con
