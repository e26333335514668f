#pragma once
// The hooks the tests reach the window by: what it shows and sounds, how it
// sleeps, and events as the window system would send them. In the front
// ends' testing library, which only the test program and the benchmarks
// link.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace con::testing {

// The window front end's last frame as shown, scaled into the window
// (0xRRGGBB, row-major), read back from the renderer; false when no window
// is open.
bool WindowFrame(std::vector<uint32_t>& rgb, int& width, int& height);
// The alias of the piece the open window sounds now, MIDI or sampled, ""
// when none does (or the render thread has not yet taken it up).
std::string WindowMusicSounding();
// How much of that piece has been rendered since its "PLAY", in seconds of
// music (its repeats included); 0 when none sounds.
double WindowMusicSoundingSeconds();
// Frames the open window's render thread has made since it took up the
// piece asked for last, sounding or silent: 0 until it has, by when what
// it found in the file is waiting to be said.
uint64_t WindowMusicRenderedFrames();
// The open window's audio callbacks that have mixed to their end since its
// sound device opened (0 while none has): a callback only copies what the
// render thread made, and one that has not returned is not counted.
int64_t WindowSoundPasses();
// Frames presented since the window opened.
int WindowFramesPresented();
// The times the open window's waits went to sleep (each ends in a wake-up),
// and the poll passes its waits for input (con::WaitForInput) gave back,
// since it opened.
int64_t WindowSleeps();
int64_t WindowIdlePasses();
// Called on the game's thread each time the open window is about to sleep,
// its events taken in: forInput where input ends the sleep (a wait for
// input, which found none waiting), not in a pause. A test types what comes
// next from here, so that it meets the wait it is meant for however slow the
// machine. An empty function: none.
void SetWindowSleepHook(std::function<void(bool forInput)> hook);
// Whether the window the front end opened last is still on the screen: not
// yet hidden or destroyed.
bool WindowOnScreen();
// The renderer the open window draws with, as SDL names it, and for an
// OpenGL the name its driver gives after a colon ("opengl: llvmpipe ...");
// "" when no window is open.
std::string WindowRenderer();
// Where the open window's client area lies on the desktop; false when no
// window is open.
bool WindowPosition(int& x, int& y);
// Events as the window system would send them to the open window: a resize,
// a left press at a window pixel, committed text (UTF-8), a key by its script
// name (frontend/script.h), the close button. False when no window is open or
// the name is unknown.
bool WindowResize(int width, int height);
bool WindowLeftPress(int x, int y);
bool WindowText(const std::string& utf8);
bool WindowKey(const std::string& name);
bool WindowCloseButton();

}  // namespace con::testing
