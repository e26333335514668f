#include "app/fuzz_case.h"

#include <sys/resource.h>

#include <fstream>
#include <thread>

#include "console/console.h"
#include "console/errors.h"
#include "console/mixer.h"
#include "console/music_render.h"
#include "music/music_files.h"
#include "music/song.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The processor time of the whole process so far, every thread's, those
// ended included.
double ProcessCpuSeconds() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// ---- How far the render thread has gone with the piece played last --------
//
// The mixer is to count it itself (Mixer::RenderedFrames: the frames its
// render thread has rendered since it took up the PLAY, silence included),
// and RenderedFrames below reads that once it is there; until then the
// count is made here from what the mixer says today. The shim (PlayMark's
// synthPlays and passes, ShimRenderedFrames, SynthPlays's look at the
// length) and this note go once the mixer has the count.

// What the count is made from: the piece's kind as the game sees it, and
// the device's passes at the PLAY.
struct PlayMark {
  bool synthPlays = false;  // a MIDI piece the synthesizer sounds long enough to be seen
  int64_t passes = 0;
  uint64_t most = 0;  // the most counted so far
};

// The frames of one pass of the device, as the mixer opens it.
constexpr uint64_t kShimPassFrames = 2048;

// The seconds of the sounding MIDI piece, which its render thread counts,
// for a piece the synthesizer sounds; otherwise the passes of the device
// since the PLAY, in which a sampled piece is decoded and which go on for
// a piece the game refused. (A template, so that it is compiled only while
// it is used.)
template <class M>
uint64_t ShimRenderedFrames(M& mixer, PlayMark& mark) {
  const uint64_t now =
      mark.synthPlays ? static_cast<uint64_t>(mixer.MidiSoundingSeconds() * con::kMusicRate)
                      : static_cast<uint64_t>(std::max<int64_t>(0, mixer.Passes() - mark.passes)) * kShimPassFrames;
  mark.most = std::max(mark.most, now);
  return mark.most;
}

template <class M>
uint64_t RenderedFrames(M& mixer, PlayMark& mark) {
  if constexpr (requires { mixer.RenderedFrames(); }) return mixer.RenderedFrames();
  else return ShimRenderedFrames(mixer, mark);
}

// The game's check of a MIDI piece, and whether the synthesizer will sound
// it for longer than its first blocks: one the check lets through and that
// lasts.
bool SynthPlays(const Bytes& bytes) {
  const music::MidiPiece piece = music::CheckMidi(bytes);
  if (piece.smf.empty()) return false;
  try {
    return music::LengthSeconds(music::ReadSmf(piece.smf)) * con::kMusicRate > 2 * kFirstFrames;
  } catch (const music::SmfError&) {
    return false;
  }
}

struct Played {
  uint64_t frames = 0;  // rendered by the end
  double cpu = 0;       // spent since `cpuFrom`
};

// Plays the piece of `file` (a beep with it) until its first frames are
// rendered and the device has made two passes, or the bound. A case
// (`judged`) that has spent more of the processor by then than a tenth of
// its bound (most of a core over those passes) plays on, up to the bound,
// until it has spent its bound: a thread that spins runs up its cost, one
// dear stretch of work (a large file read) does not.
Played Play(con::detail::Mixer& mixer, const fs::path& file, bool synthPlays, std::chrono::milliseconds bound,
            bool judged, double cpuFrom) {
  mixer.Command("OPEN " + file.string() + " ALIAS a");
  PlayMark mark{synthPlays, mixer.Passes(), 0};
  mixer.Command("PLAY a");
  mixer.Beep();
  const auto began = Clock::now();
  Played p;
  for (;;) {
    p.frames = RenderedFrames(mixer, mark);
    p.cpu = ProcessCpuSeconds() - cpuFrom;
    const bool passed = mixer.Passes() >= mark.passes + 2 || Clock::now() - began > std::chrono::seconds(1);
    const bool cheap = !judged || p.cpu <= kCpuBoundSeconds / 10 || p.cpu > kCpuBoundSeconds;
    if ((p.frames >= kFirstFrames && passed && cheap) || Clock::now() - began > bound) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  mixer.Command("CLOSE a");
  mixer.SayWhatTheSynthRefused();
  p.cpu = ProcessCpuSeconds() - cpuFrom;
  return p;
}

}  // namespace

CaseRunner::CaseRunner(Bytes warmUp, fs::path dir) : warmUp_(std::move(warmUp)), dir_(std::move(dir)) {}

CaseRunner::~CaseRunner() = default;

bool CaseRunner::WarmUp() {
  mixer_ = std::make_unique<con::detail::Mixer>();
  const fs::path file = dir_ / "shipped.MID";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << warmUp_;
  return Play(*mixer_, file, SynthPlays(warmUp_), kWarmUpBound, false, 0).frames >= kFirstFrames;
}

Verdict CaseRunner::Run(Kind kind, const fs::path& file) {
  Verdict v;
  if (kind == Kind::Bmp) {
    const double cpu = ProcessCpuSeconds();
    try {
      con::LoadPicture(file.string());
      con::DrawPicture(0, 0, 95, 95);
    } catch (const con::RuntimeError&) {
    }
    con::FreePicture();
    v.cpu = ProcessCpuSeconds() - cpu;
    if (v.cpu > kCpuBoundSeconds) v.outcome = Outcome::OverCpu;
    return v;
  }
  if (!mixer_ && !WarmUp()) {
    v.outcome = Outcome::NoMixer;
    return v;
  }
  const Bytes bytes = ReadFile(file);
  const double cpu = ProcessCpuSeconds();
  // The game's own checks first, on the bytes alone, then the road itself:
  // the case's cost is theirs and the mixer's.
  bool synthPlays = false;
  if (kind == Kind::Midi) {
    synthPlays = SynthPlays(bytes);
  } else {
    music::CheckSampledMusic(
        [&](uint64_t at, size_t n) { return at < bytes.size() ? bytes.substr(static_cast<size_t>(at), n) : Bytes(); },
        bytes.size());
  }
  const Played p = Play(*mixer_, file, synthPlays, kRenderBound, true, cpu);
  v.frames = p.frames;
  v.cpu = p.cpu;
  if (v.frames < kFirstFrames) v.outcome = Outcome::NotRendered;
  else if (v.cpu > kCpuBoundSeconds) v.outcome = Outcome::OverCpu;
  if (++pieces_ % 64 == 0) Finish();
  return v;
}

void CaseRunner::Finish() {
  if (!mixer_) return;
  mixer_->Shutdown();
  mixer_.reset();
}

}  // namespace fuzz
