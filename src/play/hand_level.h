// The hand's trump code as the kitty leaves it; the deal and the declarations set the level
// and trump through the hand's own verbs.
#pragma once

namespace tavlo {

// The kitty is taken: a code beyond the four suits plays as no trump.
void NormaliseTrump();

}  // namespace tavlo
