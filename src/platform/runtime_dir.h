// The user's own runtime folder, for the window-link sockets and the single-instance lock:
// $XDG_RUNTIME_DIR when set; otherwise "tavlo-<uid>" in $TMPDIR (or the system's temporary
// folder), created for the user alone. A shared folder is never used directly: another
// user could take a name in it first.
#pragma once

#include <QString>

namespace tavlo {

// Empty when no private folder can be had (the fallback exists but is not the user's own
// real folder, or is open to others).
QString UserRuntimeDir();

}  // namespace tavlo
