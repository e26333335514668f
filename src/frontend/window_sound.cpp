// The window's music and beep, played by its mixer.
#include <string_view>

#include "frontend/window_backend.h"

namespace con::detail {

void WindowBackend::Beep() { mixer_.Beep(); }
void WindowBackend::Music(std::string_view command) { mixer_.Command(command); }
void WindowBackend::ExpectMidi() { mixer_.Preload(); }

}  // namespace con::detail
