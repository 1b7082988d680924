// Builds the table window as start-up does for a given screen: the layout factors, the
// picture tables, the window and surface sizes and the two bars, then the seat panels and
// the play area.
#pragma once

#include "cards/image_tables.h"
#include "common/state_link_pure.h"
#include "link/startup.h"
#include "platform/screen.h"
#include "table/build.h"
#include "table/mainform.h"

#include <QSize>

#include <functional>

namespace tavlo::testing {

inline MainForm& BuildTableFor(QSize screen, const std::function<void()>& beforeBuild = {}) {
    setScreenSizeOverride(screen);
    const WindowLayout l = ComputeWindowLayout(screen);
    g_scaleX = l.scaleX;
    g_scaleY = l.scaleY;
    FillImageTables(l.small());
    MainForm& f = mainForm();
    f.resize(l.window);
    f.Pic1->setGeometry(l.pic1);
    if (l.small()) {
        f.Pic1->setPicture(f.Pic2->Picture());
        for (int i = 0; i <= 1; ++i) f.Sysmsg[i].setFontSize(8);
        f.imgDilan->Move(0, 0, 800, 117 * g_scaleY);
        f.imgDinglan->Move(0, 0, 800, 96 * g_scaleY);
    }
    f.imgDilan->setTop(f.Pic1->height() - f.imgDilan->Height());
    f.imgDinglan->Move(0, 0);
    if (beforeBuild) beforeBuild();
    BuildSeatPanels();
    BuildPlayArea();
    return f;
}

}  // namespace tavlo::testing
