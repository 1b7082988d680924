// The windows beside the table (side windows, boxes, dialogs) stay out of the desktop's
// task bar: only the table has an entry there.
#pragma once

class QWidget;

namespace tavlo {

// Gives a top-level window the skip-taskbar state (_NET_WM_STATE_SKIP_TASKBAR). Call it
// before the window is mapped, where the window manager reads the state as it takes the
// window on, and again once it is mapped, where the window manager may have dropped the
// state of a window that was hidden and shown at once. Does nothing outside X11.
void KeepOffTaskbar(QWidget& window);

}  // namespace tavlo
