// The console's files, font and threads at the system's edges, which no real
// file reaches on demand: a file that lands on descriptor 0 with errno left
// at EINTR, a write that fails in a way the file code does not know, fresh
// temporary names that stay taken, a cut append that cannot be cut back, a
// font known only to fontconfig, no font at all, a system that refuses every
// thread, another library that speaks as the sound font is opened, and a
// start short of descriptors or of memory.
//
// The test program answers open, fopen, write, ftruncate, stat, popen,
// pclose, iconv_open and pthread_create itself (the linker binds the game's
// calls, and the libraries', to these before the C library's). Each answer
// passes the call on to the system unless the running test has armed it for
// one path, one descriptor or one command, for the next truncations, for
// every conversion, or for every thread.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/child_program.h"
#include "common/next_definition.h"
#include "common/test_folder.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "console/files.h"
#include "frontend/front_ends.h"
#include "program/program.h"
#include "sound/midi_synth.h"
#include "sound/piece_file.h"
#include "sound/sampled_files.h"
#include "sound/sampled_piece.h"
#include "sound/short_piece.h"
#include "console/safe_file.h"
#include "console/front_end_screen.h"
#include "frontend/sdl_screen_internal.h"

namespace system_calls_test {

// What the next open of the watched path does.
enum class OpenAnswer {
  Taken,      // fails with EEXIST, as for a name someone else holds
  LeftEintr,  // opens, leaving errno at EINTR (a call that succeeds may leave errno at anything)
};

struct Fakes {
  std::atomic<bool> armed{false};
  std::mutex m;
  std::string openPath;  // opens of a path holding this are counted and answered
  std::deque<OpenAnswer> openAnswers;
  int openCalls = 0;
  int throwingWriteFd = -1;             // the next write to it throws
  int refusedTruncates = 0;             // so many truncations fail, as a disk in trouble makes them
  std::vector<std::string> hidden;      // stat finds none of these
  bool fontQuery = false;               // popen of fc-match is answered
  std::optional<std::string> fontAnswer;  // ...with this, or fails to start
  std::string fontBuffer;
  FILE* fontPipe = nullptr;
  std::atomic<bool> threadsRefused{false};  // no thread starts, as under a limit on processes
  std::atomic<bool> fontOpenSpeaks{false};  // the sound font's opening has another library say a line
  std::atomic<bool> converterGone{false};   // iconv cannot load its converter, as without a descriptor for it
};

// Never destroyed: the system calls go on until the very end of the program.
Fakes& F() {
  static Fakes* fakes = new Fakes;
  return *fakes;
}

template <typename Fn>
Fn Real(const char* name) {
  return testing_support::NextDefinition<Fn>(name);
}

void Disarm() {
  Fakes& f = F();
  std::lock_guard<std::mutex> lock(f.m);
  f.armed = false;
  f.openPath.clear();
  f.openAnswers.clear();
  f.openCalls = 0;
  f.throwingWriteFd = -1;
  f.refusedTruncates = 0;
  f.hidden.clear();
  f.fontQuery = false;
  f.fontAnswer.reset();
}

void ArmOpen(const std::string& path, std::deque<OpenAnswer> answers) {
  Fakes& f = F();
  std::lock_guard<std::mutex> lock(f.m);
  f.openPath = path;
  f.openAnswers = std::move(answers);
  f.openCalls = 0;
  f.armed = true;
}

int OpenCalls() {
  std::lock_guard<std::mutex> lock(F().m);
  return F().openCalls;
}

// The font's own places on the disk gone, and fc-match answering `answer`
// (nothing: the command does not start).
void ArmFontSearch(std::optional<std::string> answer) {
  Fakes& f = F();
  std::lock_guard<std::mutex> lock(f.m);
  f.hidden = {"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "/usr/share/fonts/truetype/ipafont-mincho/ipam.ttf"};
  f.fontQuery = true;
  f.fontAnswer = std::move(answer);
  f.armed = true;
}

}  // namespace system_calls_test

extern "C" int open(const char* path, int flags, ...) {
  using system_calls_test::OpenAnswer;
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  static const auto real = system_calls_test::Real<int (*)(const char*, int, ...)>("open");
  system_calls_test::Fakes& f = system_calls_test::F();
  if (f.armed) {
    std::unique_lock<std::mutex> lock(f.m);
    if (!f.openPath.empty() && std::strstr(path, f.openPath.c_str()) != nullptr) {
      ++f.openCalls;
      if (!f.openAnswers.empty()) {
        const OpenAnswer answer = f.openAnswers.front();
        f.openAnswers.pop_front();
        lock.unlock();
        if (answer == OpenAnswer::Taken) {
          errno = EEXIST;
          return -1;
        }
        const int fd = real(path, flags, mode);
        if (fd >= 0) errno = EINTR;
        return fd;
      }
    }
  }
  return real(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = system_calls_test::Real<ssize_t (*)(int, const void*, size_t)>("write");
  system_calls_test::Fakes& f = system_calls_test::F();
  if (f.armed) {
    std::unique_lock<std::mutex> lock(f.m);
    if (fd == f.throwingWriteFd) {
      f.throwingWriteFd = -1;
      lock.unlock();
      throw std::bad_alloc();
    }
  }
  return real(fd, data, size);
}

extern "C" iconv_t iconv_open(const char* to, const char* from) {
  static const auto real = system_calls_test::Real<iconv_t (*)(const char*, const char*)>("iconv_open");
  if (system_calls_test::F().converterGone) {
    // What glibc says whatever kept it from loading the converter.
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return real(to, from);
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
  static const auto real =
      system_calls_test::Real<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
  if (system_calls_test::F().threadsRefused) return EAGAIN;
  return real(thread, attributes, start, argument);
}

namespace system_calls_test {

// Said by another library on the standard error as the sound font is opened,
// the moment another thread's library (SDL's audio, say) may speak.
void SpeakAtTheFontsOpening(const char* path) {
  if (!F().fontOpenSpeaks || std::strstr(path, ".sf2") == nullptr) return;
  const char line[] = "another library: a line while the sound font loads\n";
  if (::write(2, line, sizeof line - 1) < 0) {
    // Nobody to tell.
  }
}

}  // namespace system_calls_test

extern "C" FILE* fopen(const char* path, const char* mode) {
  static const auto real = system_calls_test::Real<FILE* (*)(const char*, const char*)>("fopen");
  system_calls_test::SpeakAtTheFontsOpening(path);
  return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
  static const auto real = system_calls_test::Real<FILE* (*)(const char*, const char*)>("fopen64");
  system_calls_test::SpeakAtTheFontsOpening(path);
  return real(path, mode);
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
  static const auto real = system_calls_test::Real<int (*)(int, off_t)>("ftruncate");
  system_calls_test::Fakes& f = system_calls_test::F();
  if (f.armed) {
    std::lock_guard<std::mutex> lock(f.m);
    if (f.refusedTruncates > 0) {
      --f.refusedTruncates;
      errno = EIO;
      return -1;
    }
  }
  return real(fd, length);
}

extern "C" int stat(const char* path, struct stat* st) noexcept {
  static const auto real = system_calls_test::Real<int (*)(const char*, struct stat*)>("stat");
  system_calls_test::Fakes& f = system_calls_test::F();
  if (f.armed) {
    std::lock_guard<std::mutex> lock(f.m);
    for (const std::string& h : f.hidden)
      if (h == path) {
        errno = ENOENT;
        return -1;
      }
  }
  return real(path, st);
}

extern "C" FILE* popen(const char* command, const char* mode) {
  static const auto real = system_calls_test::Real<FILE* (*)(const char*, const char*)>("popen");
  system_calls_test::Fakes& f = system_calls_test::F();
  if (f.armed) {
    std::lock_guard<std::mutex> lock(f.m);
    if (f.fontQuery && std::strncmp(command, "fc-match ", 9) == 0) {
      if (!f.fontAnswer) {
        errno = ENOENT;
        return nullptr;
      }
      f.fontBuffer = *f.fontAnswer;
      f.fontPipe = fmemopen(f.fontBuffer.data(), f.fontBuffer.size(), "r");
      return f.fontPipe;
    }
  }
  return real(command, mode);
}

extern "C" int pclose(FILE* pipe) {
  static const auto real = system_calls_test::Real<int (*)(FILE*)>("pclose");
  system_calls_test::Fakes& f = system_calls_test::F();
  {
    std::lock_guard<std::mutex> lock(f.m);
    if (pipe != nullptr && pipe == f.fontPipe) {
      f.fontPipe = nullptr;
      std::fclose(pipe);
      return 0;
    }
  }
  return real(pipe);
}

namespace system_calls_test {

namespace fs = std::filesystem;

bool DescriptorOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// The standard input closed for the test, so that the next file opened
// lands on descriptor 0.
class DescriptorZero : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream("T.DAT", std::ios::binary) << "12\r\n\x1A";
    saved_ = ::dup(0);
    ::close(0);
  }
  void TearDown() override {
    Disarm();
    con::FileCloseAll();
    if (saved_ >= 0) {
      ::dup2(saved_, 0);
      ::close(saved_);
    }
  }
  int saved_ = -1;
};

// A call that worked may leave errno at EINTR: the file is opened once, not
// again, and the descriptor the game holds (0) is the one it closes.
TEST_F(DescriptorZero, AFileOpenedThereIsOpenedOnceAndClosedWithTheGame) {
  ArmOpen("T.DAT", {OpenAnswer::LeftEintr});
  con::FileOpen("T.DAT", con::FileMode::Input);
  EXPECT_EQ(OpenCalls(), 1);
  EXPECT_TRUE(DescriptorOpen(0));
  EXPECT_EQ(con::FileReadNumber(), 12);
  con::FileClose();
  EXPECT_FALSE(DescriptorOpen(0)) << "the file at descriptor 0 is closed with the game's file";
}

// Closing never lets a fault out, whatever it is: the end mark's write
// failing in a way the file code does not expect still frees the file
// number and its descriptor, 0 as any other.
TEST_F(DescriptorZero, AFileWhoseCloseFailsUnexpectedlyIsStillReleased) {
  con::FileOpen("T.DAT", con::FileMode::Output);
  ASSERT_TRUE(DescriptorOpen(0));
  {
    std::lock_guard<std::mutex> lock(F().m);
    F().throwingWriteFd = 0;
    F().armed = true;
  }
  con::FileCloseAll();
  EXPECT_FALSE(con::FileIsOpen());
  EXPECT_FALSE(DescriptorOpen(0)) << "the descriptor is released";
}

// When the usual temporary name is held (here by a folder), a hundred fresh
// names are tried before the write gives up.
TEST(SystemCalls, AHundredFreshTemporaryNamesAreTried) {
  struct Case {
    int taken;  // fresh names found taken, one after another
    bool written;
  };
  for (const Case c : {Case{99, true}, Case{100, false}}) {
    const std::string path = testing_support::OwnFile("DATA" + std::to_string(c.taken) + ".TXT");
    fs::create_directories(path + ".new");
    ArmOpen(path + ".new.", std::deque<OpenAnswer>(static_cast<size_t>(c.taken), OpenAnswer::Taken));
    int error = 0;
    try {
      con::ReplaceFileSafely(path, "fresh");
    } catch (const con::RuntimeError& e) {
      error = e.number;
    }
    EXPECT_EQ(OpenCalls(), c.written ? c.taken + 1 : 100) << c.taken;
    Disarm();
    EXPECT_EQ(error, c.written ? 0 : con::err::PathAccess) << c.taken;
    EXPECT_EQ(fs::exists(path), c.written) << c.taken;
    if (c.written) {
      EXPECT_EQ(testing_support::ReadWholeFile(path), "fresh");
    }
  }
}

// An append that a size limit cuts short is cut back to the file's old
// length; where the disk refuses even that, the file is not as it was, and
// the error says the disk is in trouble rather than the size limit's number,
// after which the game would call the file unchanged.
TEST(SystemCalls, AnAppendThatCannotBeCutBackIsNotCalledUnchanged) {
  const std::string path = testing_support::OwnFile("CUT.DAT");
  const std::string old = "old\r\n\x1a";
  std::ofstream(path, std::ios::binary) << old;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  limit.rlim_cur = old.size() + 3;  // three bytes of the new line, no more
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  {
    std::lock_guard<std::mutex> lock(F().m);
    F().refusedTruncates = 1;
    F().armed = true;
  }
  int error = 0;
  try {
    con::FileOpen(path, con::FileMode::Append);
    con::FileWriteLine("a line of the log");
    con::FileClose();
  } catch (const con::RuntimeError& e) {
    error = e.number;
  }
  Disarm();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(con::FileIsOpen());
  EXPECT_EQ(error, con::err::DiskNotReady);
  EXPECT_NE(testing_support::ReadWholeFile(path), old) << "the stand-in refused no cut";
}

// Without the font at its own places, fc-match's answer is taken whole when
// it names IPA Mincho, and any other font it falls back to is refused.
TEST(SystemCalls, TheFontIsFoundThroughFontconfigsAnswerWhenItIsIpaMincho) {
  const std::string file = testing_support::OwnFile("mincho.ttf");
  std::ofstream(file, std::ios::binary) << "font";
  struct Case {
    std::string answer;
    std::string found;  // "": refused
  };
  const Case cases[] = {
      {"IPAMincho|" + file, file},
      {"DejaVu Sans|" + file, ""},
      {"IPAMincho " + file, ""},
  };
  for (const Case& c : cases) {
    ArmFontSearch(c.answer);
    std::string found;
    try {
      found = con::detail::FindFontFile();
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("the text font is missing"), std::string::npos) << e.what();
    }
    Disarm();
    EXPECT_EQ(found, c.found) << c.answer;
  }
}

// A fresh copy of this program that runs only the running test as `part`,
// on the window's drivers that need no desktop, its standard error kept.
testing_support::CopyEnd RunCopy(const std::string& part) {
  return testing_support::RunFreshCopy({part, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}});
}

// A run that finds no font says so and ends with code 1, in either front end.
// The font, once opened, stays for the process, so each run is made by a
// fresh copy of this program that runs only this test, told which front end
// to start (the window looks for its font only where a display can be had).
TEST(SystemCalls, ARunWithoutTheFontSaysSoAndEndsWithCodeOne) {
  if (const char* frontEnd = testing_support::CopysPart()) {
    ArmFontSearch(std::nullopt);
    int code = -1;
    if (std::strcmp(frontEnd, "window") == 0) {
      char name[] = "vorlanis";
      char* args[] = {name, nullptr};
      code = con::RunWindow(1, args, [] { return 0; });
    } else {
      code = con::RunHeadless({}, [] { return 0; });
    }
    testing_support::EndCopy(10 + code);
  }
  for (const char* frontEnd : {"headless", "window"}) {
    const testing_support::CopyEnd run = RunCopy(frontEnd);
    ASSERT_TRUE(WIFEXITED(run.status)) << frontEnd << "\n" << run.said;
    EXPECT_EQ(WEXITSTATUS(run.status), 10 + 1) << frontEnd << "\n" << run.said;
    EXPECT_NE(run.said.find("the text font is missing"), std::string::npos) << frontEnd << "\n" << run.said;
    // The copy's own test folder goes with it, though it never ends its test.
    const std::filesystem::path left = testing_support::OwnFolder().parent_path() /
                                       ("vorlanis-test-" + std::to_string(run.pid) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    EXPECT_FALSE(std::filesystem::exists(left)) << frontEnd << ": " << left;
  }
}

// Where the system refuses the game its threads (as a limit on processes
// does), the game says why on the real standard error and ends with a code:
// at the start, that it cannot start for want of them, whether the refusal
// meets the outlet's own threads or the window's; once the game has had its
// run, that it cannot go on, in the system's words.
TEST(SystemCalls, AGameRefusedItsThreadsSaysWhyAndEndsWithACode) {
  if (const char* from = testing_support::CopysPart()) {
    if (std::strcmp(from, "start") == 0) F().threadsRefused = true;
    char name[] = "vorlanis";
    char* args[] = {name, nullptr};
    const int code = con::RunProgram([&] {
      if (std::strcmp(from, "window") == 0) F().threadsRefused = true;
      const int rc = con::RunWindow(1, args, [] { return 0; });
      F().threadsRefused = true;
      std::thread([] {}).join();
      return rc;
    });
    F().threadsRefused = false;
    testing_support::EndCopy(10 + code);
  }
  struct Case {
    const char* from;
    const char* said;
  };
  const Case cases[] = {
      {"start", "vorlanis: the game cannot start: too many threads\n"},
      {"window", "vorlanis: the game cannot start: too many threads\n"},
      {"after", "vorlanis: the game cannot go on: Resource temporarily unavailable\n"},
  };
  for (const Case& c : cases) {
    const testing_support::CopyEnd run = RunCopy(c.from);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 10 + 1) << c.from << ": " << run.status << "\n"
                                                                              << run.said;
    EXPECT_EQ(run.said, c.said) << c.from;
  }
}

// The sanitizers' runtime, which the test program is linked with in their
// build though its own code is not instrumented.
const bool kSanitized = ::dlsym(RTLD_DEFAULT, "__sanitizer_set_report_fd") != nullptr;
// UndefinedBehaviorSanitizer looks at a polymorphic object's type through a
// pipe it opens the first time it meets the type: under the sanitizers a
// test short of descriptors leaves it those two more.
const int kChecksTake = kSanitized ? 2 : 0;

// Lowers the limit on descriptors (the soft one, which is put back by
// LiftLimits) so that `free` of them are left, the lowest free ones.
void LeaveDescriptors(int free) {
  int below = 0;
  for (int seen = 0;; ++below) {
    if (::fcntl(below, F_GETFD) != -1 || errno != EBADF) continue;
    if (seen++ == free) break;
  }
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(below);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Lowers the limit on the address space (the soft one) to what the process
// holds now and `room` more.
void LeaveRoom(size_t room) {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + room);
  ::setrlimit(RLIMIT_AS, &limit);
}

void LiftLimits() {
  for (const int resource : {RLIMIT_NOFILE, RLIMIT_AS}) {
    rlimit limit{};
    ::getrlimit(resource, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(resource, &limit);
  }
}

// iconv that cannot load its converter says only that it has none: short of
// descriptors, a conversion names them; with descriptors to spare, the
// converter is said to be missing, as it is.
TEST(SystemCalls, AConverterThatCannotBeLoadedForWantOfDescriptorsNamesThem) {
  struct Case {
    int free;  // descriptors left; -1: the limit as it is
    const char* said;
  };
  for (const Case c : {Case{0, "too many open files"}, Case{-1, "iconv cannot convert between CP932 and UTF-8"}}) {
    F().converterGone = true;
    if (c.free >= 0) LeaveDescriptors(c.free + kChecksTake);
    std::string said;
    try {
      con::ToUtf8("a");
    } catch (const std::exception& e) {
      said = e.what();
    }
    LiftLimits();
    F().converterGone = false;
    EXPECT_EQ(said, c.said) << c.free;
  }
}

// A music file that cannot be opened for want of descriptors is named by
// that shortage, as the game's start names it, not as a file that cannot
// be read; with descriptors to spare it plays. Both openers: the scene's,
// which tells MIDI from WAVE, and the sampled piece's own.
TEST(SystemCalls, AMusicFileThatCannotBeOpenedForWantOfDescriptorsNamesThem) {
  const std::string midi = testing_support::OwnFile("M-GUILD.MID"), wave = testing_support::OwnFile("7-CITY.WAV");
  std::ofstream(midi, std::ios::binary) << console_test::HalfSecondPiece(true);
  std::ofstream(wave, std::ios::binary) << console_test::PcmWave(2, 44100, 16, std::string(4000, '\0'));
  struct Case {
    const char* what;
    const std::string& path;
    bool byItsPiece;  // opened by the sampled piece itself
  };
  const Case cases[] = {
      {"a MIDI file", midi, false},
      {"a WAVE file", wave, false},
      {"a WAVE file opened by its piece", wave, true},
  };
  // Whether the piece opens to play, and why not.
  auto plays = [](const Case& c, std::string& why) {
    if (c.byItsPiece) return con::detail::SampledPiece::Open(c.path, 44100, 2, why) != nullptr;
    const con::detail::OpenedPiece piece = con::detail::OpenPieceFile(c.path, 44100, 2);
    why = piece.why;
    return piece.song || piece.sampled;
  };
  // Under the sanitizers every type the open and its failure meet is met
  // first with descriptors to spare: none is left to the sanitizers' look
  // at a type they meet for the first time.
  std::string why;
  con::detail::WhyNotOpened(con::RuntimeError(con::err::PathAccess), EMFILE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(plays(c, why)) << "with descriptors to spare: " << why;
    LeaveDescriptors(0);
    const bool opened = plays(c, why);
    LiftLimits();
    EXPECT_FALSE(opened);
    EXPECT_EQ(why, "too many open files");
  }
}

// A start short of descriptors or of memory, made by a fresh copy of this
// program that runs the front end as the program does.
struct ShortStart {
  const char* name;
  // "window", on SDL's offscreen driver; "music", the same with the sound
  // font read beside the window's opening; "display", on SDL's own pick, with
  // DISPLAY naming a display nobody answers; "headless".
  const char* frontEnd;
  int descriptors;  // left free under the limit on them; -1: the limit as it is
  size_t room;      // address space left beyond what the copy holds; 0: the limit as it is
  const char* said;  // the first line said
  int lines;
  int code;
};

const char kNoFiles[] = "vorlanis: the game cannot start: too many open files\n";
const char kNoMemory[] = "vorlanis: the game cannot start: out of memory\n";
constexpr size_t kMb = size_t{1} << 20;

// The window in the copy needs a single descriptor as it starts, for the
// font (the outlet does without what it cannot have, and iconv's converter
// is loaded by then): with it, it starts as ever. A display nobody answers,
// with descriptors to spare, is still said to be missing.
const std::vector<ShortStart> kFewDescriptors = {
    {"window-1", "window", 1, 0, "", 0, 0},
    {"window-0", "window", 0, 0, kNoFiles, 1, 1},
    {"display-1", "display", 1, 0, kNoFiles, 1, 1},
    {"headless-0", "headless", 0, 0, kNoFiles, 1, 1},
    {"display-spare", "display", -1, 0, "vorlanis: no graphical display: ", 6, 1},
};

// Rooms at which the start runs out at one step or another (the outlet's
// ring, the font's mapping, iconv, a thread's stack, the window's renderer,
// FluidSynth as it reads the sound font), each below what the start takes;
// and room for what the window keeps with the sound font read beside it, in
// which it starts as ever, the threads' arenas taking none of it.
const std::vector<ShortStart> kLittleRoom = {
    {"headless-1mb", "headless", -1, 1 * kMb, kNoMemory, 1, 1},
    {"headless-2mb", "headless", -1, 2 * kMb, kNoMemory, 1, 1},
    {"headless-8mb", "headless", -1, 8 * kMb, kNoMemory, 1, 1},
    {"headless-9mb", "headless", -1, 9 * kMb, kNoMemory, 1, 1},
    {"headless-16mb", "headless", -1, 16 * kMb, kNoMemory, 1, 1},
    {"window-8mb", "window", -1, 8 * kMb, kNoMemory, 1, 1},
    {"window-32mb", "window", -1, 32 * kMb, kNoMemory, 1, 1},
    {"music-40mb", "music", -1, 40 * kMb, kNoMemory, 1, 1},
    {"music-112mb", "music", -1, 112 * kMb, "", 0, 0},
};

// The copy's side: limits itself as the row says and starts.
void StartShort(const char* name) {
  const ShortStart* row = nullptr;
  for (const auto* table : {&kFewDescriptors, &kLittleRoom})
    for (const ShortStart& s : *table)
      if (std::strcmp(s.name, name) == 0) row = &s;
  if (row == nullptr) std::_Exit(2);
  std::string script = testing_support::OwnFile("empty.script");
  std::ofstream{script};
  if (std::strcmp(row->frontEnd, "display") == 0) {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", ":4093", 1);
    ::setenv("XDG_RUNTIME_DIR", testing_support::OwnFolder().c_str(), 1);
  }
  if (row->descriptors >= 0) LeaveDescriptors(row->descriptors);
  if (row->room > 0) LeaveRoom(row->room);
  const int code = con::RunProgram([&] {
    if (std::strcmp(row->frontEnd, "headless") == 0) {
      char program[] = "vorlanis-headless";
      char option[] = "--script";
      char* args[] = {program, option, script.data(), nullptr};
      return con::RunHeadless(3, args, [] { return 0; });
    }
    char program[] = "vorlanis";
    char* args[] = {program, nullptr};
    const bool music = std::strcmp(row->frontEnd, "music") == 0;
    return con::RunWindow(1, args, [] { return 0; }, [music] { return music; });
  });
  LiftLimits();
  testing_support::EndCopy(10 + code);
}

void ExpectShortStarts(const std::vector<ShortStart>& table) {
  for (const ShortStart& s : table) {
    const testing_support::CopyEnd run = RunCopy(s.name);
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 10 + s.code)
        << s.name << ": " << run.status << "\n"
        << run.said;
    EXPECT_EQ(run.said.substr(0, std::strlen(s.said)), s.said) << s.name;
    EXPECT_EQ(std::count(run.said.begin(), run.said.end(), '\n'), s.lines) << s.name << "\n" << run.said;
  }
}

// Short of descriptors as it starts, the game names them in one line of its
// own and ends with a code: no font said unreadable, no display said
// missing that may be there, no script said unreadable.
TEST(SystemCalls, AStartShortOfDescriptorsNamesThem) {
  if (kSanitized)
    GTEST_SKIP() << "UndefinedBehaviorSanitizer needs two descriptors for each type it meets: at a start with none "
                    "left it reports every object of a new type as broken";
  if (const char* name = testing_support::CopysPart()) StartShort(name);
  ExpectShortStarts(kFewDescriptors);
}

// Short of memory as it starts, the game names it in one line of its own
// and ends with a code: no uncaught exception, no crash, no font said
// unreadable, no thread said refused. With room for what it keeps, it starts.
TEST(SystemCalls, AStartShortOfMemoryNamesIt) {
  if (kSanitized)
    GTEST_SKIP() << "the sanitizers reserve terabytes of address space: under a limit on it the copy could not run";
  if (const char* name = testing_support::CopysPart()) StartShort(name);
  ExpectShortStarts(kLittleRoom);
}

// Under a stack limit far below what the game reaches, the start and the
// game run on a thread of their own: a start short of descriptors there is
// named all the same, in one line and a code.
TEST(SystemCalls, AStartShortOfDescriptorsUnderASmallStackLimitNamesThem) {
  if (kSanitized)
    GTEST_SKIP() << "UndefinedBehaviorSanitizer needs two descriptors for each type it meets: at a start with none "
                    "left it reports every object of a new type as broken";
  if (const char* name = testing_support::CopysPart()) StartShort(name);
  testing_support::CopyStart start{"headless-0", {}};
  start.stackBytes = 64 * 1024;
  const testing_support::CopyEnd run = testing_support::RunFreshCopy(start);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 10 + 1) << run.status << "\n" << run.said;
  EXPECT_EQ(run.said, kNoFiles);
}

// What another library says while the sound font loads reaches the terminal,
// as at any other time; the font's loader itself says nothing there.
TEST(SystemCalls, WhatAnotherLibrarySaysWhileTheSoundFontLoadsIsHeard) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2"))
    GTEST_SKIP() << "no sound font (timgm6mb-soundfont)";
  if (testing_support::CopysPart() != nullptr) {
    const int code = con::RunProgram([] {
      const auto settings = con::detail::SynthSettings::Make();
      F().fontOpenSpeaks = true;
      std::string why;
      const bool loaded = con::detail::MidiSynth::Load("/usr/share/sounds/sf2/TimGM6mb.sf2", 44100, why, settings) != nullptr;
      F().fontOpenSpeaks = false;
      return loaded ? 0 : 1;
    });
    testing_support::EndCopy(10 + code);
  }
  const testing_support::CopyEnd run = RunCopy("load");
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 10) << run.status << "\n" << run.said;
  EXPECT_EQ(run.said, "another library: a line while the sound font loads\n");
}

}  // namespace system_calls_test
