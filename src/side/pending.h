// Chat and side-window services that later work fills in.
#pragma once

#include "common/types.h"
#include "side/side_windows.h"

#include <QPoint>
#include <QString>
#include <QSize>

namespace tavlo {

// Size of a side window in pixels (the design size until the windows exist).
QSize SideWindowSize(SideWindow w);
// Moves a side window's top-left corner (screen pixels); topmost keeps it above the table.
void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost);
QPoint SideWindowPlace(SideWindow w);

}  // namespace tavlo
