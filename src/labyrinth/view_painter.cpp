/*
 * Hands every drawing call of the ViewPainter interface unchanged to the console function of the
 * same name, so a view that knows only the interface draws in the window.
 */
#include "labyrinth/view_painter.h"

#include "console/console.h"

namespace game {

namespace {
class Console final : public ViewPainter {
 public:
  void Line(int x1, int y1, int x2, int y2, int c) override { con::Line(x1, y1, x2, y2, c); }
  void Box(int x1, int y1, int x2, int y2, int c) override { con::Box(x1, y1, x2, y2, c); }
  void BoxFill(int x1, int y1, int x2, int y2, int c) override { con::BoxFill(x1, y1, x2, y2, c); }
  void Paint(int x, int y, int fill, int bound) override { con::Paint(x, y, fill, bound); }
  void Locate(int col, int row) override { con::Locate(col, row); }
  void Color(int c) override { con::Color(c); }
  void Print(std::string_view text) override { con::Print(text); }
};
}  // namespace

ViewPainter& ConsolePainter() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for its holders.
  static Console console;
  return console;
}

}  // namespace game
