// Placeholder bodies, removed when the real ones land.
#include "console/console.h"

namespace con {
void Cls() {}
void ClearGraphics() {}
// Accepts any position without an error, and the cursor still reads as 0, 0 afterwards.
void Locate(int, int) {}
int CursorCol() { return 0; }
int CursorRow() { return 0; }
void Color(int) {}
int TextColour() { return 0; }
void Print(std::string_view) {}
void PrintLn(std::string_view) {}
void Pset(int, int, int) {}
void Line(int, int, int, int, int) {}
void Box(int, int, int, int, int) {}
void BoxFill(int, int, int, int, int) {}
void Paint(int, int, int, int) {}
void Polygon(const std::vector<std::pair<int, int>>&, int, bool) {}
void DrawText(int, int, std::string_view, int, int, int) {}
// The file is never opened, so a missing one raises no error here.
void LoadPicture(const std::string&) {}
void DrawPicture(int, int, int, int) {}
void FreePicture() {}
uint32_t PaletteRgb(int) { return 0; }
std::string GridUtf8() { return {}; }
// Empty for every row, so a caller must check the length before indexing a column.
std::string GridRow(int) { return {}; }
int GridColour(int, int) { return 0; }
void SavePng(const std::string&) {}
// Constant, so comparing versions never shows a change, even after printing or drawing.
uint64_t ScreenVersion() { return 0; }
}  // namespace con
