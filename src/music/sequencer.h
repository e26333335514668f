#pragma once
// A song's events handed to a synthesizer block by block, as the game plays
// every MIDI piece. The clock is the one a MIDI file player clocked by its
// synthesizer keeps: the whole milliseconds the synthesizer has rendered
// since the piece's start, at the start of each of its blocks, the tick
// reached rounded from them, a tempo change counting from the block it is
// met in; every event whose time has come goes at the start of that block,
// track by track. So a piece sounds, to the sample, as it did through such
// a player; unlike one, the game bounds what a block sends, whatever the
// tempo map: the rest waits, in order, for the next blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "music/song.h"

namespace music {

// What a block may send: events, a system message counting one for each
// three of its bytes. A busier moment is spread over the blocks after it.
inline constexpr int kMostEventsABlock = 256;
// What the blocks send a second, counted as they play: a budget refilled
// at this rate as the milliseconds pass, from which a block takes what it
// sends, and which holds no more than a block's worth. The busiest of the
// game's own pieces sends some 40 a second, 15 at once; a note costs the
// synthesizer tens of microseconds, so this many take a tenth of a core at
// most. A piece that asks for more (a loop of a tick holding thousands of
// notes, a tempo map that crowds a pass into a block) plays slower than it
// asks, never busier.
inline constexpr double kMostEventsASecond = 5000;

class Sequencer {
 public:
  // Plays `song` from its beginning; one that plays again starts anew the
  // block it ends in (one that lasts no time plays once).
  Sequencer(std::shared_ptr<const Song> song, bool again);

  // The events of the block that starts `msec` milliseconds into the piece
  // (0 at its first block, never less than the block before), in the order
  // they go, to `send` (the event and the track holding it). False once the
  // song has ended: it plays once, and every event has gone and every track
  // reached its end.
  using Send = std::function<void(const Event&, const Track&)>;
  bool Block(int64_t msec, const Send& send);
  bool Ended() const { return ended_; }

 private:
  // Sends what is due of every track at `ticks`, within the budget; true
  // when every track has gone to its end.
  bool SendDue(const Send& send);
  void StartPass(int64_t msec);
  void SetTempo(uint32_t microseconds);

  std::shared_ptr<const Song> song_;
  bool again_;
  bool lasts_ = false;
  bool ended_ = false;
  std::vector<size_t> next_;  // a track's next event
  double budget_ = kMostEventsABlock;
  // The MIDI file player's clock: milliseconds and ticks where the tempo
  // last changed, milliseconds a tick since, and where it stands now.
  int64_t startMsec_ = 0, curMsec_ = 0;
  int64_t startTicks_ = 0, curTicks_ = 0;
  float msecATick_ = 0;
};

}  // namespace music
