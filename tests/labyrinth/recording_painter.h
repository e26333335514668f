#pragma once
// A painter that writes down every drawing call of the view, and keeps the
// text it prints in a grid of its own, for tests that compare a drawing call
// by call.
#include <string>
#include <string_view>
#include <vector>

#include "labyrinth/view_painter.h"

namespace game::testing {

class RecordingPainter final : public ViewPainter {
 public:
  std::vector<std::string> shapes;  // lines, boxes, filled boxes and fills, in order
  std::vector<std::string> calls;   // everything, text calls included
  std::string rows[24];
  int col = 0, row = 0, colour = 7;
  std::vector<int> colourAt = std::vector<int>(80, -1);  // row 0 only

  RecordingPainter() {
    for (auto& r : rows) r.assign(80, ' ');
  }
  static std::string L(int x1, int y1, int x2, int y2, int c = 15) { return Shape("line", x1, y1, x2, y2, c); }
  static std::string B(int x1, int y1, int x2, int y2, int c = 15) { return Shape("box", x1, y1, x2, y2, c); }
  static std::string F(int x1, int y1, int x2, int y2, int c = 1) { return Shape("fill", x1, y1, x2, y2, c); }
  static std::string P(int x, int y) { return "paint " + std::to_string(x) + " " + std::to_string(y) + " 1 1"; }

  void Line(int x1, int y1, int x2, int y2, int c) override { Add(L(x1, y1, x2, y2, c)); }
  void Box(int x1, int y1, int x2, int y2, int c) override { Add(B(x1, y1, x2, y2, c)); }
  void BoxFill(int x1, int y1, int x2, int y2, int c) override { Add(F(x1, y1, x2, y2, c)); }
  void Paint(int x, int y, int fill, int bound) override {
    Add("paint " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(fill) + " " +
        std::to_string(bound));
  }
  void Locate(int c, int r) override {
    col = c, row = r;
    calls.push_back("locate " + std::to_string(c) + " " + std::to_string(r));
  }
  void Color(int c) override {
    colour = c;
    calls.push_back("color " + std::to_string(c));
  }
  void Print(std::string_view text) override {
    calls.push_back("print " + std::string(text));
    for (char ch : text) {
      if (col < 80) {
        rows[row][col] = ch;
        if (row == 0) colourAt[col] = colour;
      }
      ++col;
    }
  }

 private:
  static std::string Shape(const char* name, int x1, int y1, int x2, int y2, int c) {
    return std::string(name) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
           " " + std::to_string(y2) + " " + std::to_string(c);
  }
  void Add(std::string s) {
    calls.push_back(s);
    shapes.push_back(std::move(s));
  }
};

}  // namespace game::testing
