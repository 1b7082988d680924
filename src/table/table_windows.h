// The table's other top-level windows: the side windows, the boxes and the zoom videos.
// Each is made transient for the table window as it shows, so that a window manager keeps
// it above the table (left alone, Qt names its hidden leader window, and the table may
// stand over it), is kept out of the task bar, and the boss key works from each of them
// as it does from the chat box.
#pragma once

namespace tavlo {

class MainForm;

// Watches the program's windows for as long as the table window lives.
void WatchTableWindows(MainForm& table);

}  // namespace tavlo
