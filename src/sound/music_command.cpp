// The music command strings taken apart, and the pieces they name found.
#include "sound/music_command.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>


namespace con {
namespace detail {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined;
  // one byte in, one out, so the length never changes.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// Any failure of stat counts as absent, a folder that may not be searched included.
bool MusicFileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

MusicCommand ParseMusicCommand(std::string_view command) {
  MusicCommand out;
  std::string_view rest = Trim(command);
  size_t sp = rest.find(' ');
  std::string verb = Upper(rest.substr(0, sp));
  // A verb alone leaves nothing here and gives None; substr would throw at npos.
  rest = sp == std::string_view::npos ? std::string_view{} : Trim(rest.substr(sp));
  if (rest.empty()) return out;
  if (verb == "OPEN") {
    // The file name may hold blanks; the alias is the last word.
    std::string upper = Upper(rest);
    // The last match, so a file name may itself hold the word; the offset fits `rest` too, as
    // Upper keeps lengths.
    size_t at = upper.rfind(" ALIAS ");
    if (at == std::string::npos) return out;
    std::string_view file = Trim(rest.substr(0, at));
    // "SEQUENCER!M-CITY.MID": the device to play it on, then the file.
    size_t bang = file.find('!');
    // "MY-SONG!.MID" keeps its front, since "-" is neither letter nor digit.
    if (bang != std::string_view::npos && bang > 0 &&
        std::all_of(file.begin(), file.begin() + bang, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      file.remove_prefix(bang + 1);
    out.file = std::string(file);
    out.alias = Upper(Trim(rest.substr(at + 7)));
    // "OPEN SEQUENCER! ALIAS M" ends here, its file name empty once the device is cut off.
    if (out.file.empty() || out.alias.empty() || out.alias.find(' ') != std::string::npos) return {};
    out.verb = MusicCommand::Verb::Open;
  } else if (verb == "PLAY" || verb == "CLOSE") {
    out.alias = Upper(rest);
    if (out.alias.find(' ') != std::string::npos) return {};
    out.verb = verb == "PLAY" ? MusicCommand::Verb::Play : MusicCommand::Verb::Close;
  }
  return out;
}

bool NamedAs(const std::string& path, const char* extension) {
  const size_t dot = path.rfind('.');
  // Only the last dot counts: "tune.mid.bak" is compared as "bak".
  return dot != std::string::npos && ::strcasecmp(path.c_str() + dot + 1, extension) == 0;
}

}  // namespace detail
}  // namespace con
