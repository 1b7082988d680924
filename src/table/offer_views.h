// The buttons a hand offers the own player, redrawn from hand() whenever the group they
// follow changes: the play and hint buttons while a play is offered (turnChanged), the bury
// button while the own seat may bury (kittyChanged).
#pragma once

namespace tavlo {

void ShowPlayOffer();
void ShowBuryOffer();

}  // namespace tavlo
