// The music command strings the game sends: handed to the front end in
// charge, which plays them or logs them.
#include "console/backend.h"
#include "console/console.h"

namespace con {

void SendMusicCommand(std::string_view command) { detail::Current().Music(command); }
void ExpectMidiMusic() { detail::Current().ExpectMidi(); }

}  // namespace con
