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

#include <functional>

namespace tavlo::testing {

inline MainForm& BuildTableFor(QSize screen, const std::function<void()>& beforeBuild = {}) {
    setScreenSizeOverride(screen);
    // As start-up fits the window: a painted frame where the screen is larger than the
    // design, the small layout below 1024 x 768.
    const bool small = screen.width() < 1024 || screen.height() < 768;
    g_scaleX = small ? 800.0f / 1024.0f : 1.0f;
    g_scaleY = small ? 600.0f / 768.0f : 1.0f;
    FillImageTables(small);
    MainForm& f = mainForm();
    const bool wide = screen.width() > 1024, tall = screen.height() > 768;
    f.resize(wide ? 1040 : screen.width(), tall ? 796 : screen.height());
    f.Pic1->setGeometry(wide ? 8 : 0, tall ? 20 : 0, wide ? 1024 : screen.width(), tall ? 768 : screen.height());
    if (small) {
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
