// The window's music and beep, played by its mixer.
#include <string>
#include <string_view>

#include "frontend/testing.h"
#include "frontend/window_backend.h"

namespace con {
namespace detail {

void WindowBackend::Beep() { mixer_.Beep(); }
void WindowBackend::Music(std::string_view command) { mixer_.Command(command); }
void WindowBackend::ExpectMidi() { mixer_.Preload(); }
std::string WindowBackend::MusicSounding() { return mixer_.Sounding(); }
double WindowBackend::MusicSoundingSeconds() { return mixer_.SoundingSeconds(); }
uint64_t WindowBackend::MusicRenderedFrames() { return mixer_.RenderedFrames(); }
int64_t WindowBackend::SoundPasses() { return mixer_.Passes(); }

}  // namespace detail

std::string testing::WindowMusicSounding() { return detail::openWindow ? detail::openWindow->MusicSounding() : ""; }

double testing::WindowMusicSoundingSeconds() {
  return detail::openWindow ? detail::openWindow->MusicSoundingSeconds() : 0;
}

uint64_t testing::WindowMusicRenderedFrames() {
  return detail::openWindow ? detail::openWindow->MusicRenderedFrames() : 0;
}

int64_t testing::WindowSoundPasses() { return detail::openWindow ? detail::openWindow->SoundPasses() : 0; }

}  // namespace con
