#pragma once
// The decoders of a player's sampled music, each reading the file's
// descriptor itself on the thread that renders. Internal to sound/.
#include <memory>
#include <string>

#include "music/music_files.h"
#include "sound/sampled_file.h"
#include "sound/sampled_piece.h"

namespace con::detail {

// Null with `why` set when the library cannot decode the file, or (while
// decoders are held to the check) when what it reads of the sound is not
// what the game's check found in `checked`: of a WAVE or an AIFF, what
// libsndfile reads of its format, where its samples start and their
// frames; of an MP3, the channels and rate libmpg123 starts at. libsndfile
// is shown the file without the chunks the check hid (`checked.hidden`).
std::unique_ptr<SampledDecoder> OpenSndfileDecoder(std::unique_ptr<SampledFile> file,
                                                   const music::SampledMusic& checked, std::string& why);
std::unique_ptr<SampledDecoder> OpenMpegDecoder(std::unique_ptr<SampledFile> file, const music::SampledMusic& checked,
                                                std::string& why);

}  // namespace con::detail
