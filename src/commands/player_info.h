// The player information block of a seat-information packet, as the table keeps it.
#pragma once

#include "common/state_commands.h"
#include "protocol/server_commands.h"

namespace tavlo {

// Overwrites every field of info that the block carries; voiceSexCode is left as it was.
void DecodePlayerInfo(PlayerInfo& info, const PlayerBlock& block);

}  // namespace tavlo
