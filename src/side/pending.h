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
// frmExit.Label2, the warning that leaving a running hand costs points.
void SetExitWarningVisible(bool visible);
bool ExitWarningVisible();

// Empties the score board (names, avatars, State(0..7)) and the list of hands (names,
// avatars, Num, Grade(0..3)).
void ClearScoreAndHero();
// Unloads the game-over notice frmOtherExit.
void UnloadOtherExit();
// frmOtherExit with text in Label1, centred over the table window, topmost, shown.
void ShowOtherExitNotice(const QString& text);

}  // namespace tavlo
