#pragma once
// The screen's text made through SDL2_ttf and its pictures read through
// SDL. The front ends use it; a program or a test that draws text or loads a
// picture without a front end calls UseSdlScreen first.

namespace con {

// Hands the console the makers of sdl_screen_internal.h
// (detail::SetScreenMakers).
void UseSdlScreen();
// Find and open the text font now (it is otherwise opened at the first text
// drawn), so a missing font stops the program at start with a message that
// names the file: throws std::runtime_error.
void OpenFont();

}  // namespace con
