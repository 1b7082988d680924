// The resets between hands. None sends a packet or touches the seat identities.
#pragma once

namespace tavlo {

// Per-hand rule and display state back to the hidden, unplayed look and place.
void ResetForNewHand();
// Empties the seats' hands and the table bookkeeping; stops a running deal animation.
void ResetSeats();
// As ResetSeats, but keeps the deal position and also empties both network rings.
void ResetSeatsAndRings();
// A seat given up: ResetSeats, then ResetForNewHand.
void ResetSeatsAndHand();

}  // namespace tavlo
