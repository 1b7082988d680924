// The countdown engine: one seconds counter shared by the four kinds (declare, bury,
// turn, ready), one switch each. The commands start and stop the kinds; the pump counts
// the running one down once a second while logged in and acts for the player at 0.
// Seconds are measured on the monotonic clock.
#pragma once

namespace tavlo {

// Step 7 of the pump tick (on the link's ticked): each kind in the order declare, bury, turn, ready.
void CountdownStep();

// What each kind does when it runs out.
void CdDeclareExpired();
void CdBuryExpired();
void CdTurnExpired();
void CdReadyExpired();

}  // namespace tavlo
