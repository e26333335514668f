#pragma once
// A music file rendered as the window plays it, for checking its levels.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/device_measures.h"

namespace con {

// Renders the MIDI file at `path` through the window's own music path (the
// same synthesizer, settings, gain, sound font and mixing) from its start to
// the end of its last echo: 16-bit stereo frames at kMusicRate, interleaved.
// False, with the reason in `error`, when the file or the sound font cannot
// be read, or the game's own reader refuses the piece.
bool RenderMusic(const std::string& path, std::vector<int16_t>& stereo, std::string& error);

}  // namespace con
