// CmdSettle (9): the end of a hand's last trick, then the settlement.
#pragma once

#include "common/types.h"

namespace tavlo {

void OnSettle(const GamePacket& packet);

}  // namespace tavlo
