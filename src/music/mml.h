#pragma once
// The music macro language our scores are written in, compiled to a song.
//
// Each line starts with the letter of its channel, A to P (MIDI channels 1
// to 16; J is the percussion channel), and the lines of one channel follow
// on from each other; ";" starts a comment. Commands:
//   c d e f g a b  a note; "+" or "#" sharpens it, "-" flattens it; then an
//                  optional length and dots ("c8." is a dotted eighth)
//   r              a rest, with a length and dots like a note
//   &              ties the note before to the next one, of the same pitch
//   l N            the length of notes written without one (4 a quarter)
//   o N            the octave, 0 to 9 ("o4 c" is middle C, note 60)
//   > <            one octave up, one down
//   t N            the tempo in quarter notes a minute, for every channel
//   @ N            the General MIDI instrument, 0 to 127 (0 the piano)
//   v N            the channel's volume, 0 to 127
//   [ ... ]N       plays what is inside N times (2 without a number);
//                  after ":" inside, the last time round stops there
//   |              a bar line; it plays nothing
//   $              before a channel's first note or rest: the song plays
//                  again from its beginning each time it ends (the scenes'
//                  music, which sounds as long as the scene lasts)
#include <string>
#include <string_view>

#include "music/song.h"

namespace music {

// A score that does not compile: the place of the fault and what it is.
class MmlError : public std::runtime_error {
 public:
  MmlError(int line, int column, const std::string& what);
  int line, column;
};

// The song of a score: a tempo track, then a track for each channel that
// has a line, in channel order. Throws MmlError.
Song CompileMml(std::string_view score);

}  // namespace music
