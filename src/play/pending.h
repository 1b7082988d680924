// Play-flow services that later work fills in.
#pragma once

namespace tavlo {

// Fills the score board with the stored board of hand n (n = 0 loads nothing).
void LoadScoreBoard(int n);

}  // namespace tavlo
