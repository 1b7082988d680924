// The real windows behind the chat's side windows (Talk, huifu, VosSet), for the side
// windows' show, hide and placement.
#pragma once

#include "side/side_windows.h"

#include <QSize>

class QWidget;

namespace tavlo {

// The window of w, loaded when `load` is set; nullptr for the other side windows and
// for a window not loaded yet.
QWidget* ChatSideWindow(SideWindow w, bool load);
// The design size of Talk, huifu or VosSet; an empty size for the others.
QSize ChatSideWindowSize(SideWindow w);

}  // namespace tavlo
