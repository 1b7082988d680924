// The side windows by their names (SideWindow), as the table and the layers above it open,
// close and place them and ask whether one is shown. The side layer builds each window on
// first use and registers it here as it does; a window wanted before it is built is asked
// for (TableEvents::sideWindowAsked), which the side layer answers by building it on the
// spot. So a window's being shown, its size and its place are read here, never asked of
// the layers above. Nothing registered (the side layer not connected), the registry keeps
// what was asked as if the windows were there.
#pragma once

#include "common/types.h"

#include <QPoint>
#include <QSize>

class QWidget;

namespace tavlo {

// The side layer, as it builds the window of w.
void RegisterSideWindow(SideWindow w, QWidget* window);
// The side layer, as it unloads a window: the next use builds w afresh.
void ForgetSideWindow(const QWidget* window);

void ShowSideWindow(SideWindow w);
void HideSideWindow(SideWindow w);
bool SideWindowVisible(SideWindow w);
// Closes a window for good: it is hidden and its next use builds it afresh with the
// contents of its design (TableEvents::sideWindowUnloaded; the player card's values empty).
void UnloadSideWindow(SideWindow w);

// Size of a side window in pixels.
QSize SideWindowSize(SideWindow w);
// Moves a side window's top-left corner (screen pixels); topmost keeps it above the table.
void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost);
QPoint SideWindowPlace(SideWindow w);

}  // namespace tavlo
