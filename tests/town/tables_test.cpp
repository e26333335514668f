// The town's fixed tables, whole.
#include <gtest/gtest.h>

#include "town/hotel.h"

namespace game {
namespace {

// The fee of a week and the hit points it brings, room by room; the lobby
// brings none and costs nothing.
TEST(HotelRoomTable, EveryRoomsFeeAndGain) {
  const HotelRoom want[5] = {{0, 0}, {10, 1}, {50, 10}, {250, 100}, {1000, 1000}};
  for (int room = 1; room <= 5; ++room) {
    EXPECT_EQ(HotelRoomOf(room).fee, want[room - 1].fee) << "the fee of room " << room;
    EXPECT_EQ(HotelRoomOf(room).gain, want[room - 1].gain) << "the gain of room " << room;
  }
}

}  // namespace
}  // namespace game
