#pragma once
// Cutting game text (CP932 bytes) to a number of bytes.
#include <string>
#include <string_view>

namespace game {

// The first `bytes` bytes of the text, one byte fewer when the cut would
// fall inside a double-byte character, so no half character is ever shown.
std::string CutToBytes(std::string_view text, size_t bytes);

}  // namespace game
