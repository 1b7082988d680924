// Neutral stand-ins; delete each one when its real definition lands.
#include "table/pending.h"

namespace tavlo {

void Pic1_KeyDown(int, int) {}
void DrawSkin() {}

}  // namespace tavlo
