// The one handler of the packets the game server sends.
#pragma once

#include "common/types.h"

#include <cstdint>

namespace tavlo {

// Handles one received packet: keeps its server tag (not for a reconnect reply) and runs
// the section of its command. A packet whose counts or fields do not fit the client's
// tables is dropped whole, tag included. Called by the pump only.
void DispatchCommand(const GamePacket& packet);

using CommandSection = void (*)(const GamePacket&);

struct CommandEntry {
    std::uint8_t code;
    CommandSection section;
};

// The sections in the order the command code is tested; nullptr for a code without one.
CommandSection FindSection(std::uint8_t code);

}  // namespace tavlo
