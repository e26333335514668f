#pragma once
// Game text is CP932 (Shift-JIS) bytes in std::string; lengths count bytes.
// Source literals stay UTF-8 and pass once through Sjis().
#include <string>
#include <string_view>

namespace con {

// UTF-8 -> CP932. Converted once per distinct literal and cached, so it is
// cheap to call inside drawing loops. A character CP932 lacks becomes "?".
const std::string& Sjis(std::string_view utf8);
// CP932 -> UTF-8, for dumps, file names shown to the OS and the font.
std::string ToUtf8(std::string_view cp932);
// True for a byte that starts a double-byte CP932 character.
inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace con
