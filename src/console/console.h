#pragma once
// The console: the one window the game runs in, as the game sees it.
//
// A 640 x 432 picture with an 80 x 24 grid of 8 x 18 text cells over a
// 16-colour drawing plane, the key buffer and the mouse click, waits and the
// clock, and music command strings. The window front end and the headless
// (scripted) front end serve the same framebuffer and grid; nothing of SDL is
// visible through this header.
//
// All strings here are CP932 bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace con {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 432;
inline constexpr int kCols = 80;
inline constexpr int kRows = 24;
inline constexpr int kCellW = 8;
inline constexpr int kCellH = 18;

// ---- Text screen -----------------------------------------------------------
// Fill the window with black, empty the text grid, cursor to (0, 0).
void Cls();
// Clear the drawing plane alone; the text stays.
void ClearGraphics();
// Cursor to text cell (column 0..79, row 0..23).
void Locate(int col, int row);
int CursorCol();
int CursorRow();
// Text colour 0..7: black, blue, red, magenta, green, cyan, yellow, white.
void Color(int textColour);
int TextColour();
// Print at the cursor without a line end; wraps at column 80 and scrolls the
// grid after row 23. The cells written are restored from the drawing plane
// first, so printing blanks erases earlier text. A scroll moves the whole
// picture up one text row. "\r", "\n" or "\r\n" in the text is a line end.
void Print(std::string_view text);
// Print followed by a line end.
void PrintLn(std::string_view text = {});

// ---- Drawing plane (colours 0..15) ------------------------------------------
void Pset(int x, int y, int colour);
void Line(int x1, int y1, int x2, int y2, int colour);
void Box(int x1, int y1, int x2, int y2, int colour);      // outline
void BoxFill(int x1, int y1, int x2, int y2, int colour);  // filled
// Fill from (x, y) to its four side neighbours up to pixels of boundColour.
void Paint(int x, int y, int fillColour, int boundColour);
// A closed polygon through the points.
void Polygon(const std::vector<std::pair<int, int>>& points, int colour, bool filled);
// A string with its top-left corner at pixel (x, y), drawn transparently,
// magnified magX x magY (a half-width character 8*magX x 18*magY pixels).
void DrawText(int x, int y, std::string_view text, int colour, int magX = 1, int magY = 1);

// ---- Pictures ------------------------------------------------------------
// Load a bitmap file into the one picture object: error 63 when missing,
// 75 when not a readable bitmap (or no file: a folder, a FIFO, a device), 72
// where the system finds no device behind the name (a socket), 7 out of
// memory; a failure to open it otherwise as every file's (detail::OpenFd).
void LoadPicture(const std::string& file);
// Draw the loaded picture stretched into the pixel rectangle (corners
// included, in either order), nearest pixel, in the picture's own colours;
// nothing is drawn while no picture is loaded.
void DrawPicture(int x1, int y1, int x2, int y2);
void FreePicture();

// ---- What the front ends and tests read --------------------------------------
// The composed picture (drawing plane with the text over it): 640 x 432
// pixels, row-major, as 0xRRGGBB.
const uint32_t* PixelsRgb();
// Tests' seam: the same as drawing colours 0..15, a picture's pixel read as
// the drawing colour nearest to it. Valid until the next drawing.
const uint8_t* Pixels();
// Tests' seam: 0xRRGGBB of drawing colour 0..15, for the tests' pictures.
uint32_t PaletteRgb(int colour);
// The text grid as 24 lines of UTF-8 (a double-byte character once), each
// ended by "\n", without the blanks at the end of a line.
std::string GridUtf8();
// The CP932 bytes of one grid row (80 bytes, blanks where nothing is printed).
std::string GridRow(int row);
// Tests' seam: the text colour of one grid cell.
int GridColour(int col, int row);
// Write the window's picture as a 640 x 432 PNG.
void SavePng(const std::string& path);
// Count of changes since start, so a front end can tell when to repaint.
uint64_t ScreenVersion();

// ---- Keys, clicks, waits, clock ------------------------------------------------
// One byte from the key buffer without waiting; "" when it is empty.
// Arrows arrive as 28 right, 29 left, 30 up, 31 down; Enter 13; Esc 27.
std::string Inkey();
// Throw away every key waiting in the buffer.
void ClearKeys();
// The click event: while on, a left click runs the handler once (before the
// game's next step) with the client pixel, and the event switches itself off.
void SetClickHandler(std::function<void(int x, int y)> handler);
void ClickEvent(bool on);
// Let the window breathe: deliver window messages and a pending click. A
// screen that waits for a click alone, reading no key, loops on this. No
// screen of the game waits so now; the platform keeps the call.
void DoEvents();
// Wait n hundredths of a second (no input is processed).
void Wait(int hundredths);
// One pass of a loop that polls for a key or click, and every pass after it
// that nothing but input would end: Wait(1), except that where the game has
// read the buffer empty and waits for input the window sleeps until a key or
// click comes, the window is closed or `most` hundredths have passed (0: no
// limit). Returns the hundredths that passed, 1 at least: the passes the
// loop would have made, each of which does its own work (a stir) in turn.
int WaitForInput(int most = 0);
// Long work that checks no messages of its own keeps the window answering:
// its events are taken in (keys wait in the buffer) and the picture shown,
// with nothing else of a message check.
void Breathe();
// "YY/MM/DD" and "HH:MM:SS".
std::string Date();
std::string Time();
// The seconds of a time text as Time() gives it: the number the digits of its
// last two characters make (of the whole text when it is shorter), any other
// character passed over.
int SecondsOf(std::string_view time);
// Its minutes, read alike from its fourth and fifth characters (0 when it is
// shorter).
int MinutesOf(std::string_view time);
// The clock's seconds now: SecondsOf(Time()).
int ClockSeconds();
// Seconds since midnight.
double Timer();
void Beep();
// A typed line at the cursor with its prompt; editing keys, a 255-byte limit.
std::string LineInput(std::string_view prompt);

// ---- Music ----------------------------------------------------------------------
// A multimedia command string: "OPEN file ALIAS a", "PLAY a", "CLOSE a".
// A command that fails is ignored.
void SendMusicCommand(std::string_view command);
// MIDI music may be asked for from now on. A front end whose synthesizer
// takes a while to make ready starts on it now, beside the game, so that the
// first piece is not held up; nothing sounds, and nothing is sent or logged.
// Without it the synthesizer is made ready at the first MIDI piece opened.
void ExpectMidiMusic();

}  // namespace con
