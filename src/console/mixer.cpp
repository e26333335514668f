#include "console/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>

#include "console/music.h"

namespace con::detail {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

}  // namespace

bool Mixer::Ready() {
  if (state_ != 0) return state_ > 0;
  state_ = -1;
  struct stat st;
  // MIDI goes through FluidSynth, which needs a sound font.
  if (!std::getenv("SDL_SOUNDFONTS") && ::stat(kSoundFont, &st) == 0) ::setenv("SDL_SOUNDFONTS", kSoundFont, 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  state_ = 1;
  return true;
}

void Mixer::Command(std::string_view command) {
  MusicCommand c = ParseMusicCommand(command);
  if (c.verb == MusicCommand::Verb::None || !Ready()) return;
  auto it = open_.find(c.alias);
  switch (c.verb) {
    case MusicCommand::Verb::Open: {
      if (it != open_.end()) return;  // the alias is taken
      Mix_Music* m = Mix_LoadMUS(HostPath(c.file).c_str());
      if (m) open_[c.alias] = m;
      return;
    }
    case MusicCommand::Verb::Play:
      if (it == open_.end()) return;
      if (playing_ == c.alias && Mix_PlayingMusic()) return;
      if (Mix_PlayMusic(it->second, 1) == 0) playing_ = c.alias;
      return;
    case MusicCommand::Verb::Close:
      if (it == open_.end()) return;
      if (playing_ == c.alias) {
        Mix_HaltMusic();
        playing_.clear();
      }
      Mix_FreeMusic(it->second);
      open_.erase(it);
      return;
    case MusicCommand::Verb::None:
      return;
  }
}

void Mixer::Beep() {
  if (!Ready()) return;
  if (!beep_) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS || channels < 1) return;
    // A tenth of a second of a soft 880 Hz square wave.
    int frames = freq / 10;
    beepSamples_.assign(static_cast<size_t>(frames) * channels, 0);
    for (int f = 0; f < frames; ++f) {
      short v = ((f * 880 * 2 / freq) % 2) ? 3000 : -3000;
      for (int ch = 0; ch < channels; ++ch) beepSamples_[static_cast<size_t>(f) * channels + ch] = v;
    }
    beep_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples_.data()),
                              static_cast<Uint32>(beepSamples_.size() * sizeof(short)));
    if (!beep_) return;
  }
  Mix_PlayChannel(-1, beep_, 0);
}

void Mixer::Shutdown() {
  if (state_ <= 0) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [alias, m] : open_) Mix_FreeMusic(m);
  open_.clear();
  playing_.clear();
  if (beep_) Mix_FreeChunk(beep_);
  beep_ = nullptr;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  state_ = 0;
}

}  // namespace con::detail
