// The window's wait on an X display. SDL's own wait there wakes itself with
// a message to the window, sent on a second connection SDL keeps to the
// display; the display may take that message after the window's
// destruction on the first (when the game ends within milliseconds of the
// wake), and answers with an error that Xlib's handler turns into an exit
// with code 1 as SDL closes that connection. This wait sends the display
// nothing: it sleeps on the connection SDL reads the window's events from.
//
// Built as a unit of its own (CMakeLists.txt): Xlib's macros (None, Status,
// Bool, ...) reach no other file of the folder.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "frontend/window_backend.h"

namespace con::detail {
namespace {

Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

}  // namespace

bool OnX11(SDL_Window* window) { return X11Display(window) != nullptr; }

void WaitOnX11(SDL_Window* window, int ms) {
  Display* display = X11Display(window);
  // Sends what SDL has left unsent (its answer to the window manager's
  // ping) and reads what the display has sent: events SDL's last round trip
  // left in Xlib's queue wake at once, as the socket no longer holds them.
  if (XPending(display) > 0) return;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  ::poll(&connection, 1, ms);
}

}  // namespace con::detail
