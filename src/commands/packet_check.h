// Limits of the server's packets against the client's tables.
#pragma once

#include "common/types.h"

namespace tavlo {

// False when a count or field of the packet would index past a table or read past the
// packet's last byte; such a packet changes nothing at all.
bool PacketFits(const GamePacket& packet);

}  // namespace tavlo
