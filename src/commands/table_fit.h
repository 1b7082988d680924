// Checks of a decoded server command against the table as it stands: what a packet may
// carry depends on what the hand already holds and what the seats have already played.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

// False for a kitty the own hand's slots cannot take (more than eight cards, or a second
// kitty that would pass 33 cards) and for a play that would take its seat past the 25
// cards a hand plays. Such a packet is dropped whole.
bool FitsTable(const ServerCommand& command);

}  // namespace tavlo
