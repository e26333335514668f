#pragma once
// Music and the beep through SDL2_mixer, for the window front end. Audio is
// opened at the first need; when it cannot be, music is silently off.
// Internal to console/.
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace con::detail {

class Mixer {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() { Shutdown(); }

  // "OPEN file ALIAS a", "PLAY a", "CLOSE a"; a command that fails does
  // nothing.
  void Command(std::string_view command);
  void Beep();
  void Shutdown();

 private:
  bool Ready();

  int state_ = 0;  // 0 not tried, 1 open, -1 unavailable
  std::map<std::string, _Mix_Music*> open_;
  std::string playing_;
  Mix_Chunk* beep_ = nullptr;
  std::vector<short> beepSamples_;
};

}  // namespace con::detail
