#pragma once
// The multimedia command strings the game sends, taken apart. Internal to
// sound/.
#include <string>
#include <string_view>

namespace con::detail {

struct MusicCommand {
  enum class Verb { None, Open, Play, Close } verb = Verb::None;
  std::string file;   // OPEN: the file name as given (CP932), without a "DEVICE!" in front
  std::string alias;  // upper-cased: aliases are not case-sensitive
};

// "OPEN file ALIAS a", "PLAY a", "CLOSE a" in any case; anything else gives
// Verb::None.
MusicCommand ParseMusicCommand(std::string_view command);

// Something of that name is there (a file or not).
bool MusicFileExists(const std::string& path);

// The file's name ends in ".extension", in any case: a scene's set names
// its pieces' kinds so.
bool NamedAs(const std::string& path, const char* extension);

}  // namespace con::detail
