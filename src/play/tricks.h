// Plays on the table: every seat's cards as the server reports them, the trick's lead,
// the points taken, and the failed throws that the server turns into a forced play.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

// One CmdDaPai that carries cards: the lead is recorded at the trick's first play, a
// failed throw goes to DaPaiFail, any other play is shown at its seat.
void DaPai(const DaPaiCommand& play);

// A failed throw: the attempt shown under a two-second notice, then the forced play in
// its place as the trick's lead, and for the own seat the returned cards back in the hand.
void DaPaiFail(const DaPaiCommand& play);

}  // namespace tavlo
