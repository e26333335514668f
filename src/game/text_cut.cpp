/*
 * Shortens CP932 text by stepping over whole characters from the start.
 */
#include "game/text_cut.h"

#include "runtime/cp932.h"

namespace game {

std::string CutToBytes(std::string_view text, size_t bytes) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = con::IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // With a limit of 3, two double-byte characters stop at 2, since 2 + 2 exceeds 3.
    if (end + width > bytes) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

}  // namespace game
