// The headless front end: no window, a virtual clock that moves only with the
// game's waits, and keys, clicks and captures from a script, so that a run is
// exactly repeatable.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "console/backend.h"
#include "console/console.h"
#include "runtime/cp932.h"
#include "runtime/errors.h"
#include "runtime/shortage.h"
#include "frontend/front_ends.h"
#include "console/front_end_input.h"
#include "outlet/outlet.h"
#include "console/front_end_screen.h"
#include "program/start_shortage.h"
#include "frontend/sdl_screen.h"
#include "frontend/script.h"

namespace con {
namespace detail {
namespace {

constexpr const char* kDefaultClock = "26/01/01 12:00:00";
// A game that wants no input for this long (game time) is stuck.
constexpr int64_t kStallHundredths = 10 * 60 * 100;
// Message checks in a row that neither wait nor want input: a busy loop.
constexpr int64_t kStallChecks = 20'000'000;

// The run cannot go on; not an error of the game, so nothing in the game
// catches it.
struct Stall {
  std::string message;
};

bool ParseClock(const std::string& text, std::time_t& out) {
  int yy, mo, dd, hh, mi, ss;
  char tail;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &yy, &mo, &dd, &hh, &mi, &ss, &tail) != 6) return false;
  if (yy < 0 || yy > 99 || mo < 1 || mo > 12 || dd < 1 || dd > 31 || hh < 0 || hh > 23 || mi < 0 || mi > 59 ||
      ss < 0 || ss > 59)
    return false;
  std::tm t{};
  t.tm_year = 2000 + yy - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = dd;
  t.tm_hour = hh;
  t.tm_min = mi;
  t.tm_sec = ss;
  // The virtual clock has no time zone: it counts in UTC.
  out = timegm(&t);
  std::tm back{};
  gmtime_r(&out, &back);
  return back.tm_mday == dd;  // refuses 02/30 and the like
}

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() { ParseClock(kDefaultClock, start_); }

  void Start(std::vector<ScriptCommand> script, std::time_t start, std::FILE* soundLog,
             std::function<void(bool, int)> onInput) {
    script_ = std::move(script);
    onInput_ = std::move(onInput);
    answered_ = true;
    pos_ = 0;
    char_ = 0;
    start_ = start;
    now_ = notBefore_ = lastWanted_ = 0;
    busyChecks_ = 0;
    soundLog_ = soundLog;
    TakeWaits();
  }

  void Pump(Check kind) override {
    if (kind == Check::Read) return;
    if (kind == Check::Poll) {
      // The buffer read again without a wait: a loop that reads without
      // waiting (dropping typed-ahead keys, say) is handed nothing; it stands
      // for the hundredth that a real poll loop would take.
      if (++busyChecks_ > kStallChecks) Fail("the game reads keys without ever waiting");
      Advance(1);
      return;
    }
    // Outside a wait, a check that finds the game waiting stands for the
    // hundredth that a real poll loop would take.
    const bool passTime = kind != Check::WaitEnd;
    for (;;) {
      const bool key = AwaitingKey(), click = AwaitingClick();
      if (!key && !click) {
        if (passTime && ++busyChecks_ > kStallChecks) Fail("the game checks messages without ever waiting");
        return;
      }
      busyChecks_ = 0;
      if (!answered_) {
        answered_ = true;
        onInput_(false, pos_ < script_.size() ? script_[pos_].line : 0);
      }
      if (now_ < notBefore_) {
        lastWanted_ = now_;
        if (passTime) Advance(1);
        return;
      }
      if (pos_ >= script_.size()) {
        // The script is done: the window closes once the game has taken in
        // the last event and waits again.
        CloseWindow();
        return;
      }
      const ScriptCommand& c = script_[pos_];
      if (c.atPause) {
        // A capture for the next pause: the game waits for input instead,
        // and time goes by until it stalls.
        if (passTime) Advance(1);
        return;
      }
      switch (c.kind) {
        case ScriptCommand::Kind::Shot:
        case ScriptCommand::Kind::Grid:
          Capture(c);
          Next();
          continue;
        case ScriptCommand::Kind::Close:
          lastWanted_ = now_;
          CloseWindow();
          Next();
          return;
        case ScriptCommand::Kind::Click:
          if (!click) break;
          PressLeft(c.x, c.y);
          Delivered();
          return;
        case ScriptCommand::Kind::Type:
          if (!key) break;
          TypeChar(c.chars[char_]);
          if (++char_ < c.chars.size()) {
            lastWanted_ = now_;
            Handed(c.line);
            EventDelivered();
            return;
          }
          Delivered();
          return;
        case ScriptCommand::Kind::Key:
          if (!key) break;
          if (c.key == kBreakKey) {
            PressBreak();
          } else {
            TypeKey(c.key);
          }
          Delivered();
          return;
        case ScriptCommand::Kind::Wait:
          return;  // taken by TakeWaits
      }
      // The game waits for a click and the script has a key, or the other way
      // round: time goes by until the game wants what comes.
      if (passTime) Advance(1);
      return;
    }
  }

  void Sleep(int hundredths) override {
    busyChecks_ = 0;
    // A pause begins: neither a wait for input (which sleeps here too) nor
    // the wait that closes the loop that has just taken a key.
    if (!AwaitingKey() && !AwaitingClick() && !InputJustTaken()) {
      while (pos_ < script_.size() && script_[pos_].atPause && now_ >= notBefore_) {
        Capture(script_[pos_]);
        lastWanted_ = now_;
        Next();
      }
    }
    Advance(hundredths);
  }

  ClockReading Now() override {
    std::time_t t = start_ + static_cast<std::time_t>(now_ / 100);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return ReadingOf(tm, static_cast<int>(now_ % 100));
  }

  void Beep() override {}

  void Music(std::string_view command) override {
    if (!soundLog_) return;
    std::string line = ToUtf8(command) + "\n";
    std::fwrite(line.data(), 1, line.size(), soundLog_);
    std::fflush(soundLog_);
  }

 private:
  [[noreturn]] void Fail(const std::string& why) {
    std::string where = pos_ < script_.size() ? " (waiting to run script line " + std::to_string(script_[pos_].line) + ")"
                                               : " (after the end of the script)";
    throw Stall{why + where};
  }

  void Advance(int64_t hundredths) {
    now_ += hundredths;
    if (now_ - lastWanted_ > kStallHundredths) Fail("the game has wanted no input for 10 minutes of game time");
  }

  void Next() {
    ++pos_;
    char_ = 0;
    TakeWaits();
  }

  void Handed(int line) {
    if (!onInput_) return;
    answered_ = false;
    onInput_(true, line);
  }

  void Delivered() {
    Handed(script_[pos_].line);
    lastWanted_ = now_;
    EventDelivered();
    Next();
  }

  // A wait counts from the moment the command before it was done.
  void TakeWaits() {
    while (pos_ < script_.size() && script_[pos_].kind == ScriptCommand::Kind::Wait) {
      notBefore_ = std::max(notBefore_, now_) + script_[pos_].hundredths;
      ++pos_;
    }
  }

  // A shot or a grid capture.
  void Capture(const ScriptCommand& c) {
    if (c.kind == ScriptCommand::Kind::Shot) return SavePng(c.path);
    std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
    out << GridUtf8();
    if (!out) throw std::runtime_error("cannot write " + c.path);
  }

  std::vector<ScriptCommand> script_;
  size_t pos_ = 0;
  size_t char_ = 0;
  std::time_t start_ = 0;
  int64_t now_ = 0;         // hundredths since start_
  int64_t notBefore_ = 0;   // the next command waits until then
  int64_t lastWanted_ = 0;  // the game last wanted what the script offers
  int64_t busyChecks_ = 0;
  std::FILE* soundLog_ = nullptr;
  std::function<void(bool, int)> onInput_;
  bool answered_ = true;  // the game has waited for input since the last event handed
};

std::string CurrentDir() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

std::string Join(const std::string& base, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : base + "/" + path;
}

int Usage(const std::string& why) {
  Say("vorlanis-headless: " + why);
  Say("usage: vorlanis-headless [--dir DIR] [--script FILE] [--clock \"YY/MM/DD HH:MM:SS\"] [--sound-log FILE]");
  return 2;
}

// The run itself; paths are relative to the current folder.
int Run(const HeadlessRun& run, const std::function<int()>& gameMain) {
  const std::string startDir = CurrentDir();
  std::time_t start;
  if (!ParseClock(run.clock.empty() ? kDefaultClock : run.clock, start)) return Usage("bad --clock: " + run.clock);
  UseSdlScreen();
  try {
    OpenFont();
  } catch (const std::runtime_error& e) {
    Say(e.what());
    return 1;
  }
  if (run.warmGlyphs) StartGlyphWarmUp();
  struct StopWarmUp {
    ~StopWarmUp() { StopGlyphWarmUp(); }
  } stopWarmUp;
  std::vector<ScriptCommand> script;
  try {
    script = ParseScript(run.script, startDir);
  } catch (const ScriptError& e) {
    Say(std::string("vorlanis-headless: ") + e.what());
    return 2;
  }
  std::FILE* soundLog = nullptr;
  if (!run.soundLog.empty() && !(soundLog = std::fopen(Join(startDir, run.soundLog).c_str(), "wb"))) {
    Say("vorlanis-headless: cannot write " + run.soundLog);
    return 2;
  }
  if (!run.dir.empty() && ::chdir(run.dir.c_str()) != 0) {
    if (soundLog) std::fclose(soundLog);
    Say("vorlanis-headless: cannot enter " + run.dir);
    return 2;
  }

  IgnoreFileSizeSignal();
  HeadlessBackend backend;
  backend.Start(std::move(script), start, soundLog, run.onInput);
  Install(&backend);
  ResetInput();
  int rc = 0;
  GameBegins();
  try {
    rc = gameMain();
  } catch (const ProgramEnd& e) {
    rc = e.exitCode;
  } catch (const Stall& s) {
    Say("vorlanis-headless: " + s.message);
    rc = 3;
  } catch (const RuntimeError& e) {
    Say(std::string("vorlanis-headless: unhandled ") + e.what());
    rc = 1;
  } catch (const std::exception& e) {
    Say(std::string("vorlanis-headless: ") + e.what());
    rc = 1;
  }
  Install(nullptr);
  ResetInput();
  if (soundLog) std::fclose(soundLog);
  if (::chdir(startDir.c_str()) != 0) Say("vorlanis-headless: cannot go back to " + startDir);
  return rc;
}

}  // namespace

}  // namespace detail

int RunHeadless(const HeadlessRun& run, const std::function<int()>& gameMain) { return detail::Run(run, gameMain); }

int RunHeadless(int argc, char** argv, const std::function<int()>& gameMain) {
  HeadlessRun run;
  run.warmGlyphs = true;
  std::string scriptFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--dir") {
      ok = value(run.dir);
    } else if (a == "--script") {
      ok = value(scriptFile);
    } else if (a == "--clock") {
      ok = value(run.clock);
    } else if (a == "--sound-log") {
      ok = value(run.soundLog);
    } else {
      return detail::Usage("unknown option " + a);
    }
    if (!ok) return detail::Usage(a + " needs a value");
  }
  if (scriptFile.empty() || scriptFile == "-") {
    run.script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(scriptFile, std::ios::binary);
    if (!in) {
      ThrowIfShort(errno);
      return detail::Usage("cannot read " + scriptFile);
    }
    run.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return RunHeadless(run, gameMain);
}

}  // namespace con
