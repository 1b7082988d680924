// Leaving the table: LeaveTable ends the hand, tells the server (directly on the socket, ahead of
// anything still queued) and stops the link; ResetUnseated returns the whole client to
// the state of a player who sits at no table, socket closed and rings empty.
#pragma once

#include "common/state_commands.h"

namespace tavlo {

void LeaveTable();
// The reset minimises the table window, unless a game-over box keeps the table up for the
// player to look at.
enum class TableAfterReset { Minimised, KeptUp };
void ResetUnseated(TableAfterReset table = TableAfterReset::Minimised);
// ResetUnseated for a seat given up for the hall (the watchdog's return, the exit dialog's
// leave), which takes the hand at the table with it.
void GiveUpSeat();

}  // namespace tavlo
