// The player information block of a seat-information packet (bytes 16..233).
#pragma once

#include "common/state_commands.h"
#include "common/types.h"

namespace tavlo {

// Overwrites every field of info that the block carries; voiceSexCode is left as it was.
void DecodePlayerInfo(PlayerInfo& info, const GamePacket& packet);

}  // namespace tavlo
