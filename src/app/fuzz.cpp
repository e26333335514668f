// Damaged music and pictures through the game's own readers and the real
// libraries, as a player's own files would reach them: a fixed stream of
// cases made from the shipped pieces and pictures (and a small WAVE, AIFF
// and MP3 made here), each case read where the window reads it. A case is a
// finding when its worker process ends or hangs on it, when the mixer's
// render thread does not render its piece's first blocks within a bound, or
// when it costs the process more of the processor than a bound, in all or
// for each second of the music it made (a thread that spins), both in the
// run and each time it is played again alone. Each finding is named with
// its failure and its number, its file is kept, and its line ends with the
// command that runs it again.
//
//   vorlanis-fuzz [--seed S] [--first K] [--cases N] [--jobs J] [--kinds midi,wave,mp3,bmp]
//                 [--game DIR] [--work DIR] [--bound SECONDS] [--time-bounds on|off]
//                 [--decoder-check on|off] [--first-play-cpu SECONDS]
//                 [--first-play-late SECONDS]
//
// Case K of seed S is always the same file, of the same kind, whatever the
// other arguments: its kind is drawn from S and K alone, and `--kinds` only
// skips the cases of the kinds it leaves out. `--first K --cases 1` makes
// and runs it again. The damage is in fuzz_damage.cpp and fuzz_sampled.cpp,
// the stream in fuzz_stream.cpp, a case's run in a worker in fuzz_case.cpp;
// here the workers and the watch over them.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/fuzz_case.h"
#include "app/fuzz_stream.h"
#include "sound/midi_synth.h"
#include "sound/sampled_piece.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using fuzz::Kind;

struct Options {
  uint64_t seed = 1;
  int64_t first = 0;
  int64_t cases = 1000;
  int jobs = 1;
  bool kinds[fuzz::kKinds] = {true, true, true, true};
  fs::path game;
  fs::path work;
  double bound = 30;
  bool timed = true;  // the time bounds of a case (fuzz_case.h) judge it
  // What the sampled decoders report is held to the game's check, as in
  // the game; off only to prove that the run finds what that keeps out.
  bool decoderCheck = true;
  // Tests' seam: each case's first play, in the run, spends this
  // many seconds more of the processor, as a machine busy beside it may
  // bill it; its plays alone do not.
  double firstPlayCpu = 0;
  // Tests' seam: each case's first play, in the run, finds this
  // many seconds of its clock gone at its start, as a machine busy beside
  // it may keep its render thread waiting; its plays alone do not.
  double firstPlayLate = 0;
  // The command that runs one case again: the program and the arguments
  // that bear on a case's verdict.
  std::string replay;
};

// What a worker tells the watch, a report at a time (each far below what a
// pipe writes at once).
struct Report {
  enum Event : int32_t { Started, Done, Failed };
  Event event = Started;
  fuzz::Outcome outcome = fuzz::Outcome::Passed;
  int64_t number = 0;
  uint64_t frames = 0;
  double cpu = 0;
};

// ---- A worker: its cases one after another --------------------------------

void Tell(int report, const Report& r) {
  if (::write(report, &r, sizeof r) != sizeof r) ::_exit(4);
}

// Takes every J-th case from `from`, those of the kinds asked for. A case
// that fails in the worker's own sight is told, and the worker ends there,
// leaving its threads as they are: the watch starts another at the next
// case. Ends with _exit, as the libraries' threads may still run.
[[noreturn]] void Worker(const Options& o, const fuzz::Seeds& seeds, int64_t from, const fs::path& dir, int report) {
  fuzz::CaseRunner runner(seeds.midi.front(), dir, o.timed, o.firstPlayCpu, o.firstPlayLate);
  const int64_t end = o.first + o.cases;
  for (int64_t n = from; n < end; n += o.jobs) {
    if (!o.kinds[static_cast<int>(fuzz::CaseKind(o.seed, n))]) continue;
    Tell(report, {Report::Started, fuzz::Outcome::Passed, n, 0, 0});
    Kind kind;
    const fuzz::Bytes bytes = fuzz::MakeCase(seeds, o.seed, n, kind);
    const fs::path file = fuzz::CaseFile(dir, kind, n);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const fuzz::Verdict v = runner.Run(kind, file);
    if (v.outcome != fuzz::Outcome::Passed) {
      Tell(report, {Report::Failed, v.outcome, n, v.frames, v.cpu});
      ::_exit(3);
    }
    Tell(report, {Report::Done, fuzz::Outcome::Passed, n, v.frames, v.cpu});
    fs::remove(file);
  }
  runner.Finish();
  ::_exit(0);
}

// ---- The watch over the workers -------------------------------------------

struct Slot {
  pid_t pid = -1;
  int alone = 0;  // which play alone of its case the worker is, 0 for a worker of the run
  int report = -1;
  int64_t next = 0;     // the case it starts with when it starts again
  int64_t current = -1;  // the case under way, -1 between cases
  Clock::time_point since;
  fs::path dir;
  fs::path log;
};

bool Start(Slot& s, const Options& o, const fuzz::Seeds& seeds) {
  if (s.next >= o.first + o.cases) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::FILE* log = std::freopen(s.log.c_str(), "w", stderr);
    if (!log) ::_exit(4);
    // Unbuffered, as a standard error is: what the libraries said before a
    // crash, or before the worker ended on a failure, is in the log.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    Worker(o, seeds, s.next, s.dir, fds[1]);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return false;
  }
  s.pid = pid;
  s.report = fds[0];
  s.current = -1;
  s.since = Clock::now();
  return true;
}

struct Tally {
  int64_t cases[fuzz::kKinds] = {};
  std::vector<std::string> findings;
  // The piece that cost the most of the processor for its music, against
  // kCpuPerMusicSecond: its cost a second of music and its case.
  double dearest = 0;
  int64_t dearestCase = -1;
  // The cases over a time bound in the run, to be played alone,
  // and those of them that played clean alone.
  std::vector<int64_t> doubted, clean;
};

// A case the worker judged by a time alone (over the processor's bound, a
// thread that spins, or a piece not rendered within the clock's bound) is no
// finding yet: a machine busy with other work, the run's other workers among
// it, bills a dear but bounded piece more of the processor than it costs
// alone, and may keep a render thread from the processor past the bound. Once the run is over it is played
// again alone, in a fresh worker, up to this many times: clean once, it
// was the machine's, and the run's last line names it; over each time, it
// is a finding, as a thread that spins is.
constexpr int kPlaysAlone = 3;

bool ByTime(fuzz::Outcome outcome) {
  return outcome == fuzz::Outcome::OverCpu || outcome == fuzz::Outcome::Spinning ||
         outcome == fuzz::Outcome::NotRendered;
}

// Slot `s` plays case `number` alone, the `play`-th time.
void PlayAlone(Slot& s, const Options& o, const fuzz::Seeds& seeds, int64_t number, int play) {
  Options alone = o;
  alone.first = number;
  alone.cases = 1;
  alone.jobs = 1;
  alone.firstPlayCpu = 0;
  alone.firstPlayLate = 0;
  s.next = number;
  s.alone = play;
  Start(s, alone, seeds);
}

// The finding of the slot's case: its file kept, with what the worker
// wrote on its standard error, and its line printed.
void Finding(const Slot& s, const Options& o, const std::string& what, Tally& tally) {
  const Kind kind = fuzz::CaseKind(o.seed, s.current);
  const fs::path kept = o.work / "findings" / fuzz::CaseFile("", kind, s.current).filename();
  std::error_code ec;
  fs::create_directories(kept.parent_path(), ec);
  fs::rename(fuzz::CaseFile(s.dir, kind, s.current), kept, ec);
  fs::copy_file(s.log, fs::path(kept).replace_extension(".log"), fs::copy_options::overwrite_existing, ec);
  const std::string line = what + ": case " + std::to_string(s.current) + " (" + fuzz::kKindNames[static_cast<int>(kind)] +
                           ") of seed " + std::to_string(o.seed) + ", kept as " + kept.string() + "; again: " +
                           o.replay + " --seed " + std::to_string(o.seed) + " --first " + std::to_string(s.current) +
                           " --cases 1";
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  tally.findings.push_back(line);
}

std::string Figure(const char* format, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// What a failure the worker told is called in a finding's line.
std::string FailureName(const Report& r, bool timed) {
  const double bound = std::chrono::duration<double>(fuzz::RenderBound(timed)).count();
  switch (r.outcome) {
    case fuzz::Outcome::NotRendered:
      return Figure("not rendered (%.0f of its first %.0f frames in %g s", static_cast<double>(r.frames),
                    static_cast<double>(fuzz::kFirstFrames), bound) +
             Figure(", %.3f s of the processor)", r.cpu);
    case fuzz::Outcome::OverCpu:
      return Figure("over the processor's bound (%.3f s of it, the bound %g s)", r.cpu, fuzz::kCpuBoundSeconds);
    case fuzz::Outcome::Spinning:
      return Figure("a render thread that spins (%.3f s of the processor for %.3f s of music, the bound %g s a second)",
                    r.cpu, fuzz::MusicSeconds(r.frames), fuzz::kCpuPerMusicSecond);
    default: return "passed";
  }
}

int Run(const Options& o) {
  fuzz::Seeds seeds;
  if (!fuzz::LoadSeeds(o.game, seeds)) {
    std::fprintf(stderr, "no shipped pieces (M-*.MID) or pictures (*.BMP) in %s\n", o.game.c_str());
    return 2;
  }
  int64_t asked = 0;
  for (int64_t n = o.first; n < o.first + o.cases; ++n) asked += o.kinds[static_cast<int>(fuzz::CaseKind(o.seed, n))];
  std::error_code ec;
  fs::create_directories(o.work, ec);
  std::vector<Slot> slots(static_cast<size_t>(o.jobs));
  for (int j = 0; j < o.jobs; ++j) {
    Slot& s = slots[j];
    s.next = o.first + j;
    s.dir = o.work / ("worker-" + std::to_string(j));
    s.log = o.work / ("worker-" + std::to_string(j) + ".log");
    fs::create_directories(s.dir, ec);
    Start(s, o, seeds);
  }
  Tally tally;
  const auto began = Clock::now();
  const auto bound = std::chrono::duration<double>(o.bound);
  bool noMixer = false;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<Slot*> of;
    for (Slot& s : slots)
      if (s.pid > 0) {
        fds.push_back({s.report, POLLIN, 0});
        of.push_back(&s);
      }
    if (fds.empty()) {
      if (tally.doubted.empty()) break;
      PlayAlone(slots[0], o, seeds, tally.doubted.front(), 1);
      tally.doubted.erase(tally.doubted.begin());
      continue;
    }
    ::poll(fds.data(), fds.size(), 200);
    for (size_t i = 0; i < fds.size(); ++i) {
      Slot& s = *of[i];
      bool ended = false, byTime = false;
      std::string what;
      if (fds[i].revents) {
        Report r;
        const ssize_t got = ::read(s.report, &r, sizeof r);
        if (got != sizeof r) {
          ended = true;
        } else if (r.event == Report::Started) {
          s.current = r.number;
          s.since = Clock::now();
        } else if (r.event == Report::Done) {
          if (s.alone) tally.clean.push_back(r.number);
          else ++tally.cases[static_cast<int>(fuzz::CaseKind(o.seed, r.number))];
          s.current = -1;
          if (r.frames > 0 && r.cpu / fuzz::MusicSeconds(r.frames) > tally.dearest) {
            tally.dearest = r.cpu / fuzz::MusicSeconds(r.frames);
            tally.dearestCase = r.number;
          }
        } else {
          // The worker ends at once; its threads may be anywhere.
          ::kill(s.pid, SIGKILL);
          ended = true;
          noMixer = noMixer || r.outcome == fuzz::Outcome::NoMixer;
          what = FailureName(r, o.timed);
          byTime = ByTime(r.outcome);
        }
      }
      if (!ended && s.current >= 0 && Clock::now() - s.since > bound) {
        ::kill(s.pid, SIGKILL);
        ended = true;
        what = Figure("hang (over %g s)", o.bound);
      }
      if (!ended) continue;
      int status = 0;
      ::waitpid(s.pid, &status, 0);
      ::close(s.report);
      s.pid = -1;
      if (noMixer) continue;
      if (s.current >= 0) {
        if (what.empty() && WIFSIGNALED(status))
          what = std::string("crash (") + strsignal(WTERMSIG(status)) + ")";
        else if (what.empty())
          what = "end (exit " + std::to_string(WEXITSTATUS(status)) + ")";
        const Kind kind = fuzz::CaseKind(o.seed, s.current);
        if (byTime && s.alone == 0) {
          tally.doubted.push_back(s.current);
          fs::remove(fuzz::CaseFile(s.dir, kind, s.current), ec);
        } else if (byTime && s.alone < kPlaysAlone) {
          PlayAlone(s, o, seeds, s.current, s.alone + 1);
          continue;
        } else {
          if (byTime) what += Figure(", and so in each of %.0f plays alone", kPlaysAlone);
          Finding(s, o, what, tally);
        }
        if (s.alone) continue;
        ++tally.cases[static_cast<int>(kind)];
        s.next = s.current + o.jobs;
        Start(s, o, seeds);
      } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string line = "a worker ended between cases (status " + std::to_string(status) + ")";
        std::printf("%s\n", line.c_str());
        tally.findings.push_back(line);
      }
    }
    if (noMixer) {
      for (Slot& s : slots)
        if (s.pid > 0) {
          ::kill(s.pid, SIGKILL);
          ::waitpid(s.pid, nullptr, 0);
          ::close(s.report);
          s.pid = -1;
        }
      const auto warmUp = std::chrono::duration_cast<std::chrono::seconds>(fuzz::WarmUpBound(o.timed));
      std::fprintf(stderr, "a shipped piece was not rendered within %lld s: the mixer renders nothing here, "
                   "and no case can be judged (is the sound font there?)\n",
                   static_cast<long long>(warmUp.count()));
      return 2;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  int64_t total = 0;
  for (int64_t c : tally.cases) total += c;
  std::string clean;
  std::sort(tally.clean.begin(), tally.clean.end());
  for (int64_t c : tally.clean) clean += (clean.empty() ? "" : ", ") + std::to_string(c);
  if (!clean.empty())
    clean = "; " + std::to_string(tally.clean.size()) +  " over a time bound in the run, clean played alone (" +
            (tally.clean.size() == 1 ? "case " : "cases ") + clean + ")";
  std::printf("%lld cases (midi %lld, wave %lld, mp3 %lld, bmp %lld%s) of seed %llu from %lld in %.1f s: %zu findings%s\n",
              static_cast<long long>(total), static_cast<long long>(tally.cases[0]),
              static_cast<long long>(tally.cases[1]), static_cast<long long>(tally.cases[2]),
              static_cast<long long>(tally.cases[3]),
              asked < o.cases ? (", " + std::to_string(o.cases - asked) + " of other kinds skipped").c_str() : "",
              static_cast<unsigned long long>(o.seed), static_cast<long long>(o.first), seconds,
              tally.findings.size(), clean.c_str());
  if (tally.dearestCase >= 0)
    std::printf("the dearest piece for its music: %.3f s of the processor a second of it (case %lld; the bound %g s)\n",
                tally.dearest, static_cast<long long>(tally.dearestCase), fuzz::kCpuPerMusicSecond);
  return tally.findings.empty() && total == asked ? 0 : 1;
}

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--seed S] [--first K] [--cases N] [--jobs J] [--kinds midi,wave,mp3,bmp]\n"
               "          [--game DIR] [--work DIR] [--bound SECONDS] [--time-bounds on|off]\n"
               "          [--decoder-check on|off] [--first-play-cpu SECONDS]\n"
               "          [--first-play-late SECONDS]\n",
               self);
  return 2;
}

// A word of a command line, quoted where the shell would split it.
std::string ShellWord(const std::string& w) {
  if (!w.empty() && w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+=,:") ==
                        std::string::npos)
    return w;
  std::string q = "'";
  for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

int main(int argc, char** argv) {
  con::detail::SilenceLibraryLogs();
  Options o;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  o.game = self.parent_path() / "game";
  o.work = self.parent_path() / "fuzz";
  o.replay = ShellWord(self.string());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage(argv[0]);
    const std::string v = argv[++i];
    char* rest = nullptr;
    if (a == "--seed") o.seed = std::strtoull(v.c_str(), &rest, 10);
    else if (a == "--first") o.first = std::strtoll(v.c_str(), &rest, 10);
    else if (a == "--cases") o.cases = std::strtoll(v.c_str(), &rest, 10);
    else if (a == "--jobs") o.jobs = static_cast<int>(std::strtol(v.c_str(), &rest, 10));
    else if (a == "--bound") o.bound = std::strtod(v.c_str(), &rest);
    else if (a == "--first-play-cpu") o.firstPlayCpu = std::strtod(v.c_str(), &rest);
    else if (a == "--first-play-late") o.firstPlayLate = std::strtod(v.c_str(), &rest);
    else if (a == "--time-bounds" && (v == "on" || v == "off")) o.timed = v == "on";
    else if (a == "--decoder-check" && (v == "on" || v == "off")) o.decoderCheck = v == "on";
    else if (a == "--game") o.game = v;
    else if (a == "--work") o.work = v;
    else if (a == "--kinds") {
      std::fill(std::begin(o.kinds), std::end(o.kinds), false);
      std::stringstream list(v);
      for (std::string k; std::getline(list, k, ',');) {
        const auto at = std::find_if(std::begin(fuzz::kKindNames), std::end(fuzz::kKindNames),
                                     [&](const char* n) { return k == n; });
        if (at == std::end(fuzz::kKindNames)) return Usage(argv[0]);
        o.kinds[at - std::begin(fuzz::kKindNames)] = true;
      }
    } else {
      return Usage(argv[0]);
    }
    if (rest && *rest) return Usage(argv[0]);
    // What makes a case and judges it goes into the command that runs it
    // again; the rest (the cases, the jobs, the kinds, the work folder) does not.
    if (a == "--game") o.replay += " --game " + ShellWord(fs::absolute(v).string());
    if (a == "--bound") o.replay += " --bound " + ShellWord(v);
    if (a == "--time-bounds") o.replay += " --time-bounds " + v;
    if (a == "--decoder-check") o.replay += " --decoder-check " + v;
  }
  if (o.cases < 0 || o.first < 0 || o.jobs < 1 || std::none_of(std::begin(o.kinds), std::end(o.kinds), [](bool k) { return k; }) ||
      !(o.bound > 0) || !(o.firstPlayCpu >= 0) || !(o.firstPlayLate >= 0))
    return Usage(argv[0]);
  // The sound device that mixes without a sound card, as in the tests.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  con::detail::HoldDecodersToTheCheck(o.decoderCheck);
  return Run(o);
}
