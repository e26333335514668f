#pragma once
// What the first-person view draws with: the console's lines, boxes, fills
// and text cursor, behind one small interface so that a drawing can also be
// recorded call by call.
#include <string_view>

namespace game {

class ViewPainter {
 public:
  virtual ~ViewPainter() = default;
  virtual void Line(int x1, int y1, int x2, int y2, int colour) = 0;
  virtual void Box(int x1, int y1, int x2, int y2, int colour) = 0;
  virtual void BoxFill(int x1, int y1, int x2, int y2, int colour) = 0;
  virtual void Paint(int x, int y, int fillColour, int boundColour) = 0;
  virtual void Locate(int col, int row) = 0;
  virtual void Color(int textColour) = 0;
  virtual void Print(std::string_view text) = 0;
};

// The window (and its stored picture).
ViewPainter& ConsolePainter();

}  // namespace game
