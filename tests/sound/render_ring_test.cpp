// The ring between the render thread and the audio callback: what the
// callback hears after a change of piece, and when it wakes the thread.
#include "sound/render_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using con::detail::RenderRing;

// Writes a block of one value, as the thread would.
void WriteBlock(RenderRing& ring, int16_t value) {
  std::vector<int16_t> block(RenderRing::kRenderFrames * ring.Channels(), value);
  ring.Write(block.data());
}

// Writes blocks while the ring has room for one.
int Fill(RenderRing& ring, int16_t value) {
  int blocks = 0;
  for (; ring.Room(); ++blocks) WriteBlock(ring, value);
  return blocks;
}

// The ring's measures, in frames: a block the thread makes at a time, what
// it keeps ahead of the device (over a third of a second at 44,100 Hz),
// the half it is woken at, and room for what is ahead of an old piece and
// a new.
TEST(RenderRing, ItsMeasures) {
  EXPECT_EQ(RenderRing::kRenderFrames, 1024u);
  EXPECT_EQ(RenderRing::kAheadFrames, 16384u);
  EXPECT_EQ(RenderRing::kLowFrames, 8192u);
  EXPECT_EQ(RenderRing::kRingFrames, 32768u);
}

// After a change the callback's next block is the new piece's, whatever of
// the old was still ahead.
TEST(RenderRing, AChangeIsHeardAtTheCallbacksNextBlock) {
  RenderRing ring(1);
  EXPECT_EQ(Fill(ring, 1), static_cast<int>(RenderRing::kAheadFrames / RenderRing::kRenderFrames));
  ring.Cut();
  WriteBlock(ring, 2);
  std::vector<int16_t> out(2048, 0);
  ring.MixInto(out.data(), out.size());
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[RenderRing::kRenderFrames - 1], 2);
  EXPECT_EQ(out[RenderRing::kRenderFrames], 0);  // nothing more made yet
}

// Changes one after another before the callback comes fill the ring to its
// end behind the old pieces; the callback that passes over them makes room,
// and says so, though nothing of the newest piece is there to take.
TEST(RenderRing, TheCallbackThatPassesOverOldPiecesWakesTheThread) {
  RenderRing ring(2);
  Fill(ring, 1);
  ring.Cut();
  Fill(ring, 2);
  ring.Cut();
  EXPECT_FALSE(ring.Room());  // the ring's end: the old pieces unread behind
  std::vector<int16_t> out(2 * 2048, 0);
  EXPECT_TRUE(ring.MixInto(out.data(), 2048));
  EXPECT_TRUE(ring.Room());
  EXPECT_EQ(out[0], 0);
  // A callback that takes nothing and passes over nothing has made no room.
  EXPECT_FALSE(ring.MixInto(out.data(), 2048));
}

// The thread is woken only once what is ahead of the device has fallen to
// half of what it keeps, so that it renders in runs.
TEST(RenderRing, TheThreadIsWokenWhenWhatIsAheadFallsToHalf) {
  RenderRing ring(1);
  Fill(ring, 1);
  std::vector<int16_t> out(RenderRing::kRenderFrames, 0);
  int calls = 0;
  while (!ring.MixInto(out.data(), out.size())) ++calls;
  EXPECT_EQ(calls, static_cast<int>((RenderRing::kAheadFrames - RenderRing::kLowFrames) / RenderRing::kRenderFrames) - 1);
}

}  // namespace
