// The hand's level face and trump code (hand().jipai(), hand().zhuhuase()) as the commands
// report them; the resets between hands put both back to 0.
#pragma once

namespace tavlo {

// The deal names the level face.
void SetHandLevel(int face);
// A declaration names the trump code.
void SetTrump(int code);
// The kitty is taken: a code beyond the four suits plays as no trump.
void NormaliseTrump();

}  // namespace tavlo
