// Builds the table window as start-up does for a given screen: the layout factors, the
// picture tables, the window and surface sizes and the two bars, then the seat panels and
// the play area.
#pragma once

#include "cards/image_tables.h"
#include "common/state_link_pure.h"
#include "platform/screen.h"
#include "table/build.h"
#include "table/mainform.h"

#include <QSize>

namespace tavlo::testing {

inline MainForm& BuildTableFor(QSize screen) {
    setScreenSizeOverride(screen);
    const bool full = screen.width() >= 1024 && screen.height() >= 768;
    g_scaleX = full ? 1.0f : 800.0f / 1024.0f;
    g_scaleY = full ? 1.0f : 600.0f / 768.0f;
    FillImageTables(!full);
    MainForm& f = mainForm();
    const int winW = screen.width() > 1024 ? 1040 : screen.width();
    const int winH = screen.height() > 768 ? 796 : screen.height();
    f.resize(winW, winH);
    f.Pic1->setGeometry(screen.width() > 1024 ? 8 : 0, screen.height() > 768 ? 20 : 0,
                        screen.width() > 1024 ? winW - 16 : winW, screen.height() > 768 ? winH - 28 : winH);
    if (!full) {
        f.Pic1->setPicture(f.Pic2->Picture());
        f.imgDilan->Move(0, 0, 800, 117 * g_scaleY);
        f.imgDinglan->Move(0, 0, 800, 96 * g_scaleY);
    }
    f.imgDilan->setTop(f.Pic1->height() - f.imgDilan->Height());
    f.imgDinglan->Move(0, 0);
    BuildSeatPanels();
    BuildPlayArea();
    return f;
}

}  // namespace tavlo::testing
