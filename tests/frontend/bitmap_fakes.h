#pragma once
// SDL's bitmap loader as the test sees it. While a PassBitmaps lives, every
// bitmap that reaches SDL's loader loads as a single black pixel, whatever
// its bytes, and is counted: what the game refuses before the loader shows
// as a file that never reached it. The rest of the time SDL reads the file.
namespace bitmap_fakes {

class PassBitmaps {
 public:
  PassBitmaps();
  ~PassBitmaps();
  PassBitmaps(const PassBitmaps&) = delete;
  PassBitmaps& operator=(const PassBitmaps&) = delete;
  int reached() const;
};

}  // namespace bitmap_fakes
