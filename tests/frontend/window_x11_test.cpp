// The window on a real X display (an Xvfb the test starts): the game
// program ended at moments of its first second the ways a player ends it,
// with a display in front that takes the game's second connection late; and
// the window's wait on the display.
//
// Compiled alone (tests/CMakeLists.txt): Xlib's macros (None, Status, Bool)
// reach no other test file. They come after the game's headers, whose names
// they would take.
#include "common/hang_watch.h"
#include "common/test_folder.h"
#include "frontend/window_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kGameFolder = fs::path(VORLANIS_BUILD_DIR) / "game";

// A program started with posix_spawn (safe beside the test program's
// threads), with the environment given and its standard error to a file.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& dir,
            const fs::path& errorFile, int* spawnError = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawnError) *spawnError = rc;
  return rc == 0 ? pid : -1;
}

// This process's environment without the names given.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool dropped = false;
    for (const std::string& name : names) dropped = dropped || entry.rfind(name + "=", 0) == 0;
    if (!dropped) env.push_back(entry);
  }
  return env;
}

// An Xvfb of the test's own, on the first display number free, ready once
// made (it says its number when it takes connections). It ends when its
// last client has gone, this one's connection the last: with the test
// program, however that ends.
class XServer {
 public:
  XServer() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    int error = 0;
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-terminate", "-nolisten", "tcp", "-screen", "0",
                  "1280x1024x24"},
                 EnvironmentWithout({}), {}, "/dev/null", &error);
    missing_ = error == ENOENT;
    ::close(ready[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) name_ = ":" + number;
    if (!name_.empty()) held_ = XOpenDisplay(name_.c_str());
    if (!held_) name_.clear();
  }
  ~XServer() {
    if (held_) XCloseDisplay(held_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool Missing() const { return missing_; }
  // ":N"; "" where the server did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  bool missing_ = false;
  std::string name_;
  Display* held_ = nullptr;
};

// A display in front of an X server that takes a program's later
// connections late: once such a connection sends a message to a window (X's
// SendEvent), it and what follows are taken only when the program's first
// connection has closed. X orders the requests of one connection, never
// those of two, so this is an order a server may take them in; it is the
// one in which a close ended the game with an X error, SDL's wake-up
// message to the window (on its second connection) taken after the window's
// destruction (on its first).
class LateOtherConnections {
 public:
  explicit LateOtherConnections(const std::string& server) : server_(server.substr(1)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The first display number free in the abstract names, where an X
    // client looks first.
    for (int number = 1000; number < 1100 && name_.empty(); ++number)
      if (Bind(listener_, number)) name_ = ":" + std::to_string(number);
    if (name_.empty() || ::listen(listener_, 8) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0) {
      name_.clear();
      return;
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~LateOtherConnections() {
    if (thread_.joinable()) {
      if (::write(stop_[1], "", 1) != 1) {
        // The thread ends with the pipe's other end all the same.
      }
      thread_.join();
    }
    for (Link& link : links_) Drop(link);
    for (int fd : {listener_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
  }
  // ":N"; "" where it could not be set up.
  const std::string& Name() const { return name_; }

 private:
  struct Link {
    int client = -1, server = -1;
    bool first = false;
    // The client's bytes: its setup, then whole requests; what has not
    // been sent on, and whether it is held.
    std::string pending;
    bool setupDone = false, held = false, little = true;
  };

  static sockaddr_un Address(const std::string& number, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + number;
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return address;
  }
  static bool Bind(int fd, int number) {
    socklen_t length = 0;
    const sockaddr_un address = Address(std::to_string(number), length);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  }
  static void Drop(Link& link) {
    for (int* fd : {&link.client, &link.server})
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
  }
  static bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  // The length of the setup or request at the start of `bytes` (its numbers
  // least significant byte first where `little`), 0 while it is not all
  // there.
  static size_t Whole(const std::string& bytes, bool setupDone, bool little) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const auto word = [&](size_t i) { return static_cast<size_t>(little ? at(i) | at(i + 1) << 8 : at(i) << 8 | at(i + 1)); };
    size_t size = 0;
    if (!setupDone) {
      if (bytes.size() < 12) return 0;
      size = 12 + (word(6) + 3) / 4 * 4 + (word(8) + 3) / 4 * 4;
    } else {
      if (bytes.size() < 4) return 0;
      size = word(2) * 4;
      if (size == 0) {  // a big request: its length in the next four bytes
        if (bytes.size() < 8) return 0;
        size = (little ? word(4) | word(6) << 16 : word(4) << 16 | word(6)) * 4;
      }
    }
    return bytes.size() >= size ? size : 0;
  }
  // The client's bytes read: sent on, or kept while the link is held.
  bool FromClient(Link& link, const char* data, size_t size) {
    link.pending.append(data, size);
    return SendOn(link);
  }
  // Sends on the link's whole setup and requests, up to one that holds it.
  bool SendOn(Link& link) {
    // The setup's first byte says the order of the bytes of every number.
    if (!link.setupDone && !link.pending.empty()) link.little = link.pending[0] == 'l';
    for (size_t whole; !link.held && (whole = Whole(link.pending, link.setupDone, link.little)) > 0;) {
      // X's SendEvent: from here on the link's requests are held, while the
      // first connection is open.
      if (link.setupDone && !link.first && FirstOpen() && link.pending[0] == 25) {
        link.held = true;
        break;
      }
      if (!SendAll(link.server, link.pending.data(), whole)) return false;
      link.pending.erase(0, whole);
      link.setupDone = true;
    }
    return true;
  }
  void Run() {
    for (;;) {
      std::vector<pollfd> waits = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const Link& link : links_) {
        waits.push_back({link.client, POLLIN, 0});
        waits.push_back({link.server, POLLIN, 0});
      }
      if (::poll(waits.data(), waits.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (waits[0].revents != 0) return;
      bool firstGone = false;
      for (size_t i = 0; i < links_.size(); ++i) {
        Link& link = links_[i];
        char buffer[65536];
        bool gone = false;
        if (waits[2 + 2 * i].revents != 0) {
          const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
          gone = n <= 0 || !FromClient(link, buffer, static_cast<size_t>(n));
        }
        if (!gone && waits[3 + 2 * i].revents != 0) {
          const ssize_t n = ::recv(link.server, buffer, sizeof buffer, 0);
          gone = n <= 0 || !SendAll(link.client, buffer, static_cast<size_t>(n));
        }
        if (gone) {
          firstGone = firstGone || link.first;
          Drop(link);
        }
      }
      links_.erase(std::remove_if(links_.begin(), links_.end(), [](const Link& l) { return l.client < 0; }),
                   links_.end());
      // The first connection closed: the others' held requests go on.
      if (firstGone)
        for (Link& link : links_) {
          link.held = false;
          if (!SendOn(link)) Drop(link);
        }
      // Last, so that the links above are those polled.
      if (waits[1].revents != 0) Accept();
    }
  }
  bool FirstOpen() const {
    return std::any_of(links_.begin(), links_.end(), [](const Link& l) { return l.first && l.client >= 0; });
  }
  void Accept() {
    Link link;
    link.client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    link.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = Address(server_, length);
    if (link.client < 0 || ::connect(link.server, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      Drop(link);
      return;
    }
    // The program's first connection: the first made while none was open.
    link.first = links_.empty();
    links_.push_back(std::move(link));
  }

  std::string server_;
  std::string name_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::vector<Link> links_;
  std::thread thread_;
};

// The calling thread (and what it starts) on one processor of those it may
// use, for as long as this lives.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    sched_getaffinity(0, sizeof old_, &old_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &old_)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OnOneProcessor() { sched_setaffinity(0, sizeof old_, &old_); }

 private:
  cpu_set_t old_;
};

enum class End { CloseButton, QuitKey };

// How one run of the game ended: its exit code (-1: by a signal, or not at
// all) and what it said on its standard error.
struct Ending {
  int exit = -1;
  std::string said;
};

// The window manager's close (WM_DELETE_WINDOW), or the town's "#" (quit
// without saving) typed into the window, each sent on a connection of its
// own as another program would.
void Send(const std::string& display, Window window, End end) {
  // A window gone before this reaches it is the game's failure, seen in how
  // it ended; Xlib's own handler would end the test program.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return;
  XEvent e;
  std::memset(&e, 0, sizeof e);
  if (end == End::CloseButton) {
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &e);
  } else {
    const KeyCode code = XKeysymToKeycode(x, XK_numbersign);
    e.xkey.type = KeyPress;
    e.xkey.window = window;
    e.xkey.root = DefaultRootWindow(x);
    e.xkey.same_screen = True;
    e.xkey.keycode = code;
    // "#" is the shifted symbol of its key on the server's keyboard.
    e.xkey.state = XkbKeycodeToKeysym(x, code, 0, 0) == XK_numbersign ? 0 : ShiftMask;
    // The press alone: the game ends on it.
    XSendEvent(x, window, False, NoEventMask, &e);
  }
  XCloseDisplay(x);
}

// Far above what a start or an end takes on a busy machine under the
// sanitizers: only a game that never shows its window, or never ends, meets
// it.
constexpr int kGiveUpMs = 120'000;

// Starts the game program in a fresh game folder on `gameDisplay`, waits
// for its window to be shown on `display` (the same server), lets `after`
// pass and ends it as `end` says; then waits for its end.
Ending PlayAndEnd(const std::string& display, const std::string& gameDisplay, End end,
                  std::chrono::milliseconds after) {
  Ending ending;
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return ending;
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);
  // A fresh copy of the game folder the build lays out, in the test's own.
  static int runs = 0;
  const fs::path dir = testing_support::OwnFolder() / ("game-" + std::to_string(++runs));
  fs::copy(kGameFolder, dir, fs::copy_options::recursive);
  const fs::path err = testing_support::OwnFolder() / ("said-" + std::to_string(runs) + ".txt");
  std::vector<std::string> env =
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"});
  env.push_back("DISPLAY=" + gameDisplay);
  // No sound device on a test machine; the audio thread runs as it would.
  env.push_back("SDL_AUDIODRIVER=dummy");
  const pid_t pid = Spawn({(fs::path(VORLANIS_BUILD_DIR) / "vorlanis").string()}, env, dir, err);
  // Readable once the game has ended (glibc 2.36 declares pidfd_open
  // without C linkage).
  const int exited = pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
  // The window shown: the first window mapped on the test's display. A
  // game that ends first ends the wait too.
  Window window = 0;
  while (exited >= 0 && window == 0) {
    while (window == 0 && XPending(x) > 0) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type == MapNotify) window = e.xmap.window;
    }
    pollfd waits[2] = {{ConnectionNumber(x), POLLIN, 0}, {exited, POLLIN, 0}};
    if (window != 0 || ::poll(waits, 2, kGiveUpMs) <= 0 || waits[1].revents != 0) break;
  }
  if (window != 0) {
    std::this_thread::sleep_for(after);
    Send(display, window, end);
  }
  XCloseDisplay(x);
  if (exited >= 0) {
    pollfd gone{exited, POLLIN, 0};
    if (::poll(&gone, 1, kGiveUpMs) <= 0) {
      ::kill(pid, SIGKILL);
      ending.said = "(did not end; killed)\n";
    }
    ::close(exited);
  }
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ending.exit = WEXITSTATUS(status);
  ending.said += testing_support::ReadWholeFile(err);
  fs::remove_all(dir);
  return ending;
}

// The moments after the window appears at which it is ended, in the first
// second, while the glyphs are made and the sound font loads beside the
// game, and at its end.
constexpr int kMomentsMs[] = {250, 500, 750, 1000};

// Each way of ending, at every moment, on a display that takes the game's
// other connections late: exit code 0 and nothing said.
void ExpectCleanEnds(End end) {
  ASSERT_TRUE(fs::exists(kGameFolder / "VOR95-U.DAT")) << "build/game/ holds no game data";
  const XServer server;
  if (server.Missing()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh test installs it)";
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  const LateOtherConnections late(server.Name());
  ASSERT_FALSE(late.Name().empty()) << "no display could be set in front of Xvfb";
  // The game and the test that ends it on one processor, as on a machine
  // whose other processors are busy.
  const OnOneProcessor one;
  for (int ms : kMomentsMs) {
    const Ending ending = PlayAndEnd(server.Name(), late.Name(), end, std::chrono::milliseconds(ms));
    EXPECT_EQ(ending.exit, 0) << "ended " << ms << " ms after the window appeared; it said:\n" << ending.said;
    EXPECT_EQ(ending.said, "") << "ended " << ms << " ms after the window appeared";
  }
}

TEST(WindowOnX, TheCloseButtonEndsTheGameWithCodeZeroAndNothingSaid) { ExpectCleanEnds(End::CloseButton); }

TEST(WindowOnX, TheTownsQuitEndsTheGameWithCodeZeroAndNothingSaid) { ExpectCleanEnds(End::QuitKey); }

// The window's wait on an X display ends on what the display holds for the
// program: an event Xlib has already read from it (as the round trip of a
// frame's present reads what came before its answer), and the answer to a
// request SDL left unsent (as its reply to the window manager's ping). The
// wait is given no bound: only those end it.
TEST(WindowOnX, TheWaitEndsOnWhatTheDisplayHoldsForTheProgram) {
  const XServer server;
  if (server.Missing()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh test installs it)";
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  ::setenv("DISPLAY", server.Name().c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  ASSERT_TRUE(con::detail::OnX11(window));
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  Display* sdl = info.info.x11.display;
  const Window shown = info.info.x11.window;
  Display* other = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(other, nullptr);
  const Atom name = XInternAtom(sdl, "VORLANIS_WAIT", False);
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"an event Xlib has read",
       [&] {
         XEvent e;
         std::memset(&e, 0, sizeof e);
         e.xclient.type = ClientMessage;
         e.xclient.window = shown;
         e.xclient.format = 8;
         XSendEvent(other, shown, False, NoEventMask, &e);
         XSync(other, False);
         // Read with the answer to a round trip of SDL's connection.
         XSync(sdl, False);
       }},
      {"the answer to a request left unsent",
       [&] {
         // SDL's window hears of its properties' changes.
         XChangeProperty(sdl, shown, name, XA_STRING, 8, PropModeReplace, reinterpret_cast<const unsigned char*>("x"),
                         1);
       }},
  };
  testing_support::Watchdog watchdog("the window's wait");
  for (const Case& c : cases) {
    // Nothing left from before: every event read and taken.
    XSync(sdl, False);
    SDL_PumpEvents();
    watchdog.Now(std::string("the window's wait, left ") + c.what);
    c.leave();
    con::detail::WaitOnX11(window, -1);
  }
  XCloseDisplay(other);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
