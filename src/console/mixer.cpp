#include "console/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <optional>

#include "console/errors.h"
#include "console/files.h"
#include "console/midi_synth.h"
#include "console/music.h"
#include "console/outlet.h"
#include "music/music_files.h"
#include "console/music_render.h"
#include "console/testing.h"
#include "music/song.h"

namespace con::detail {
namespace {

// A piece's file, opened once and never waiting (a folder, a FIFO or a
// device in its place is no file), and what it holds.
struct PieceFile {
  std::FILE* file = nullptr;
  bool midi = false;  // starts as a Standard MIDI File: the synthesizer's
  ~PieceFile() {
    if (file) std::fclose(file);
  }
};

// What opening a piece's file (or the sound font) found.
enum class Opening {
  Missing,     // nothing to say: a scene that a set lacks is silent
  Unreadable,  // there, but no file that can be read
  Open,
};

Opening OpenPiece(const std::string& path, PieceFile& piece) {
  try {
    piece.file = OpenToRead(path);
  } catch (const RuntimeError& e) {
    return e.number == err::FileNotFound ? Opening::Missing : Opening::Unreadable;
  }
  char head[4] = {};
  piece.midi = ::pread(::fileno(piece.file), head, sizeof head, 0) == sizeof head && std::memcmp(head, "MThd", 4) == 0;
  return Opening::Open;
}

uint64_t FileSize(std::FILE* file) {
  struct stat st;
  return ::fstat(::fileno(file), &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// A piece's file read whole into `bytes`: "", or why not. A file larger
// than `most` is refused before a byte of it is read.
std::string ReadWhole(std::FILE* file, uint64_t most, std::string& bytes) {
  const uint64_t size = FileSize(file);
  if (size > most) return "larger than any piece of music";
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return "more than the memory left can hold";
  }
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return "cannot be read whole";
  return "";
}

// A MIDI piece as the synthesizer is to be given it, or why not.
music::MidiPiece ReadMidiPiece(std::FILE* file) {
  std::string bytes;
  std::string why = ReadWhole(file, music::kMostSmfBytes, bytes);
  if (!why.empty()) return {"", false, std::move(why)};
  return music::CheckMidi(bytes);
}

// Frames the synthesizer renders at a time, and the ring holds: a few of
// the device's blocks, so that a scene's piece starts within a tenth of a
// second of its command.
constexpr uint64_t kRenderFrames = 1024;
constexpr uint64_t kRingFrames = 4096;
// How long the shutdown waits for the synthesizer's thread to end, far
// above what it takes: past it the thread is left to the process's end.
constexpr auto kThreadEndBound = std::chrono::seconds(2);

int16_t SaturatedSum(int a, int b) { return static_cast<int16_t>(std::clamp(a + b, -32768, 32767)); }

// The kind SDL2_mixer would take a piece for by its name. A file named as
// MIDI that is no Standard MIDI File has none: SDL2_mixer would give it to
// its own FluidSynth whatever it holds, which plays it again and again
// without a sound inside the audio callback, and the device stays locked.
std::optional<Mix_MusicType> LibraryKind(const std::string& path) {
  const size_t dot = path.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  if (::strcasecmp(ext.c_str(), "MID") == 0) return std::nullopt;
  if (::strcasecmp(ext.c_str(), "WAV") == 0) return MUS_WAV;
  if (::strcasecmp(ext.c_str(), "MP3") == 0) return MUS_MP3;
  return MUS_NONE;
}

std::mutex hookMutex;
std::function<void()> loadHook;
std::function<void()> shutdownHook;

// A test's hook, if it has set one; called outside the lock.
void CallHook(const std::function<void()>& hook) {
  std::function<void()> call;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    call = hook;
  }
  if (call) call();
}

}  // namespace

struct Mixer::Engine {
  // The thread's start and end.
  std::mutex mutex;
  std::condition_variable wakes;
  bool midiWanted = false;  // the device is open for it, at `rate` with `channels`
  int rate = 0, channels = 0;
  bool stopping = false;
  bool finished = false;
  std::atomic<bool> stop{false};

  // The ring of rendered frames: written by the thread, copied from by the
  // audio callback, each side moving its own count, neither waiting.
  std::vector<int16_t> ring;
  int ringChannels = 0;
  std::atomic<bool> ready{false};  // the ring is made and the thread renders
  std::atomic<uint64_t> written{0}, read{0};
  // Bumped at each thing the thread may act on (room in the ring, a wish,
  // the stop); it sleeps on it when it has nothing to do.
  std::atomic<int> nudges{0};
  void Nudge() {
    nudges.fetch_add(1, std::memory_order_release);
    nudges.notify_one();
  }

  // What the game wants the synthesizer to play, and how far the thread
  // has followed: each wish has a number.
  std::mutex wishMutex;
  std::shared_ptr<const std::string> wanted;  // null: silence
  bool wantedAgain = false;
  std::string wantedAlias;
  std::string wantedPath;
  uint64_t wantedSerial = 0;
  uint64_t takenSerial = 0;     // the last wish the thread acted on
  uint64_t soundingSerial = 0;  // the wish whose piece plays, 0 when none
  int64_t soundingFrames = 0;   // rendered of it so far
  int soundingRate = 0;         // at this rate
  // The files of the pieces the synthesizer could not read, not yet said.
  std::vector<std::string> refused;
};

bool Mixer::AudioOpen() {
  if (audio_ != 0) return audio_ > 0;
  audio_ = -1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // SDL2_mixer plays only a player's own WAVE, AIFF and MP3 files; MIDI is
  // the synthesizer's, mixed in after.
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kMusicRate, AUDIO_S16SYS, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) channels_ = 0;
  // The synthesizer's music joins the mix after the beep and SDL2_mixer's.
  Mix_SetPostMix(&Mixer::PostMix, this);
  audio_ = 1;
  return true;
}

void Mixer::Run(std::shared_ptr<Engine> engine, std::string soundFont) {
  Engine& e = *engine;
  struct Finish {
    Engine& e;
    ~Finish() {
      std::lock_guard<std::mutex> lock(e.mutex);
      e.finished = true;
      e.wakes.notify_all();
    }
  } finish{e};
  CallHook(loadHook);
  {
    // A window closed before the load began needs none.
    std::lock_guard<std::mutex> lock(e.mutex);
    if (e.stopping) return;
  }
  std::unique_ptr<MidiSynth> synth = MidiSynth::Load(soundFont, kMusicRate);
  // It renders only once a MIDI piece is to sound: an open device keeps
  // its thread busy even in silence, with music off too.
  int rate = 0, channels = 0;
  {
    std::unique_lock<std::mutex> lock(e.mutex);
    e.wakes.wait(lock, [&e] { return e.midiWanted || e.stopping; });
    if (e.stopping) return;
    rate = e.rate;
    channels = e.channels;
  }
  if (!synth || channels == 0) return;
  // A device that would not take the music's rate has its own.
  if (rate != kMusicRate) synth = MidiSynth::Load(soundFont, rate);
  if (!synth) return;
  e.ring.assign(kRingFrames * channels, 0);
  e.ringChannels = channels;
  e.ready.store(true, std::memory_order_release);
  std::vector<int16_t> block(kRenderFrames * channels);
  std::string playingPath;  // the file of the piece started last, until found refused
  for (;;) {
    // The count first, then the stop: a stop said between the two would
    // otherwise be slept through, its nudge already counted.
    const int nudged = e.nudges.load(std::memory_order_acquire);
    if (e.stop.load(std::memory_order_acquire)) break;
    const uint64_t at = e.written.load(std::memory_order_relaxed);
    const bool room = at - e.read.load(std::memory_order_acquire) + kRenderFrames <= kRingFrames;
    std::shared_ptr<const std::string> piece;
    bool again = false, change = false;
    uint64_t serial = 0;
    if (room) {
      std::lock_guard<std::mutex> lock(e.wishMutex);
      if (e.takenSerial != e.wantedSerial) {
        piece = e.wanted;
        again = e.wantedAgain;
        serial = e.wantedSerial;
        change = true;
        playingPath = e.wantedPath;
      }
    }
    // Nothing to render: asleep until the callback makes room, the game
    // wishes, or the shutdown.
    if (!room || (!change && synth->Silent())) {
      e.nudges.wait(nudged, std::memory_order_acquire);
      continue;
    }
    if (change) {
      if (piece) synth->Play(*piece, again);
      else synth->Stop();
    }
    std::fill(block.begin(), block.end(), 0);
    synth->MixInto(block.data(), static_cast<int>(kRenderFrames), channels);
    for (uint64_t f = 0; f < kRenderFrames; ++f)
      std::copy_n(block.data() + f * channels, channels, e.ring.data() + ((at + f) % kRingFrames) * channels);
    e.written.store(at + kRenderFrames, std::memory_order_release);
    // A piece that FluidSynth could not read is found only as it starts.
    // The game's thread says so: a write to a standard error that is held
    // up (a terminal paused, a pager) would stop the music.
    const bool refused = synth->Refused() && !playingPath.empty();
    const bool playing = synth->Playing();
    std::lock_guard<std::mutex> lock(e.wishMutex);
    if (refused) {
      e.refused.push_back(playingPath);
      playingPath.clear();
    }
    if (change) {
      e.takenSerial = serial;
      e.soundingFrames = 0;
      e.soundingRate = rate;
    }
    if (!playing) e.soundingSerial = 0;
    else if (change) e.soundingSerial = serial;
    if (playing) e.soundingFrames += static_cast<int64_t>(kRenderFrames);
  }
}

void Mixer::Preload() {
  if (preloaded_) return;
  preloaded_ = true;
  // The sound font goes through the one opener, as every file: one that is
  // no file to read (a folder, a FIFO) is never given to FluidSynth, whose
  // loaders would wait on it for good.
  const std::string font = SoundFontPath();
  {
    PieceFile file;
    const Opening opened = OpenPiece(font, file);
    if (opened == Opening::Missing) return;
    if (opened == Opening::Unreadable) {
      if (unplayable_.insert(font).second)
        Say("vorlanis: " + font + ": not a sound font that can be read: MIDI music is silent");
      return;
    }
  }
  engine_ = std::make_shared<Engine>();
  live_.store(engine_.get(), std::memory_order_release);
  thread_ = std::thread(&Mixer::Run, engine_, font);
}

void Mixer::PostMix(void* self, uint8_t* stream, int len) {
  Mixer* mixer = static_cast<Mixer*>(self);
  mixer->Mix(stream, len);
  mixer->passes_.fetch_add(1, std::memory_order_release);
}

void Mixer::Mix(uint8_t* stream, int len) {
  // Only copies what the synthesizer's thread has rendered: the callback
  // never waits, whatever the synthesizer does.
  Engine* e = live_.load(std::memory_order_acquire);
  if (!e || !e->ready.load(std::memory_order_acquire)) return;
  const int channels = e->ringChannels;
  const uint64_t from = e->read.load(std::memory_order_relaxed);
  const uint64_t frames = std::min<uint64_t>(e->written.load(std::memory_order_acquire) - from,
                                             static_cast<uint64_t>(len) / (2 * channels));
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  for (uint64_t f = 0; f < frames; ++f) {
    const int16_t* in = e->ring.data() + ((from + f) % kRingFrames) * channels;
    for (int c = 0; c < channels; ++c, ++out) *out = SaturatedSum(*out, in[c]);
  }
  if (frames == 0) return;
  e->read.store(from + frames, std::memory_order_release);
  e->Nudge();
}

void Mixer::Want(std::shared_ptr<const std::string> midi, bool again, const std::string& alias,
                 const std::string& path) {
  if (!engine_) return;
  Engine& e = *engine_;
  if (midi) {
    std::lock_guard<std::mutex> lock(e.mutex);
    if (!e.midiWanted) {
      if (AudioOpen()) {
        e.rate = rate_;
        e.channels = channels_;
      }
      e.midiWanted = true;
      e.wakes.notify_all();
    }
  }
  {
    std::lock_guard<std::mutex> lock(e.wishMutex);
    if (!midi && !e.wanted) return;
    e.wanted = std::move(midi);
    e.wantedAgain = again;
    e.wantedAlias = e.wanted ? alias : std::string();
    e.wantedPath = e.wanted ? path : std::string();
    ++e.wantedSerial;
  }
  e.Nudge();
}

bool Mixer::MidiPlaying() {
  if (!engine_) return false;
  Engine& e = *engine_;
  std::lock_guard<std::mutex> lock(e.wishMutex);
  // A piece not yet taken up by the synthesizer counts as playing: it will.
  return e.wanted && (e.takenSerial != e.wantedSerial || e.soundingSerial == e.wantedSerial);
}

std::string Mixer::MidiSounding() {
  if (!engine_) return "";
  Engine& e = *engine_;
  std::lock_guard<std::mutex> lock(e.wishMutex);
  return e.wanted && e.soundingSerial == e.wantedSerial ? e.wantedAlias : std::string();
}

double Mixer::MidiSoundingSeconds() {
  if (!engine_) return 0;
  Engine& e = *engine_;
  std::lock_guard<std::mutex> lock(e.wishMutex);
  return e.soundingRate > 0 && e.wanted && e.soundingSerial == e.wantedSerial
             ? static_cast<double>(e.soundingFrames) / e.soundingRate
             : 0;
}

void Mixer::SayUnplayable(const std::string& path, const std::string& why) {
  // Each file once a run, however often its scene comes back.
  if (!unplayable_.insert(path).second) return;
  Say("vorlanis: " + path + ": " + why + ": its scene is silent");
}

void Mixer::SayWhatTheSynthRefused() {
  if (!engine_) return;
  std::vector<std::string> paths;
  {
    std::lock_guard<std::mutex> lock(engine_->wishMutex);
    paths.swap(engine_->refused);
  }
  for (const std::string& path : paths) SayUnplayable(path, "FluidSynth cannot read it");
}

void Mixer::Command(std::string_view command) {
  SayWhatTheSynthRefused();
  MusicCommand c = ParseMusicCommand(command);
  if (c.verb == MusicCommand::Verb::None) return;
  auto it = open_.find(c.alias);
  switch (c.verb) {
    case MusicCommand::Verb::Open: {
      if (it != open_.end()) return;  // the alias is taken
      const std::string path = HostPath(c.file);
      // A file found unplayable once this run stays so: its scene is silent
      // without a library reading it again, and saying so again in its own
      // words. A player who mends it hears it from the next start.
      if (unplayable_.count(path)) return;
      PieceFile file;
      const Opening opened = OpenPiece(path, file);
      if (opened == Opening::Missing) return;
      if (opened == Opening::Unreadable) {
        SayUnplayable(path, "not a file that can be read");
        return;
      }
      // Only the file is read here, and checked; the synthesizer plays it
      // as the game's own writer writes it.
      if (file.midi) {
        music::MidiPiece piece = ReadMidiPiece(file.file);
        if (!piece.why.empty()) {
          SayUnplayable(path, piece.why);
          return;
        }
        Preload();
        Piece& p = open_[c.alias];
        p.again = piece.playsAgain;
        p.midi = std::make_shared<const std::string>(std::move(piece.smf));
        p.path = path;
        return;
      }
      const std::optional<Mix_MusicType> named = LibraryKind(path);
      if (!named) {
        SayUnplayable(path, "not a Standard MIDI File");
        return;
      }
      // The header is checked before SDL2_mixer reads a byte: a count of
      // channels or a rate out of bounds would crash it or take the
      // machine's memory.
      const int fd = ::fileno(file.file);
      const music::SampledMusic sampled = music::CheckSampledMusic(
          [fd](uint64_t at, size_t n) {
            std::string b(n, '\0');
            const ssize_t got = ::pread(fd, b.data(), n, static_cast<off_t>(at));
            b.resize(got > 0 ? static_cast<size_t>(got) : 0);
            return b;
          },
          FileSize(file.file));
      if (sampled.kind == music::SampledKind::None) {
        SayUnplayable(path, sampled.why);
        return;
      }
      const bool mp3 = sampled.kind == music::SampledKind::Mp3;
      if (*named == MUS_WAV && mp3) {
        SayUnplayable(path, "not a WAVE or AIFF file");
        return;
      }
      if (*named == MUS_MP3 && !mp3) {
        SayUnplayable(path, "not an MP3 file");
        return;
      }
      if (!AudioOpen()) return;
      // SDL2_mixer decodes inside the audio callback, holding the device:
      // it is given the file's bytes, read here, so that what it reads there
      // is memory, never a disk that may keep it waiting.
      auto bytes = std::make_shared<std::string>();
      const std::string why = ReadWhole(file.file, music::kMostSampledBytes, *bytes);
      if (!why.empty()) {
        SayUnplayable(path, why);
        return;
      }
      SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      if (!stream) return;
      Mix_Music* m = Mix_LoadMUSType_RW(stream, mp3 ? MUS_MP3 : MUS_WAV, 1);
      if (!m) {
        SayUnplayable(path, "SDL2_mixer cannot play it");
        return;
      }
      Piece& p = open_[c.alias];
      p.music = m;
      p.sampled = std::move(bytes);
      return;
    }
    case MusicCommand::Verb::Play: {
      if (it == open_.end()) return;
      const Piece& p = it->second;
      if (playing_ == c.alias && (p.midi ? MidiPlaying() : Mix_PlayingMusic() != 0)) return;
      if (p.midi) {
        if (!playing_.empty() && open_[playing_].music) Mix_HaltMusic();
        Want(p.midi, p.again, c.alias, p.path);
        playing_ = c.alias;
      } else {
        Want(nullptr, false, "", "");
        // A player's own WAVE or MP3 set carries no mark: every piece
        // sounds until its scene closes it.
        if (Mix_PlayMusic(p.music, -1) == 0) playing_ = c.alias;
      }
      return;
    }
    case MusicCommand::Verb::Close:
      if (it == open_.end()) return;
      if (playing_ == c.alias) {
        if (it->second.midi) Want(nullptr, false, "", "");
        else Mix_HaltMusic();
        playing_.clear();
      }
      if (it->second.music) Mix_FreeMusic(it->second.music);
      open_.erase(it);
      return;
    case MusicCommand::Verb::None:
      return;
  }
}

void Mixer::Beep() {
  if (!AudioOpen()) return;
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
  CallHook(shutdownHook);
  if (engine_) {
    Engine& e = *engine_;
    {
      std::lock_guard<std::mutex> lock(e.mutex);
      e.stopping = true;
      e.wakes.notify_all();
    }
    e.stop.store(true, std::memory_order_release);
    e.Nudge();
    bool ended = false;
    {
      std::unique_lock<std::mutex> lock(e.mutex);
      ended = e.wakes.wait_for(lock, kThreadEndBound, [&e] { return e.finished; });
    }
    // A synthesizer that never comes back is left running: it holds the
    // engine, and nothing else, and the process ends without it.
    if (ended) thread_.join();
    else thread_.detach();
  }
  if (audio_ > 0) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Once this returns the audio callback no longer reaches the ring.
    Mix_SetPostMix(nullptr, nullptr);
  }
  live_.store(nullptr, std::memory_order_release);
  SayWhatTheSynthRefused();
  for (auto& [alias, p] : open_)
    if (p.music) Mix_FreeMusic(p.music);
  open_.clear();
  playing_.clear();
  if (audio_ > 0) {
    if (beep_) Mix_FreeChunk(beep_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  beep_ = nullptr;
  audio_ = 0;
  engine_.reset();
  preloaded_ = false;
  passes_ = 0;
}

}  // namespace con::detail

namespace con::testing {

void SetSoundFontLoadHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::hookMutex);
  detail::loadHook = std::move(hook);
}

void SetSoundShutdownHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::hookMutex);
  detail::shutdownHook = std::move(hook);
}

}  // namespace con::testing
