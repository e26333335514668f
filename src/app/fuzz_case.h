#pragma once
// One case of the fuzz tool (app/fuzz.cpp) as the window meets its file, in
// a worker process, and what the worker sees of it: whether the mixer's
// render thread took its piece up, and what the case cost the processor.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/fuzz_stream.h"

namespace con::detail {
class Mixer;
}

namespace fuzz {

// The bounds a case is held to in its worker; a hang and a crash are the
// watch's, outside it.
// - The render thread takes the piece up and renders its first blocks (four
//   of its 1,024 frames) within two seconds of the PLAY, whatever the piece:
//   one the game refuses is silence, rendered all the same.
inline constexpr uint64_t kFirstFrames = 4096;
inline constexpr std::chrono::milliseconds kRenderBound{2000};
// - The whole process (every thread of it) spends at most this much of the
//   processor on a case: 45 times the dearest shipped piece, twice the
//   dearest damaged case of the sanitizer build (CONTRIBUTING.md has the
//   figures). A case that looks dear plays on until it spends it or the
//   render's bound passes, so that a thread that spins reaches it.
inline constexpr double kCpuBoundSeconds = 0.5;
// - However busy the machine, a piece costs the process at most this much
//   of the processor for each second of music the render thread has made of
//   it by its close (its open, its check and the beep included): a core's
//   second, more than a render thread can spend and keep up with its music.
//   One that spins through a case spends that or more, while the game's own
//   bounds (the synthesizer with every voice sounding as the sequencer sends
//   its most, `BM_SynthesizerAtItsBounds`) cost from a third to two thirds
//   of it, on a machine idle or busy (CONTRIBUTING.md has the figures).
//   Processor time, not the
//   clock's: a machine busy with other work gives a case less of a core, and
//   its music is paced by the sound device as ever. Judged with the time
//   bounds or without. A case over it at its close plays on until a second
//   of music is made (or it falls under it), so that a moment the process
//   spends elsewhere is not taken for a thread that spins. With the time
//   bounds, only a second of music is judged so: a case that makes less
//   within the 2 s (a device starved on a machine far over its cores) is
//   held to the processor's bound alone, which a thread that spins passes.
inline constexpr double kCpuPerMusicSecond = 1;
inline constexpr double kJudgedMusicSeconds = 1;
// - A fresh mixer (the worker's first, and one after each shutdown) plays
//   a shipped piece first, outside any case, within this bound, so that the
//   sound font's load is no case's.
inline constexpr std::chrono::seconds kWarmUpBound{10};
// Without the time bounds (the test command's run, on a machine as busy as
// it may be), a case is judged by what happens and by its cost for the
// music it made: a crash, a hang, a piece still not rendered after this
// long, far above what any takes, or a render thread that spins; its cost
// by the clock is not judged.
inline constexpr std::chrono::seconds kUntimedBound{20};
// Seconds of music in `frames` frames of the sound device.
double MusicSeconds(uint64_t frames);
// The bounds a piece is rendered within, with the time bounds or without.
inline std::chrono::milliseconds RenderBound(bool timed) { return timed ? kRenderBound : kUntimedBound; }
inline std::chrono::milliseconds WarmUpBound(bool timed) { return timed ? kWarmUpBound : kUntimedBound; }

enum class Outcome {
  Passed,
  NotRendered,  // the render thread did not render the piece's first blocks in time
  OverCpu,      // the case cost more of the processor than its bound
  Spinning,     // it cost more of the processor for its music than kCpuPerMusicSecond
  NoMixer,      // a shipped piece was not rendered: no case can be judged here
};

struct Verdict {
  Outcome outcome = Outcome::Passed;
  uint64_t frames = 0;  // rendered of the piece when it was closed
  double cpu = 0;       // seconds of the processor the case cost, every thread
};

// The cases of one worker, one after another, through one mixer that serves
// many pieces, as in a run, and is shut down now and then, as at the
// game's close.
class CaseRunner {
 public:
  // `warmUp` is a shipped piece, played where `dir` is; `timed`, whether
  // the time bounds above judge the cases. Tests' seam: `extraCpu`, that
  // each case spends that many seconds more of the processor at its start,
  // as a machine busy beside it may bill it; `late`, that each finds so many
  // seconds of its clock gone at its start, as a machine busy beside it may
  // keep its render thread waiting.
  CaseRunner(Bytes warmUp, std::filesystem::path dir, bool timed, double extraCpu = 0, double late = 0);
  ~CaseRunner();
  CaseRunner(const CaseRunner&) = delete;
  CaseRunner& operator=(const CaseRunner&) = delete;

  // A picture is loaded and drawn; a piece goes through the game's own
  // checks on its bytes, then is opened, played (and a beep) until its
  // first blocks are rendered and the device has made two passes, and
  // closed.
  Verdict Run(Kind kind, const std::filesystem::path& file);
  // The mixer shut down, at the worker's end.
  void Finish();

 private:
  bool WarmUp();

  Bytes warmUp_;
  std::filesystem::path dir_;
  bool timed_;
  double extraCpu_;
  double late_;
  std::unique_ptr<con::detail::Mixer> mixer_;
  int pieces_ = 0;
};

}  // namespace fuzz
