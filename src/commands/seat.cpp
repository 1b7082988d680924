/*
 * Turns seat bytes into places counted from the own seat: index 0 seen from own index 1 gives (0 +
 * 4 - 1) % 4 = 3.
 */
#include "commands/seat.h"

#include "cards/cardcode.h"
#include "common/state_play.h"

namespace tavlo {

int RelSeatFrom(std::uint8_t seatByte, std::uint8_t ownSeatBit) {
    const int seat = BitToIndex(static_cast<std::int16_t>(seatByte & 0x0F));
    const int own = BitToIndex(static_cast<std::int16_t>(ownSeatBit & 0x0F));
    return (seat + 4 - own) % 4;
}

int RelSeat(std::uint8_t seatByte) { return RelSeatFrom(seatByte, g_seat[0].seatBit); }

}  // namespace tavlo
