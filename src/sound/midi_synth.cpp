#include "sound/midi_synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "runtime/errors.h"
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

// FluidSynth's complaints never reach the terminal in its own words: while
// a sound font loads, the first is kept for the game's one line about it;
// the rest go nowhere (a piece is the game's to judge, once).
thread_local std::string* complaint = nullptr;

void Complain(int, const char* message, void*) {
  if (complaint && complaint->empty() && message) *complaint = message;
}

// The sound font's other loader (libinstpatch) speaks through GLib's log,
// which writes to the terminal unless given a handler: it is given the same
// one. GLib is the loader's own, looked up, not linked.
void ComplainFromGlib(const char*, int, const char* message, void*) { Complain(0, message, nullptr); }

void QuietLibraries() {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, &Complain, nullptr);
  using LogHandler = void (*)(const char*, int, const char*, void*);
  using SetDefaultHandler = LogHandler (*)(LogHandler, void*);
  if (auto set = reinterpret_cast<SetDefaultHandler>(dlsym(RTLD_DEFAULT, "g_log_set_default_handler")))
    set(&ComplainFromGlib, nullptr);
}

}  // namespace

void SilenceLibraryLogs() {
  static std::once_flag silenced;
  std::call_once(silenced, QuietLibraries);
}

std::string SoundFontPath() {
  // A player's own choice of font: the first path of the list SDL_SOUNDFONTS holds
  // (paths apart by ";" or ":").
  if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) {
    std::string list(env);
    return list.substr(0, list.find_first_of(";:"));
  }
  return kSoundFont;
}

struct SynthSettings::Fluid {
  fluid_settings_t* settings = nullptr;
  ~Fluid() {
    if (settings) delete_fluid_settings(settings);
  }
};

std::shared_ptr<SynthSettings> SynthSettings::Make() {
  std::shared_ptr<SynthSettings> s(new SynthSettings);
  s->fluid_ = std::make_unique<Fluid>();
  if (!(s->fluid_->settings = new_fluid_settings())) return nullptr;
  fluid_settings_setnum(s->fluid_->settings, "synth.gain", kGain);
  fluid_settings_setint(s->fluid_->settings, "synth.polyphony", kMostVoices);
  return s;
}

SynthSettings::~SynthSettings() = default;

// The synthesizer, and the hook by which it calls the game at the start
// of each block it renders: a sequencer of FluidSynth's own, clocked by
// the synthesizer's blocks, to which the game hands nothing but a call for
// the next block. What the game sends from there takes effect exactly as
// the events of FluidSynth's own MIDI file player do, from inside the
// rendering.
struct MidiSynth::Fluid {
  fluid_synth_t* synth = nullptr;
  fluid_sequencer_t* clock = nullptr;
  fluid_seq_id_t game = -1;
  fluid_event_t* call = nullptr;
  ~Fluid() {
    if (call) delete_fluid_event(call);
    if (clock) delete_fluid_sequencer(clock);
    if (synth) delete_fluid_synth(synth);
  }
};

std::unique_ptr<MidiSynth> MidiSynth::Load(const std::string& soundFont, int rate, std::string& why,
                                           std::shared_ptr<SynthSettings> settings) {
  why.clear();
  OneOpenMpThread();
  // Through the one opener first: FluidSynth's loaders open the file by its
  // name, and would wait on a FIFO for good.
  try {
    std::fclose(OpenToRead(soundFont));
  } catch (const RuntimeError& e) {
    why = e.number == err::FileNotFound ? "" : "not a sound font that can be read";
    return nullptr;
  }
  if (!settings) {
    why = "FluidSynth cannot start";
    return nullptr;
  }
  std::unique_ptr<MidiSynth> s(new MidiSynth);
  s->fluid_ = std::make_unique<Fluid>();
  s->settings_ = settings;
  s->rate_ = rate;
  s->silentFrames_ = rate * 2;
  fluid_settings_t* f = settings->fluid_->settings;
  fluid_settings_setnum(f, "synth.sample-rate", rate);
  std::string said;
  bool loaded = false;
  {
    complaint = &said;
    s->fluid_->synth = new_fluid_synth(f);
    loaded = s->fluid_->synth && fluid_synth_sfload(s->fluid_->synth, soundFont.c_str(), 1) != FLUID_FAILED;
    complaint = nullptr;
  }
  if (!loaded) {
    why = "not a sound font FluidSynth can read";
    if (!said.empty()) why += " (" + said + ")";
    return nullptr;
  }
  Fluid& fl = *s->fluid_;
  fl.clock = new_fluid_sequencer2(0);
  fl.call = new_fluid_event();
  if (!fl.clock || !fl.call || fluid_sequencer_register_fluidsynth(fl.clock, fl.synth) == FLUID_FAILED) {
    why = "FluidSynth cannot start";
    return nullptr;
  }
  fl.game = fluid_sequencer_register_client(fl.clock, "game", &MidiSynth::OnBlock, s.get());
  if (fl.game == FLUID_FAILED) {
    why = "FluidSynth cannot start";
    return nullptr;
  }
  fluid_event_set_source(fl.call, -1);
  fluid_event_set_dest(fl.call, fl.game);
  fluid_event_timer(fl.call, nullptr);
  s->left_.resize(kChunk);
  s->right_.resize(kChunk);
  return s;
}

std::unique_ptr<MidiSynth> MidiSynth::Load(const std::string& soundFont, int rate, std::string& why) {
  return Load(soundFont, rate, why, SynthSettings::Make());
}

MidiSynth::~MidiSynth() = default;

int MidiSynth::SoundingVoices() const { return fluid_synth_get_active_voice_count(fluid_->synth); }

void MidiSynth::Stop() {
  sequencer_.reset();
  fluid_sequencer_remove_events(fluid_->clock, -1, fluid_->game, -1);
  fluid_synth_system_reset(fluid_->synth);
}

void MidiSynth::Play(std::shared_ptr<const music::Song> song, bool again) {
  Stop();
  sequencer_ = std::make_unique<music::Sequencer>(std::move(song), again);
  firstFrame_ = true;
  started_ = false;
  fluid_sequencer_send_at(fluid_->clock, fluid_->call, 0, 0);
  silentFrames_ = 0;
}

void MidiSynth::OnBlock(unsigned int time, fluid_event_t* event, fluid_sequencer_t*, void* self) {
  // The sequencer also calls as it lets the game go, at its end.
  if (fluid_event_get_type(event) == FLUID_SEQ_TIMER) static_cast<MidiSynth*>(self)->SendBlock(time);
}

void MidiSynth::SendBlock(unsigned int time) {
  fluid_synth_t* synth = fluid_->synth;
  if (sequencer_ && !sequencer_->Ended()) {
    // The clock's milliseconds, from the piece's first block. Called again
    // at the next block (whose millisecond is a later one), for as long as
    // the piece plays.
    if (!started_) {
      started_ = true;
      startTime_ = time;
    }
    fluid_sequencer_send_at(fluid_->clock, fluid_->call, 1, 0);
    sequencer_->Block(static_cast<int64_t>(time - startTime_), [synth](const music::Event& e, const music::Track& track) {
      using K = music::Event::Kind;
      const int ch = e.channel;
      const int value = static_cast<int>(e.value);
      switch (e.kind) {
        case K::NoteOn: fluid_synth_noteon(synth, ch, value, e.velocity); break;
        case K::NoteOff: fluid_synth_noteoff(synth, ch, value); break;
        case K::Program: fluid_synth_program_change(synth, ch, value); break;
        case K::Volume: fluid_synth_cc(synth, ch, 7, value); break;
        case K::Controller: fluid_synth_cc(synth, ch, value, e.velocity); break;
        case K::KeyPressure: fluid_synth_key_pressure(synth, ch, value, e.velocity); break;
        case K::ChannelPressure: fluid_synth_channel_pressure(synth, ch, value); break;
        case K::PitchBend: fluid_synth_pitch_bend(synth, ch, value); break;
        case K::SysEx: {
          // The message's own bytes, without the status before them or the
          // end of exclusive after them.
          const std::string& data = track.sysex[e.value];
          const size_t n = !data.empty() && static_cast<uint8_t>(data.back()) == 0xF7 ? data.size() - 1 : data.size();
          if (n > 0) fluid_synth_sysex(synth, data.data(), static_cast<int>(n), nullptr, nullptr, nullptr, 0);
          break;
        }
        case K::Tempo: break;  // the sequencer's own
      }
    });
  }
}

void MidiSynth::MixInto(int16_t* out, int frames, int channels) {
  while (frames > 0) {
    // A piece's first frame alone, then up to a chunk at a time: the
    // synthesizer renders its blocks in the runs FluidSynth's own MIDI file
    // player has it render them in, so the music comes out the same to the
    // sample.
    const int n = std::min(frames, firstFrame_ ? 1 : kChunk);
    firstFrame_ = false;
    if (!Playing() && fluid_synth_get_active_voice_count(fluid_->synth) == 0) {
      // The reverb's echo dies out within two seconds; after that an idle
      // synthesizer costs nothing.
      if (Silent()) return;
      silentFrames_ += n;
    } else {
      silentFrames_ = 0;
    }
    fluid_synth_write_float(fluid_->synth, n, left_.data(), 0, 1, right_.data(), 0, 1);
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
