// The one handler of the packets the game server sends.
#pragma once

#include "common/types.h"

namespace tavlo {

// Handles one received packet: decodes it, keeps its server tag (not for a reconnect
// reply) and runs the section of its command. A packet whose counts or fields do not fit
// the client's tables is dropped whole, tag included. Called by the pump only.
void DispatchCommand(const GamePacket& packet);

}  // namespace tavlo
