#include "sound/render_thread.h"

#include <chrono>
#include <functional>

#include "sound/midi_synth.h"
#include "sound/music_render.h"
#include "console/outlet.h"
#include "sound/piece_file.h"
#include "sound/sampled_piece.h"
#include "sound/sound_testing.h"

namespace con::detail {
namespace {

// The tests' hooks (con::testing). Never destroyed: a thread left at a
// close may call them after the process's statics are gone.
struct Hooks {
  std::mutex mutex;
  std::function<void()> load, takenUp, libraryTaken, closing;
};

Hooks& TheHooks() {
  static Hooks* const hooks = new Hooks;
  return *hooks;
}

void CallHook(std::function<void()> Hooks::*hook) {
  std::function<void()> call;
  {
    std::lock_guard<std::mutex> lock(TheHooks().mutex);
    call = TheHooks().*hook;
  }
  if (call) call();
}

// FluidSynth is entered by one render thread at a time: one left at a close
// may still be inside it (reading the sound font from a drive that answers
// late), and the library keeps state of its own beside each synthesizer's.
// Taken for each stay in the library (a load, a block, a change of piece,
// the synthesizer's end), waited for on the render thread, never on the
// game's, and let go of at the waiter's own close. Never destroyed, as the
// hooks.
class LibraryGate {
 public:
  // False when `stop` came while the library was taken.
  bool Enter(const std::atomic<bool>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (taken_ && !stop.load(std::memory_order_acquire)) {
      lock.unlock();
      CallHook(&Hooks::libraryTaken);
      lock.lock();
    }
    free_.wait(lock, [&] { return !taken_ || stop.load(std::memory_order_acquire); });
    if (taken_) return false;
    taken_ = true;
    return true;
  }
  void Leave() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      taken_ = false;
    }
    free_.notify_all();
  }
  // A stop was said: a thread waiting for the library looks at it.
  void Wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    free_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable free_;
  bool taken_ = false;
};

LibraryGate& TheGate() {
  static LibraryGate* const gate = new LibraryGate;
  return *gate;
}

// Inside the library for as long as it lives, once entered.
class InLibrary {
 public:
  explicit InLibrary(const std::atomic<bool>& stop) : in_(TheGate().Enter(stop)) {}
  InLibrary(const InLibrary&) = delete;
  InLibrary& operator=(const InLibrary&) = delete;
  ~InLibrary() {
    if (in_) TheGate().Leave();
  }
  explicit operator bool() const { return in_; }

 private:
  bool in_;
};

}  // namespace

struct RenderThread::Shared {
  // Made on the game's thread; the thread takes them as it starts.
  std::shared_ptr<SynthSettings> settings;

  // The thread's end.
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  std::atomic<bool> stop{false};
  // Bumped at each thing the thread may act on (room in the ring, a wish,
  // the stop); it sleeps on it when it has nothing to do.
  std::atomic<int> nudges{0};
  void Nudge() {
    nudges.fetch_add(1, std::memory_order_release);
    nudges.notify_one();
  }

  // The ring, once the device is open; the callback reaches it through the
  // pointer, which is set once.
  std::unique_ptr<RenderRing> ringHeld;
  std::atomic<RenderRing*> ring{nullptr};

  // What the game wants, and how far the thread has followed: each wish
  // has a number. Under the mutex.
  bool fontWanted = false;
  int rate = 0, channels = 0;
  std::string wantedPath, wantedAlias;
  uint64_t wantedSerial = 0;
  uint64_t takenSerial = 0;     // the last wish the thread acted on
  uint64_t soundingSerial = 0;  // the wish whose piece sounds, 0 when none
  int64_t soundingFrames = 0;   // rendered of it while it sounded
  uint64_t renderedFrames = 0;  // rendered since it was taken up
  int soundingRate = 0;
  std::vector<Finding> findings;

  void Find(const std::string& path, const std::string& what, bool refused = true) {
    std::lock_guard<std::mutex> lock(mutex);
    findings.push_back({path, what, refused});
  }
};

RenderThread::RenderThread(bool loadFont) : shared_(std::make_shared<Shared>()) {
  shared_->settings = SynthSettings::Make();
  shared_->fontWanted = loadFont;
  thread_ = std::thread(&RenderThread::Run, shared_);
}

RenderThread::~RenderThread() { Close(); }

void RenderThread::Close() {
  if (!thread_.joinable()) return;
  Shared& s = *shared_;
  s.stop.store(true, std::memory_order_release);
  s.Nudge();
  TheGate().Wake();
  CallHook(&Hooks::closing);
  bool ended = false;
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    ended = s.ended.wait_for(lock, kEndBound, [&s] { return s.finished; });
  }
  if (ended) thread_.join();
  else thread_.detach();
}

void RenderThread::LoadFont() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->fontWanted) return;
    shared_->fontWanted = true;
  }
  shared_->Nudge();
}

void RenderThread::DeviceOpen(int rate, int channels) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->ringHeld || channels < 1) return;
    shared_->rate = rate;
    shared_->channels = channels;
    shared_->ringHeld = std::make_unique<RenderRing>(channels);
    shared_->ring.store(shared_->ringHeld.get(), std::memory_order_release);
  }
  shared_->Nudge();
}

void RenderThread::Want(const std::string& path, const std::string& alias) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (path.empty() && shared_->wantedPath.empty()) return;
    shared_->wantedPath = path;
    shared_->wantedAlias = path.empty() ? std::string() : alias;
    ++shared_->wantedSerial;
  }
  shared_->Nudge();
}

bool RenderThread::Playing() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  const Shared& s = *shared_;
  // A piece not yet taken up counts as playing: it will.
  return !s.wantedPath.empty() && (s.takenSerial != s.wantedSerial || s.soundingSerial == s.wantedSerial);
}

std::string RenderThread::Sounding() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  const Shared& s = *shared_;
  return !s.wantedPath.empty() && s.soundingSerial == s.wantedSerial ? s.wantedAlias : std::string();
}

double RenderThread::SoundingSeconds() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  const Shared& s = *shared_;
  return s.soundingRate > 0 && !s.wantedPath.empty() && s.soundingSerial == s.wantedSerial
             ? static_cast<double>(s.soundingFrames) / s.soundingRate
             : 0;
}

uint64_t RenderThread::RenderedFrames() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->takenSerial == shared_->wantedSerial ? shared_->renderedFrames : 0;
}

uint64_t RenderThread::HeardFrames() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->takenSerial != shared_->wantedSerial) return 0;
  }
  const RenderRing* ring = shared_->ring.load(std::memory_order_acquire);
  return ring ? ring->TakenSinceCut() : 0;
}

std::vector<RenderThread::Finding> RenderThread::TakeFindings() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return std::exchange(shared_->findings, {});
}

void RenderThread::MixInto(int16_t* out, uint64_t frames) {
  RenderRing* ring = shared_->ring.load(std::memory_order_acquire);
  if (ring && ring->MixInto(out, frames)) shared_->Nudge();
}

void RenderThread::Run(std::shared_ptr<Shared> shared) {
  Shared& s = *shared;
  struct Finish {
    Shared& s;
    ~Finish() {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.finished = true;
      s.ended.notify_all();
    }
  } finish{s};

  const std::string font = SoundFontPath();
  // Made on the game's thread; from here on the library's, and this
  // thread's alone.
  std::shared_ptr<SynthSettings> settings = std::move(s.settings);
  std::unique_ptr<MidiSynth> synth;
  // The synthesizer ends inside the library too, however the thread ends:
  // this wait is past any stop, the synthesizer being there to end.
  struct EndSynth {
    std::unique_ptr<MidiSynth>& synth;
    std::shared_ptr<SynthSettings>& settings;
    ~EndSynth() {
      if (!synth) return;
      const std::atomic<bool> never{false};
      InLibrary in(never);
      synth.reset();
      settings.reset();
    }
  } endSynth{synth, settings};
  bool fontTried = false;
  int synthRate = 0;
  // Reads the sound font, at the device's rate once it is known: inside
  // the library.
  auto loadInside = [&](int rate) {
    std::string why;
    synth = MidiSynth::Load(font, rate, why, settings);
    synthRate = rate;
    if (!synth && !why.empty()) s.Find(font, why + ": MIDI music is silent");
  };
  // The sound font's one reading, whatever asked for it first; false when
  // the close came before it began. Once begun it goes on to its end, as a
  // read of the disk does, the close waiting for it within its bound.
  auto readFont = [&](int rate) {
    fontTried = true;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      s.fontWanted = true;
    }
    if (s.stop.load(std::memory_order_acquire)) return false;
    InLibrary in(s.stop);
    if (!in) return false;
    CallHook(&Hooks::load);
    loadInside(rate);
    return true;
  };

  // The sound font first, when MIDI music is to come: a close before its
  // load began needs none.
  {
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.fontWanted) {
      lock.unlock();
      if (!readFont(kMusicRate)) return;
    }
  }

  std::unique_ptr<SampledPiece> sampled;
  std::string path;  // of the piece taken up last
  uint64_t fill = 0;  // frames still to render after a change, sounding or not
  std::vector<int16_t> block;
  for (;;) {
    // The count first, then the stop: a stop said between the two would
    // otherwise be slept through, its nudge already counted.
    const int nudged = s.nudges.load(std::memory_order_acquire);
    if (s.stop.load(std::memory_order_acquire)) return;
    bool wantFont = false, change = false;
    int rate = 0, channels = 0;
    uint64_t serial = 0;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      wantFont = s.fontWanted;
      rate = s.rate;
      channels = s.channels;
      if (rate > 0 && s.takenSerial != s.wantedSerial) {
        change = true;
        serial = s.wantedSerial;
        path = s.wantedPath;
      }
    }
    if (wantFont && !fontTried) {
      if (!readFont(rate > 0 ? rate : kMusicRate)) return;
      continue;
    }
    RenderRing* ring = s.ring.load(std::memory_order_acquire);
    if (!ring) {
      s.nudges.wait(nudged, std::memory_order_acquire);
      continue;
    }
    // A device that would not take the music's rate has its own.
    if (synth && synthRate != rate) {
      InLibrary in(s.stop);
      if (!in) return;
      loadInside(rate);
    }
    if (change) {
      ring->Cut();
      fill = RenderRing::kAheadFrames;
      sampled.reset();
      if (synth) {
        InLibrary in(s.stop);
        if (!in) return;
        synth->Stop();
      }
      OpenedPiece piece;
      if (!path.empty()) {
        OutletNewFile();
        piece = OpenPieceFile(path, rate, channels);
      }
      if (piece.song && !fontTried && !readFont(rate)) return;
      if (piece.song && synth) {
        InLibrary in(s.stop);
        if (!in) return;
        synth->Play(piece.song, piece.song->playsAgain);
      }
      sampled = std::move(piece.sampled);
      if (!piece.why.empty()) s.Find(path, piece.why + ": its scene is silent");
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.takenSerial = serial;
        s.soundingSerial = (piece.song && synth) || sampled ? serial : 0;
        s.soundingFrames = 0;
        s.renderedFrames = 0;
        s.soundingRate = rate;
      }
      CallHook(&Hooks::takenUp);
    }
    const bool sounding = (synth && synth->Playing()) || sampled;
    // Nothing to render: asleep until the callback makes room, the game
    // wishes, or the close.
    if (!ring->Room() || (!sounding && fill == 0 && (!synth || synth->Silent()))) {
      s.nudges.wait(nudged, std::memory_order_acquire);
      continue;
    }
    block.assign(RenderRing::kRenderFrames * channels, 0);
    if (synth) {
      InLibrary in(s.stop);
      if (!in) return;
      synth->MixInto(block.data(), static_cast<int>(RenderRing::kRenderFrames), channels);
    }
    if (sampled) {
      sampled->MixInto(block.data(), static_cast<int>(RenderRing::kRenderFrames));
      if (std::string notice = sampled->TakeNotice(); !notice.empty()) s.Find(path, notice, false);
      if (sampled->Failed()) {
        s.Find(path, sampled->Why() + ": its scene is silent");
        sampled.reset();
      }
    }
    ring->Write(block.data());
    fill -= std::min(fill, RenderRing::kRenderFrames);
    const bool still = (synth && synth->Playing()) || sampled;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.renderedFrames += RenderRing::kRenderFrames;
    if (!still) s.soundingSerial = 0;
    else if (s.soundingSerial == s.takenSerial) s.soundingFrames += static_cast<int64_t>(RenderRing::kRenderFrames);
  }
}

}  // namespace con::detail

namespace con::testing {

void SetSoundFontLoadHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().load = std::move(hook);
}

void SetMusicTakenUpHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().takenUp = std::move(hook);
}

void SetSynthLibraryTakenHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().libraryTaken = std::move(hook);
}

void SetRenderThreadClosingHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(detail::TheHooks().mutex);
  detail::TheHooks().closing = std::move(hook);
}

}  // namespace con::testing
