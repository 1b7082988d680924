// Size of the screen in logical pixels. Tests and the demo inject a size, since the
// offscreen platform always reports 800x800.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavlo {

QSize ScreenSize();
void setScreenSizeOverride(QSize size);  // an invalid size removes the override

// The part of the screen that windows may cover (without the desktop's panels); the
// whole screen when a size is injected without an area.
QRect ScreenAvailableArea();
// An area injected with the screen's size, as a desktop's panel leaves it; an invalid
// rectangle removes it.
void setAvailableAreaOverride(QRect area);
// Where a window of the given size goes so that the whole of it lies in area: topLeft
// where it already does, otherwise moved just far enough (to the area's top-left corner
// when the window is larger than the area).
QPoint KeptInside(const QRect& area, QPoint topLeft, QSize size);

}  // namespace tavlo
