// Checks of a decoded server command against the table as it stands: what a packet may
// carry depends on what the hand already holds.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

// False for a kitty the own hand's slots cannot take (more than eight cards, or a second
// kitty that would pass 33 cards). Such a packet is dropped whole. A play is never dropped
// here: a seat's row stops at its last place, and the turn goes on.
bool FitsTable(const ServerCommand& command);

}  // namespace tavlo
