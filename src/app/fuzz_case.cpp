#include "app/fuzz_case.h"

#include <sys/resource.h>

#include <fstream>
#include <thread>

#include "console/console.h"
#include "frontend/sdl_screen.h"
#include "runtime/errors.h"
#include "sound/mixer.h"
#include "sound/music_render.h"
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

// Spends `seconds` of the processor here, on this thread.
void Spend(double seconds) {
  const double from = ProcessCpuSeconds();
  while (ProcessCpuSeconds() - from < seconds) {
  }
}

}  // namespace

double MusicSeconds(uint64_t frames) { return static_cast<double>(frames) / con::kMusicRate; }

namespace {

struct Played {
  uint64_t frames = 0;  // rendered by the end
  double cpu = 0;       // spent since `cpuFrom`
  // Spent by the end of the play, before the close: what a render thread
  // that spins is judged by. The close's own cost is no spinning, and on a
  // machine far over its cores it can lift a piece that played at the
  // bound's edge over it.
  double playingCpu = 0;
};

// Plays the piece of `file` (a beep with it) until its first frames are
// rendered and the device has made two passes, or the bound. A case
// (`judged`, with the time bounds) that has spent more of the processor by
// then than a tenth of its bound (most of a core over those passes) plays
// on, up to the bound, until it has spent its bound: a thread that spins
// runs up its cost, one dear stretch of work (a large file read) does not.
// Alike, a case (`forMusic`) that has spent more than kCpuPerMusicSecond
// for the music made so far plays on, up to the bound, until a second of
// music is made or its cost falls under it: a thread that spins keeps its
// cost, one dear moment of the process is spread over the second.
Played Play(con::detail::Mixer& mixer, const fs::path& file, std::chrono::milliseconds bound, bool judged,
            bool forMusic, double cpuFrom, double late = 0) {
  mixer.Command("OPEN " + file.string() + " ALIAS a");
  const int64_t passes = mixer.Passes();
  mixer.Command("PLAY a");
  mixer.Beep();
  const auto began = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(late));
  Played p;
  for (;;) {
    p.frames = mixer.RenderedFrames();
    p.cpu = ProcessCpuSeconds() - cpuFrom;
    const bool passed = mixer.Passes() >= passes + 2 || Clock::now() - began > std::chrono::seconds(1);
    const bool cheap = !judged || p.cpu <= kCpuBoundSeconds / 10 || p.cpu > kCpuBoundSeconds;
    const bool cheapForMusic = !forMusic || p.cpu <= kCpuPerMusicSecond * MusicSeconds(p.frames) ||
                               MusicSeconds(p.frames) >= kJudgedMusicSeconds;
    if ((p.frames >= kFirstFrames && passed && cheap && cheapForMusic) || Clock::now() - began > bound) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  p.playingCpu = p.cpu;
  mixer.Command("CLOSE a");
  mixer.SayFindings();
  p.cpu = ProcessCpuSeconds() - cpuFrom;
  return p;
}

}  // namespace

CaseRunner::CaseRunner(Bytes warmUp, fs::path dir, bool timed, double extraCpu, double late)
    : warmUp_(std::move(warmUp)), dir_(std::move(dir)), timed_(timed), extraCpu_(extraCpu), late_(late) {}

CaseRunner::~CaseRunner() = default;

bool CaseRunner::WarmUp() {
  mixer_ = std::make_unique<con::detail::Mixer>();
  const fs::path file = dir_ / "shipped.MID";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << warmUp_;
  return Play(*mixer_, file, WarmUpBound(timed_), false, false, 0).frames >= kFirstFrames;
}

Verdict CaseRunner::Run(Kind kind, const fs::path& file) {
  Verdict v;
  if (kind == Kind::Bmp) {
    con::UseSdlScreen();
    const double cpu = ProcessCpuSeconds();
    Spend(extraCpu_);
    try {
      con::LoadPicture(file.string());
      con::DrawPicture(0, 0, 95, 95);
    } catch (const con::RuntimeError&) {
    }
    con::FreePicture();
    v.cpu = ProcessCpuSeconds() - cpu;
    if (timed_ && v.cpu > kCpuBoundSeconds) v.outcome = Outcome::OverCpu;
    return v;
  }
  if (!mixer_ && !WarmUp()) {
    v.outcome = Outcome::NoMixer;
    return v;
  }
  // The road the window's music takes, the game's own checks on the render
  // thread included: the case's cost is all of it.
  const double cpu = ProcessCpuSeconds();
  Spend(extraCpu_);
  const Played p = Play(*mixer_, file, RenderBound(timed_), timed_, true, cpu, late_);
  v.frames = p.frames;
  v.cpu = p.cpu;
  if (v.frames < kFirstFrames) v.outcome = Outcome::NotRendered;
  else if (timed_ && v.cpu > kCpuBoundSeconds) v.outcome = Outcome::OverCpu;
  else if (p.playingCpu > kCpuPerMusicSecond * MusicSeconds(v.frames) &&
           (!timed_ || MusicSeconds(v.frames) >= kJudgedMusicSeconds)) {
    v.outcome = Outcome::Spinning;
    v.cpu = p.playingCpu;
  }
  if (++pieces_ % 64 == 0) Finish();
  return v;
}

void CaseRunner::Finish() {
  if (!mixer_) return;
  mixer_->Shutdown();
  mixer_.reset();
}

}  // namespace fuzz
