#include "play/seat.h"

#include "game/hand.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

struct SeatCase {
    std::uint8_t seatByte;
    std::uint8_t ownBit;
    int rel;
};

TEST(RelSeat, ConversionTable) {
    const SeatCase cases[] = {
        // Own seat bit still 0: the seat's own index.
        {0x00, 0, 0}, {0x01, 0, 0}, {0x02, 0, 1}, {0x04, 0, 2}, {0x08, 0, 3},
        // High nibble ignored.
        {0x11, 0, 0}, {0xF4, 0, 2}, {0x80, 0, 0},
        // Several bits: the highest one counts.
        {0x0F, 0, 3}, {0x06, 0, 2},
        // Relative to the own seat.
        {0x01, 1, 0}, {0x02, 1, 1}, {0x04, 4, 0}, {0x08, 2, 2}, {0x01, 8, 1},
        {0x02, 8, 2}, {0x04, 8, 3}, {0x00, 4, 2}, {0xF2, 4, 3},
    };
    for (const SeatCase& c : cases) {
        EXPECT_EQ(RelSeatFrom(c.seatByte, c.ownBit), c.rel)
            << "seat byte " << int(c.seatByte) << " own bit " << int(c.ownBit);
    }
}

TEST(RelSeat, AlwaysZeroToThree) {
    for (int own = 0; own < 256; ++own)
        for (int b = 0; b < 256; ++b) {
            const int r = RelSeatFrom(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(own));
            ASSERT_GE(r, 0);
            ASSERT_LE(r, 3);
        }
}

TEST(RelSeat, ReadsTheOwnSeatBit) {
    EXPECT_EQ(RelSeat(0x04), 2);
    hand().setSeatBit(0, 4);
    EXPECT_EQ(RelSeat(0x04), 0);
    EXPECT_EQ(RelSeat(0x18), 1);
}

}  // namespace
}  // namespace tavlo
