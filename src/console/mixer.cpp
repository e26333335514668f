#include "console/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>

#include "console/errors.h"
#include "console/files.h"
#include "console/midi_synth.h"
#include "console/music.h"
#include "console/music_render.h"
#include "console/testing.h"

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

// Opens the file at `path`; "" when it is there, else why it cannot be
// played, or nothing to say for a file that is missing (a scene that a set
// lacks is silent).
std::optional<std::string> OpenPiece(const std::string& path, PieceFile& piece) {
  try {
    piece.file = OpenToRead(path);
  } catch (const RuntimeError& e) {
    if (e.number == err::FileNotFound) return std::nullopt;
    return "not a file that can be read";
  }
  char head[4] = {};
  piece.midi = ::pread(::fileno(piece.file), head, sizeof head, 0) == sizeof head && std::memcmp(head, "MThd", 4) == 0;
  return "";
}

// A Standard MIDI File's bytes, read whole; false for a read that fails or
// comes short.
bool ReadWhole(std::FILE* file, std::string& bytes) {
  struct stat st;
  if (::fstat(::fileno(file), &st) != 0) return false;
  bytes.resize(static_cast<size_t>(st.st_size));
  return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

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

bool Mixer::AudioOpen() {
  std::lock_guard<std::mutex> lock(audioMutex_);
  if (audio_ != 0) return audio_ > 0;
  audio_ = -1;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // SDL2_mixer plays only a player's own WAVE and MP3 files; MIDI is the
  // synthesizer's, mixed in after.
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

void Mixer::Load() {
  CallHook(loadHook);
  std::unique_ptr<MidiSynth> synth = MidiSynth::Load(SoundFontPath(), kMusicRate);
  // The sound device opens only once a MIDI piece is to sound: an open
  // device keeps its thread busy even in silence, with music off too.
  {
    std::unique_lock<std::mutex> lock(loaderMutex_);
    loaderWakes_.wait(lock, [this] { return midiWanted_ || stopping_; });
    if (stopping_) return;
  }
  if (!synth || !AudioOpen() || channels_ == 0) return;
  // A device that would not take the music's rate has its own.
  if (rate_ != kMusicRate) synth = MidiSynth::Load(SoundFontPath(), rate_);
  if (synth) synth_.store(synth.release(), std::memory_order_release);
}

void Mixer::Preload() {
  if (!loader_.joinable()) loader_ = std::thread([this] { Load(); });
}

void Mixer::PostMix(void* self, uint8_t* stream, int len) {
  Mixer* mixer = static_cast<Mixer*>(self);
  mixer->Mix(stream, len);
  mixer->passes_.fetch_add(1, std::memory_order_release);
}

void Mixer::Mix(uint8_t* stream, int len) {
  MidiSynth* synth = synth_.load(std::memory_order_acquire);
  if (!synth) return;
  std::shared_ptr<const std::string> piece;
  bool again = false;
  uint64_t serial = 0;
  bool change = false;
  {
    std::lock_guard<std::mutex> lock(wishMutex_);
    if (takenSerial_ != wantedSerial_) {
      piece = wanted_;
      again = wantedAgain_;
      serial = wantedSerial_;
      change = true;
      playingPath_ = wantedPath_;
    }
  }
  // The synthesizer's work is done outside the lock: the game never waits
  // on the audio.
  if (change) {
    if (piece) synth->Play(*piece, again);
    else synth->Stop();
  }
  synth->MixInto(reinterpret_cast<int16_t*>(stream), len / (2 * channels_), channels_);
  // A piece that FluidSynth could not read is found only as it starts. The
  // game's thread says so: a write to a standard error that is held up (a
  // terminal paused, a pager) would stop the audio, and the game with it at
  // its next music command.
  const bool refused = synth->Refused() && !playingPath_.empty();
  const bool playing = synth->Playing();
  std::lock_guard<std::mutex> lock(wishMutex_);
  if (refused) {
    refusedByTheSynth_.push_back(playingPath_);
    playingPath_.clear();
  }
  if (change) {
    takenSerial_ = serial;
    soundingFrames_ = 0;
  }
  if (!playing) soundingSerial_ = 0;
  else if (change) soundingSerial_ = serial;
  if (playing) soundingFrames_ += len / (2 * channels_);
}

void Mixer::Want(std::shared_ptr<const std::string> midi, bool again, const std::string& alias,
                 const std::string& path) {
  if (midi) {
    std::lock_guard<std::mutex> lock(loaderMutex_);
    midiWanted_ = true;
    loaderWakes_.notify_all();
  }
  std::lock_guard<std::mutex> lock(wishMutex_);
  if (!midi && !wanted_) return;
  wanted_ = std::move(midi);
  wantedAgain_ = again;
  wantedAlias_ = wanted_ ? alias : std::string();
  wantedPath_ = wanted_ ? path : std::string();
  ++wantedSerial_;
}

bool Mixer::MidiPlaying() {
  std::lock_guard<std::mutex> lock(wishMutex_);
  // A piece not yet taken up by the synthesizer counts as playing: it will.
  return wanted_ && (takenSerial_ != wantedSerial_ || soundingSerial_ == wantedSerial_);
}

std::string Mixer::MidiSounding() {
  std::lock_guard<std::mutex> lock(wishMutex_);
  return wanted_ && soundingSerial_ == wantedSerial_ ? wantedAlias_ : std::string();
}

double Mixer::MidiSoundingSeconds() {
  std::lock_guard<std::mutex> lock(wishMutex_);
  return rate_ > 0 && wanted_ && soundingSerial_ == wantedSerial_ ? static_cast<double>(soundingFrames_) / rate_ : 0;
}

void Mixer::SayUnplayable(const std::string& path, const std::string& why) {
  // Each file once a run, however often its scene comes back.
  if (!unplayable_.insert(path).second) return;
  std::fprintf(stderr, "vorlanis: %s: %s: its scene is silent\n", path.c_str(), why.c_str());
}

void Mixer::SayWhatTheSynthRefused() {
  std::vector<std::string> paths;
  {
    std::lock_guard<std::mutex> lock(wishMutex_);
    paths.swap(refusedByTheSynth_);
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
      const std::optional<std::string> opened = OpenPiece(path, file);
      if (!opened) return;
      if (!opened->empty()) {
        SayUnplayable(path, *opened);
        return;
      }
      // Only the file is read here; the synthesizer plays it.
      if (file.midi) {
        auto bytes = std::make_shared<std::string>();
        if (!ReadWhole(file.file, *bytes)) {
          SayUnplayable(path, "cannot be read whole");
          return;
        }
        Preload();
        Piece& p = open_[c.alias];
        p.again = PlaysAgain(*bytes);
        p.midi = std::move(bytes);
        p.path = path;
        return;
      }
      const std::optional<Mix_MusicType> kind = LibraryKind(path);
      if (!kind) {
        SayUnplayable(path, "not a Standard MIDI File");
        return;
      }
      if (!AudioOpen()) return;
      SDL_RWops* stream = SDL_RWFromFP(file.file, SDL_TRUE);
      if (!stream) return;
      file.file = nullptr;  // the stream closes it
      Mix_Music* m = Mix_LoadMUSType_RW(stream, *kind, 1);
      if (m) open_[c.alias].music = m;
      else SayUnplayable(path, "SDL2_mixer cannot play it");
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
  {
    std::lock_guard<std::mutex> lock(loaderMutex_);
    stopping_ = true;
    loaderWakes_.notify_all();
  }
  if (loader_.joinable()) loader_.join();
  {
    std::lock_guard<std::mutex> lock(loaderMutex_);
    stopping_ = midiWanted_ = false;
  }
  if (audio_ > 0) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Once this returns the audio callback no longer reaches the synthesizer.
    Mix_SetPostMix(nullptr, nullptr);
  }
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
  delete synth_.exchange(nullptr);
  wanted_.reset();
  wantedAlias_.clear();
  wantedPath_.clear();
  playingPath_.clear();
  wantedSerial_ = takenSerial_ = soundingSerial_ = 0;
  soundingFrames_ = 0;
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
