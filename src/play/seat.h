// Seat bytes of server packets turned into places at this table.
#pragma once

#include "cards/cardcode.h"

#include <cstdint>

namespace tavlo {

// The RelSeat (0 own, 1 left, 2 opposite, 3 right) of a seat byte: its low four bits hold
// a seat bit, the high four are ignored. Always 0 to 3; while the own seat bit is still 0
// it is the seat's own index.
int RelSeat(std::uint8_t seatByte);

}  // namespace tavlo
