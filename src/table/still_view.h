// The table as it stood when the game at it ended. The client resets itself and leaves at
// once, while the player may stay to look at what was played: a picture of the surface is
// kept over it until the table is minimised or the link connects again. The pointer goes
// through the picture to the controls beneath, so the exit button still works.
#pragma once

namespace tavlo {

void HoldTableStill();
void ReleaseTableStill();
bool TableHeldStill();

}  // namespace tavlo
