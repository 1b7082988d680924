// Packets the code under test queued for the server.
#pragma once

#include "common/types.h"
#include "protocol/rings.h"

#include <vector>

namespace tavlo::testing_support {

// Everything queued since the last call, oldest first; the send ring is left empty.
inline std::vector<GamePacket> QueuedPackets() {
    std::vector<GamePacket> out;
    for (GamePacket p; SendRingTake(p);) out.push_back(p);
    return out;
}

}  // namespace tavlo::testing_support
