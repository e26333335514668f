#pragma once
// The key buffer, the click and the window's close and break requests, as
// the front ends fill them: what console/ offers a front end to hand the
// game its input.
#include <cstddef>
#include <string_view>

namespace con::detail {

// Keys that are not characters. They wait in the buffer like the others and
// take one place, but only the typed line reacts to them: Inkey skips them.
inline constexpr int kKeyDelete = 0x101;
inline constexpr int kKeyHome = 0x102;
inline constexpr int kKeyEnd = 0x103;
inline constexpr int kKeyInsert = 0x104;
inline constexpr int kKeyPageUp = 0x105;
inline constexpr int kKeyPageDown = 0x106;

// One typed character (its one or two CP932 bytes) into the key buffer; a
// buffer without room for all of it beeps and drops it.
bool TypeChar(std::string_view bytes);
// One key: a byte 0..255 or one of the kKey codes above.
bool TypeKey(int code);
// A left click at a client pixel: recorded only while the click event is on.
void PressLeft(int x, int y);
// Ctrl+C.
void PressBreak();
// The window was closed: the program ends at the next message check or read.
void CloseWindow();
bool WindowClosed();

// True when the game has read the key buffer empty since the last event was
// handed to it and then waited without drawing anything in between, and the
// buffer is still empty: a key may come. A read that finds keys and reads on,
// or that is followed by drawing, is a drain or a poll, never given one.
bool AwaitingKey();
// The same for a click; a screen that waits for a click alone (the click
// event on, DoEvents twice without a keyboard read between) also counts. Waits
// alone do not: a click handed over during a run of message pauses would be
// lost to the menu that follows.
bool AwaitingClick();
// The headless runner handed the game one event; the next one waits until the
// game has read the buffer empty again.
void EventDelivered();

// A key or click was taken since the last wait, with nothing drawn since: a
// wait now only closes the loop that took it.
bool InputJustTaken();
// A key is in the buffer, a click waits to be handed over or the break was
// pressed.
bool InputWaiting();

// Everything back to the start of a run: empty buffer, no click, no break,
// window open.
void ResetInput();

}  // namespace con::detail
