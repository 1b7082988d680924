// The end of a hand: the settlement written to the score board, the list of hands, the
// seats' money and levels and the table, then the ready countdown and the saved board.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

// Relies on the score board's lists being empty and the turn clock stopped.
void SettleRound(const SettleCommand& settle);

// The table is left: no hand settled, the running totals back to 0.
void ForgetSettledHands();

}  // namespace tavlo
