#include "console/midi_synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "console/errors.h"
#include "console/files.h"

namespace con::detail {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The synthesizer's gain, one for every scene so that each keeps the
// balance it was composed with: with the TimGM6mb font the loudest (the
// guild) peaks near -1.7 dBFS, and the quietest (the labyrinth walk) stays
// near -29 dBFS RMS.
constexpr double kGain = 0.63;

// Frames rendered at a time into the float buffers.
constexpr int kChunk = 1024;

// FluidSynth reads a sound font's samples on OpenMP threads, which spin for
// a while each time they run out of work, and stay. Their wait policy is
// read from the environment before main, out of the game's reach; so the
// thread that loads reads alone (the load is short, and leaves no helper
// thread behind). The library is FluidSynth's own: looked up, not linked.
void OneOpenMpThread() {
  using SetThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

int16_t Saturate(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

std::string SoundFontPath() {
  // A player's own choice of font, as SDL_mixer takes it: the first of a list.
  if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) {
    std::string list(env);
    return list.substr(0, list.find_first_of(";:"));
  }
  return kSoundFont;
}

struct MidiSynth::Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Fluid() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

std::unique_ptr<MidiSynth> MidiSynth::Load(const std::string& soundFont, int rate) {
  // The library's notes and warnings stay off the player's terminal.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  OneOpenMpThread();
  // Through the one opener first: FluidSynth's loaders open the file by its
  // name, and would wait on a FIFO for good.
  try {
    std::fclose(OpenToRead(soundFont));
  } catch (const RuntimeError&) {
    return nullptr;
  }
  std::unique_ptr<MidiSynth> s(new MidiSynth);
  s->fluid_ = std::make_unique<Fluid>();
  s->rate_ = rate;
  s->silentFrames_ = rate * 2;
  Fluid& f = *s->fluid_;
  if (!(f.settings = new_fluid_settings())) return nullptr;
  fluid_settings_setnum(f.settings, "synth.sample-rate", rate);
  fluid_settings_setnum(f.settings, "synth.gain", kGain);
  // A piece that plays again goes on from its end into its beginning, the
  // echo of its last notes included.
  fluid_settings_setint(f.settings, "player.reset-synth", 0);
  if (!(f.synth = new_fluid_synth(f.settings))) return nullptr;
  if (fluid_synth_sfload(f.synth, soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
  // The library's errors from here on are about the pieces, each told again
  // every time the piece is read: the game names a piece it cannot play
  // itself, once.
  fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
  s->left_.resize(kChunk);
  s->right_.resize(kChunk);
  return s;
}

MidiSynth::~MidiSynth() = default;

void MidiSynth::StopPlayer() {
  if (!fluid_->player) return;
  fluid_player_stop(fluid_->player);
  delete_fluid_player(fluid_->player);
  fluid_->player = nullptr;
}

void MidiSynth::Stop() {
  StopPlayer();
  fluid_synth_system_reset(fluid_->synth);
  again_ = wantsAgain_ = refused_ = false;
  settling_ = 0;
}

void MidiSynth::Play(const std::string& smf, bool again) {
  Stop();
  fluid_player_t* p = new_fluid_player(fluid_->synth);
  if (!p) return;
  // Played once until the player has read the piece. FluidSynth reads a
  // piece that plays again anew at each of its ends, within the block that
  // ends it: one it cannot read, or one that lasts no time, would start
  // again for ever inside one block and the audio callback never return.
  fluid_player_set_loop(p, 1);
  if (fluid_player_add_mem(p, smf.data(), smf.size()) != FLUID_OK || fluid_player_play(p) != FLUID_OK) {
    delete_fluid_player(p);
    return;
  }
  fluid_->player = p;
  wantsAgain_ = again;
  // The player reads the piece at the first block it renders, so within
  // one block's frames from here.
  settling_ = fluid_synth_get_internal_bufsize(fluid_->synth);
  silentFrames_ = 0;
}

void MidiSynth::Settle() {
  fluid_player_t* p = fluid_->player;
  // A piece read stays playing at its first block even when it lasts no
  // time; one that could not be read is done at once.
  const bool done = fluid_player_get_status(p) != FLUID_PLAYER_PLAYING;
  const bool lasts = fluid_player_get_total_ticks(p) > 0;
  if (!done && !lasts && --settling_ > 0) return;
  settling_ = 0;
  refused_ = done;
  if (done || !lasts || !wantsAgain_) return;
  // From its first end on, it plays again as FluidSynth loops it.
  fluid_player_set_loop(p, -1);
  again_ = true;
}

bool MidiSynth::Playing() const {
  // A player whose last pass is over may still say it plays; its clock
  // has run past the piece's end. A piece not yet read counts as playing.
  return fluid_->player && fluid_player_get_status(fluid_->player) == FLUID_PLAYER_PLAYING &&
         (settling_ > 0 || again_ ||
          fluid_player_get_current_tick(fluid_->player) < fluid_player_get_total_ticks(fluid_->player));
}

void MidiSynth::MixInto(int16_t* out, int frames, int channels) {
  while (frames > 0) {
    // A frame at a time while the piece is being read, so that it is judged
    // before its second block.
    const int n = std::min(frames, settling_ > 0 ? 1 : kChunk);
    if (!Playing() && fluid_synth_get_active_voice_count(fluid_->synth) == 0) {
      // The reverb's echo dies out within two seconds; after that an idle
      // synthesizer costs nothing.
      if (Silent()) return;
      silentFrames_ += n;
    } else {
      silentFrames_ = 0;
    }
    fluid_synth_write_float(fluid_->synth, n, left_.data(), 0, 1, right_.data(), 0, 1);
    if (settling_ > 0) Settle();
    for (int i = 0; i < n; ++i) {
      const int l = static_cast<int>(std::lrint(left_[i] * 32767.0f));
      const int r = static_cast<int>(std::lrint(right_[i] * 32767.0f));
      if (channels == 1) {
        out[0] = Saturate(out[0] + (l + r) / 2);
      } else {
        out[0] = Saturate(out[0] + l);
        out[1] = Saturate(out[1] + r);
      }
      out += channels;
    }
    frames -= n;
  }
}

}  // namespace con::detail
