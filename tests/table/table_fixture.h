// Builds the table window as start-up does for a given screen (and the work area injected
// with setAvailableAreaOverride, if any): the layout factors, the
// picture tables, the window, its frame, the surface and the two bars, then the seat
// panels and the play area.
#pragma once

#include "app/startup.h"
#include "cards/image_tables.h"
#include "common/state_link_pure.h"
#include "game/hand.h"
#include "platform/screen.h"
#include "table/build.h"
#include "table/mainform.h"

#include <QSize>

#include <functional>

namespace tavlo::testing {

inline MainForm& BuildTableFor(QSize screen, const std::function<void()>& beforeBuild = {}) {
    setScreenSizeOverride(screen);
    // The whole screen, unless a test has injected the area a panel leaves.
    const WindowLayout l = ComputeWindowLayout(ScreenAvailableArea());
    g_scaleX = l.scaleX;
    g_scaleY = l.scaleY;
    FillImageTables(l.small());
    MainForm& f = mainForm();
    hand().openTable();  // the hand's part of start-up: no countdown, the ready button locked
    ApplyWindowLayout(l);
    if (beforeBuild) beforeBuild();
    BuildSeatPanels();
    BuildPlayArea();
    return f;
}

}  // namespace tavlo::testing
