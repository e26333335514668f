#include "sound/render_thread.h"

#include <algorithm>
#include <chrono>

#include "outlet/outlet.h"
#include "sound/device_measures.h"
#include "sound/library_gate.h"
#include "sound/midi_synth.h"
#include "sound/piece_file.h"
#include "sound/sampled_piece.h"

namespace con::detail {

// What the thread and the game's thread share, grouped by the step that
// owns each part.
struct RenderShared {
  // Made on the game's thread; the thread takes them as it starts.
  std::shared_ptr<SynthSettings> settings;

  // The waiting's: bumped at each thing the thread may act on (room in the
  // ring, a wish, the stop); it sleeps on the count when it has nothing to do.
  struct Wake {
    std::atomic<bool> stop{false};
    std::atomic<int> nudges{0};
    void Nudge() {
      nudges.fetch_add(1, std::memory_order_release);
      nudges.notify_one();
    }
    bool Stopped() const { return stop.load(std::memory_order_acquire); }
    int Count() const { return nudges.load(std::memory_order_acquire); }
    // Asleep until a nudge after the count `seen`: the callback makes room,
    // the game wishes, or the close.
    void Sleep(int seen) const { nudges.wait(seen, std::memory_order_acquire); }
  } wake;

  // The ring, once the device is open; the callback reaches it through the
  // pointer, which is set once (under the follow's mutex, with the device's
  // rate).
  std::unique_ptr<RenderRing> ringHeld;
  std::atomic<RenderRing*> ring{nullptr};

  // The taking up's: what the game wants, each wish with a number, and the
  // device it is rendered for.
  struct Wishes {
    bool font = false;
    int rate = 0, channels = 0;
    std::string path, alias;
    uint64_t serial = 0;
  };
  // How far the thread has followed: the taking up sets where a piece
  // starts, the rendering how far it has gone.
  struct Progress {
    uint64_t taken = 0;           // the last wish the thread acted on
    uint64_t sounding = 0;        // the wish whose piece sounds, 0 when none
    int64_t soundingFrames = 0;   // rendered of it while it sounded
    uint64_t renderedFrames = 0;  // rendered since it was taken up
    int soundingRate = 0;
    // A wish not yet taken up is yet to sound.
    bool Sounds(const Wishes& w) const { return !w.path.empty() && sounding == w.serial; }
  };
  // One mutex for both: the game's questions compare a wish with how far
  // it was followed.
  struct Follow {
    std::mutex mutex;
    Wishes wishes;
    Progress progress;
  } follow;

  // What the thread found, for the game to say.
  struct Findings {
    std::mutex mutex;
    std::vector<RenderThread::Finding> list;
  } findings;
  void Find(const std::string& path, const std::string& what, bool refused = true) {
    std::lock_guard<std::mutex> lock(findings.mutex);
    findings.list.push_back({path, what, refused});
  }

  // The thread's end, for the close to wait on.
  struct End {
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
  } end;
};

RenderThread::RenderThread(bool loadFont) : shared_(std::make_shared<RenderShared>()) {
  shared_->settings = SynthSettings::Make();
  shared_->follow.wishes.font = loadFont;
  thread_ = std::thread(&RenderThread::Run, shared_);
}

RenderThread::~RenderThread() { Close(); }

void RenderThread::Close() {
  if (!thread_.joinable()) return;
  RenderShared& s = *shared_;
  s.wake.stop.store(true, std::memory_order_release);
  s.wake.Nudge();
  TheGate().Wake();
  CallHook(&RenderHooks::closing);
  bool ended = false;
  {
    std::unique_lock<std::mutex> lock(s.end.mutex);
    ended = s.end.ended.wait_for(lock, kEndBound, [&s] { return s.end.finished; });
  }
  if (ended) thread_.join();
  else thread_.detach();
}

void RenderThread::LoadFont() {
  {
    std::lock_guard<std::mutex> lock(shared_->follow.mutex);
    if (shared_->follow.wishes.font) return;
    shared_->follow.wishes.font = true;
  }
  shared_->wake.Nudge();
}

void RenderThread::DeviceOpen(int rate, int channels) {
  {
    std::lock_guard<std::mutex> lock(shared_->follow.mutex);
    if (shared_->ringHeld || channels < 1) return;
    shared_->follow.wishes.rate = rate;
    shared_->follow.wishes.channels = channels;
    shared_->ringHeld = std::make_unique<RenderRing>(channels);
    shared_->ring.store(shared_->ringHeld.get(), std::memory_order_release);
  }
  shared_->wake.Nudge();
}

void RenderThread::Want(const std::string& path, const std::string& alias) {
  {
    std::lock_guard<std::mutex> lock(shared_->follow.mutex);
    RenderShared::Wishes& w = shared_->follow.wishes;
    if (path.empty() && w.path.empty()) return;
    w.path = path;
    w.alias = path.empty() ? std::string() : alias;
    ++w.serial;
  }
  shared_->wake.Nudge();
}

bool RenderThread::Playing() {
  std::lock_guard<std::mutex> lock(shared_->follow.mutex);
  const RenderShared::Wishes& w = shared_->follow.wishes;
  const RenderShared::Progress& p = shared_->follow.progress;
  // A piece not yet taken up counts as playing: it will.
  return !w.path.empty() && (p.taken != w.serial || p.Sounds(w));
}

std::string RenderThread::Sounding() {
  std::lock_guard<std::mutex> lock(shared_->follow.mutex);
  const RenderShared::Wishes& w = shared_->follow.wishes;
  return shared_->follow.progress.Sounds(w) ? w.alias : std::string();
}

double RenderThread::SoundingSeconds() {
  std::lock_guard<std::mutex> lock(shared_->follow.mutex);
  const RenderShared::Progress& p = shared_->follow.progress;
  return p.soundingRate > 0 && p.Sounds(shared_->follow.wishes)
             ? static_cast<double>(p.soundingFrames) / p.soundingRate
             : 0;
}

uint64_t RenderThread::RenderedFrames() {
  std::lock_guard<std::mutex> lock(shared_->follow.mutex);
  const RenderShared::Progress& p = shared_->follow.progress;
  return p.taken == shared_->follow.wishes.serial ? p.renderedFrames : 0;
}

uint64_t RenderThread::HeardFrames() {
  {
    std::lock_guard<std::mutex> lock(shared_->follow.mutex);
    if (shared_->follow.progress.taken != shared_->follow.wishes.serial) return 0;
  }
  const RenderRing* ring = shared_->ring.load(std::memory_order_acquire);
  return ring ? ring->TakenSinceCut() : 0;
}

std::vector<RenderThread::Finding> RenderThread::TakeFindings() {
  std::lock_guard<std::mutex> lock(shared_->findings.mutex);
  return std::exchange(shared_->findings.list, {});
}

void RenderThread::MixInto(int16_t* out, uint64_t frames) {
  RenderRing* ring = shared_->ring.load(std::memory_order_acquire);
  if (ring && ring->MixInto(out, frames)) shared_->wake.Nudge();
}

namespace {

// The thread's own: the synthesizer, the piece, and the steps of its loop.
// A step that returns false met the close while waiting for the library:
// the thread ends.
class Renderer {
 public:
  explicit Renderer(RenderShared& s) : s_(s), settings_(std::move(s.settings)) {}
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // The synthesizer ends inside the library too, however the thread ends:
  // this wait is past any stop, the synthesizer being there to end.
  ~Renderer() {
    sampled_.reset();
    if (!synth_) return;
    const std::atomic<bool> never{false};
    InLibrary in(never);
    synth_.reset();
    settings_.reset();
  }

  // The sound font first, when MIDI music is to come: a close before its
  // load began needs none.
  bool FontFirst() {
    {
      std::lock_guard<std::mutex> lock(s_.follow.mutex);
      if (!s_.follow.wishes.font) return true;
    }
    return ReadFont(kMusicRate);
  }

  // What the game wants now: the sound font, the device, and a wish not
  // yet taken up (its number, 0 for none).
  struct Glance {
    bool font = false;
    int rate = 0, channels = 0;
    uint64_t change = 0;
  };
  Glance Look() {
    Glance g;
    std::lock_guard<std::mutex> lock(s_.follow.mutex);
    const RenderShared::Wishes& w = s_.follow.wishes;
    g.font = w.font;
    g.rate = w.rate;
    g.channels = w.channels;
    if (w.rate > 0 && s_.follow.progress.taken != w.serial) {
      g.change = w.serial;
      path_ = w.path;
    }
    return g;
  }

  bool FontToRead(const Glance& g) const { return g.font && !fontTried_; }
  bool ReadFontNow(const Glance& g) { return ReadFont(g.rate > 0 ? g.rate : kMusicRate); }

  // A device that would not take the music's rate has its own.
  bool FollowRate(int rate) {
    if (!synth_ || synthRate_ == rate) return true;
    InLibrary in(s_.wake.stop);
    if (!in) return false;
    LoadInside(rate);
    return true;
  }

  // Taking up the wish numbered `serial`: what sounded stops, the ring is
  // cut, and the piece is opened and set going.
  bool TakeUp(RenderRing& ring, uint64_t serial, int rate, int channels) {
    ring.Cut();
    fill_ = RenderRing::kAheadFrames;
    sampled_.reset();
    if (synth_) {
      InLibrary in(s_.wake.stop);
      if (!in) return false;
      synth_->Stop();
    }
    OpenedPiece piece;
    if (!path_.empty()) {
      OutletNewFile();
      piece = OpenPieceFile(path_, rate, channels);
    }
    if (piece.song && !fontTried_ && !ReadFont(rate)) return false;
    if (piece.song && synth_) {
      InLibrary in(s_.wake.stop);
      if (!in) return false;
      synth_->Play(piece.song, piece.song->playsAgain);
    }
    sampled_ = std::move(piece.sampled);
    if (!piece.why.empty()) s_.Find(path_, piece.why + ": its scene is silent");
    {
      std::lock_guard<std::mutex> lock(s_.follow.mutex);
      RenderShared::Progress& p = s_.follow.progress;
      p.taken = serial;
      p.sounding = (piece.song && synth_) || sampled_ ? serial : 0;
      p.soundingFrames = 0;
      p.renderedFrames = 0;
      p.soundingRate = rate;
    }
    CallHook(&RenderHooks::takenUp);
    return true;
  }

  // Something to render, and room for it: a piece sounds, the change's
  // fill is not done, or the synthesizer's echo is yet to die away.
  bool HasWork(const RenderRing& ring) const {
    return ring.Room() && (Sounding() || fill_ > 0 || (synth_ && !synth_->Silent()));
  }

  // One block into the ring.
  bool RenderBlock(RenderRing& ring, int channels) {
    block_.assign(RenderRing::kRenderFrames * channels, 0);
    if (synth_) {
      InLibrary in(s_.wake.stop);
      if (!in) return false;
      synth_->MixInto(block_.data(), static_cast<int>(RenderRing::kRenderFrames), channels);
    }
    if (sampled_) {
      sampled_->MixInto(block_.data(), static_cast<int>(RenderRing::kRenderFrames));
      if (std::string notice = sampled_->TakeNotice(); !notice.empty()) s_.Find(path_, notice, false);
      if (sampled_->Failed()) {
        s_.Find(path_, sampled_->Why() + ": its scene is silent");
        sampled_.reset();
      }
    }
    ring.Write(block_.data());
    fill_ -= std::min(fill_, RenderRing::kRenderFrames);
    const bool still = Sounding();
    std::lock_guard<std::mutex> lock(s_.follow.mutex);
    RenderShared::Progress& p = s_.follow.progress;
    p.renderedFrames += RenderRing::kRenderFrames;
    if (!still) p.sounding = 0;
    else if (p.sounding == p.taken) p.soundingFrames += static_cast<int64_t>(RenderRing::kRenderFrames);
    return true;
  }

 private:
  bool Sounding() const { return (synth_ && synth_->Playing()) || sampled_; }

  // Reads the sound font, at the device's rate once it is known: inside
  // the library.
  void LoadInside(int rate) {
    std::string why;
    synth_ = MidiSynth::Load(font_, rate, why, settings_);
    synthRate_ = rate;
    if (!synth_ && !why.empty()) s_.Find(font_, why + ": MIDI music is silent");
  }

  // The sound font's one reading, whatever asked for it first; false when
  // the close came before it began. Once begun it goes on to its end, as a
  // read of the disk does, the close waiting for it within its bound.
  bool ReadFont(int rate) {
    fontTried_ = true;
    {
      std::lock_guard<std::mutex> lock(s_.follow.mutex);
      s_.follow.wishes.font = true;
    }
    if (s_.wake.Stopped()) return false;
    InLibrary in(s_.wake.stop);
    if (!in) return false;
    CallHook(&RenderHooks::load);
    LoadInside(rate);
    return true;
  }

  RenderShared& s_;
  const std::string font_ = SoundFontPath();
  // Made on the game's thread; from here on the library's, and this
  // thread's alone.
  std::shared_ptr<SynthSettings> settings_;
  std::unique_ptr<MidiSynth> synth_;
  bool fontTried_ = false;
  int synthRate_ = 0;
  std::unique_ptr<SampledPiece> sampled_;
  std::string path_;   // of the piece taken up last
  uint64_t fill_ = 0;  // frames still to render after a change, sounding or not
  std::vector<int16_t> block_;
};

// The thread's end, said to the close however the thread ends, after the
// renderer's.
class Finished {
 public:
  explicit Finished(RenderShared& s) : s_(s) {}
  Finished(const Finished&) = delete;
  Finished& operator=(const Finished&) = delete;
  ~Finished() {
    {
      std::lock_guard<std::mutex> lock(s_.end.mutex);
      s_.end.finished = true;
      s_.end.ended.notify_all();
    }
    CallHook(&RenderHooks::ended);
  }

 private:
  RenderShared& s_;
};

}  // namespace

void RenderThread::Run(std::shared_ptr<RenderShared> shared) {
  UseOwnSignalStack();
  RenderShared& s = *shared;
  const Finished finished(s);
  Renderer r(s);
  if (!r.FontFirst()) return;
  for (;;) {
    // The count first, then the stop: a stop said between the two would
    // otherwise be slept through, its nudge already counted.
    const int nudged = s.wake.Count();
    if (s.wake.Stopped()) return;
    const Renderer::Glance g = r.Look();
    if (r.FontToRead(g)) {
      if (!r.ReadFontNow(g)) return;
      continue;
    }
    RenderRing* ring = s.ring.load(std::memory_order_acquire);
    if (!ring) {
      s.wake.Sleep(nudged);
      continue;
    }
    if (!r.FollowRate(g.rate)) return;
    if (g.change && !r.TakeUp(*ring, g.change, g.rate, g.channels)) return;
    if (!r.HasWork(*ring)) {
      s.wake.Sleep(nudged);
      continue;
    }
    if (!r.RenderBlock(*ring, g.channels)) return;
  }
}

}  // namespace con::detail
