// The ring between the render thread and the audio callback: what the
// callback's pass tells the thread, which sleeps until told.
#include "console/render_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using con::detail::RenderRing;

// Fills the ring as the render thread does, while it has room.
void WriteWhileRoom(RenderRing& ring, int16_t value) {
  const std::vector<int16_t> block(RenderRing::kRenderFrames * 2, value);
  while (ring.Room()) ring.Write(block.data());
}

// Two changes of piece before the callback's next pass (a scene closed, its
// silence rendered, the next scene's piece played) leave the ring full of
// what is not to be heard: the pass that skips it all takes no frame, yet
// it frees the room and must wake the thread, which would otherwise sleep
// with the new piece unrendered until the game's next wish.
TEST(RenderRing, APassThatSkipsWhatIsNotToBeHeardWakesTheThread) {
  RenderRing ring(2);
  WriteWhileRoom(ring, 100);
  ring.Cut();
  WriteWhileRoom(ring, 0);
  ring.Cut();
  ASSERT_FALSE(ring.Room());
  std::vector<int16_t> out(RenderRing::kRenderFrames * 2, 0);
  EXPECT_TRUE(ring.MixInto(out.data(), RenderRing::kRenderFrames));
  EXPECT_EQ(out, std::vector<int16_t>(out.size(), 0));
  EXPECT_TRUE(ring.Room());
  // Nothing written since, nothing skipped: a pass over an idle ring does
  // not wake the thread to no purpose.
  EXPECT_FALSE(ring.MixInto(out.data(), RenderRing::kRenderFrames));
}

}  // namespace
