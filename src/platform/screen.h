// Size of the screen in logical pixels. Tests and the demo inject a size, since the
// offscreen platform always reports 800x800.
#pragma once

#include <QSize>

namespace tavlo {

QSize ScreenSize();
void setScreenSizeOverride(QSize size);  // an invalid size removes the override

}  // namespace tavlo
