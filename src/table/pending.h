// Stand-ins for table handlers whose real code is not written yet; each is declared in
// its own header (handlers.h) and defined in pending.cpp until then.
#pragma once

#include "table/handlers.h"

namespace tavlo {

// Key press on the table surface (keyCode as the platform numbers keys, 112 = F1, the
// boss key; shift: 1 Shift, 2 Ctrl, 4 Alt).
void Pic1_KeyDown(int keyCode, int shift);

// Paints the window frame around the table surface (framed window sizes only).
void DrawSkin();

}  // namespace tavlo
