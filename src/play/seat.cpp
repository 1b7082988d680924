#include "play/seat.h"

#include "cards/cardcode.h"
#include "common/state_play.h"

namespace tavlo {

int RelSeat(std::uint8_t seatByte) { return RelSeatFrom(seatByte, g_seat[0].seatBit); }

}  // namespace tavlo
