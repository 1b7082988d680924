// The player ready for the next hand, by the ready button or by the ready countdown running
// out: the hand prepared once, and the server told.
#pragma once

namespace tavlo {

// Before the first hand the player is ready for: the hand reset, the seats and both rings
// emptied. Once, until the hand's handPrepared is cleared again.
void PrepareHand();
// The ready button pressed: the hand prepared, and the server told unless a game runs.
void ReadyPressed();

}  // namespace tavlo
