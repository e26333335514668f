// Makes the pictures that come with the game: each is a tile cut from a tile
// atlas (a PNG of a Debian package, or a sprite of ours), centred on a black
// canvas, enlarged by a whole factor with no smoothing and written as a
// 24-bit bitmap under the game's name for it. The table's format is told in
// app/picture_table.h.
//
//   vorlanis-pictures TABLE SHARED-FOLDER OUT-FOLDER
#include <iostream>

#include "app/picture_table.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vorlanis-pictures TABLE SHARED-FOLDER OUT-FOLDER\n";
    return 2;
  }
  const int made = pictures::MakePictures(argv[1], argv[2], argv[3], std::cerr);
  if (made < 0) return 1;
  std::cout << made << " pictures made in " << argv[3] << "\n";
  return 0;
}
