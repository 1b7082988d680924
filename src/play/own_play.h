// The own play from the raised cards of the hand: the illegal-play notice, or the play
// packet queued and the played pictures moved to the own row.
#pragma once

namespace tavlo {

// True only when a play packet was queued. A refused selection shows the notice ChuPai
// and changes nothing; with no card raised nothing happens.
bool judgechupai();

}  // namespace tavlo
