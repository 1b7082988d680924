// CmdSettle (9): the end of a hand's last trick, then the settlement.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

void OnSettle(const SettleCommand& settle);

}  // namespace tavlo
