#include "commands/packet_check.h"

namespace tavlo {

bool PacketFits(const GamePacket& packet) {
    switch (packet[CmdCodeByte]) {
    case CmdFaPai:
        // CardCount (byte 8) cards go into the own hand's slots, four bytes each from 16.
        return packet[8] <= HandSlots;
    default:
        // Fixed-offset fields only: every read lies inside the 272 bytes.
        return true;
    }
}

}  // namespace tavlo
