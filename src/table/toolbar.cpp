#include "table/toolbar.h"

#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_link_pure.h"
#include "common/state_play.h"
#include "common/state_side.h"
#include "common/state_table.h"
#include "common/types.h"
#include "game/hand.h"
#include "platform/screen.h"
#include "platform/url_opener.h"
#include "table/build.h"
#include "table/handlers.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/side_window_registry.h"
#include "table/table_events.h"

#include <QUrl>

#include <cmath>

namespace tavlo {

namespace {

QRect windowRect() { return mainForm().geometry(); }
QPoint surfaceOffset() { return mainForm().Pic1->pos(); }

void toggle(SideWindow w) {
    if (SideWindowVisible(w))
        HideSideWindow(w);
    else
        ShowSideWindow(w);
}

void toggleTalk() {
    if (SideWindowVisible(SideWindow::Talk)) {
        HideSideWindow(SideWindow::Talk);
        return;
    }
    ShowSideWindow(SideWindow::Talk);
    PlaceSideWindow(SideWindow::Talk, TalkPlacement(windowRect(), surfaceOffset(), g_scaleY < 1.0f), true);
}

void pressReady() {
    MainForm& f = mainForm();
    g_firstGame = false;
    if (hand().readyLocked()) return;
    LoadTablePicture(g_gifAnNiu[6], f.AnNiu[kReadyButton]);
    f.OK[0].setVisible(true);
    f.OK[0].ZOrderFront();
    // The hand stops the ready countdown, hides the clock and locks the button as it takes
    // the ready.
    emit tableEvents().readyPressed();
}

}  // namespace

void ShowReadyButtonPressed() {
    PictureArray& buttons = mainForm().AnNiu;
    if (!buttons.exists(kReadyButton)) return;
    buttons[kReadyButton].setVisible(true);
    LoadGifImage(g_gifAnNiu[6].toInt(), buttons[kReadyButton]);
}


namespace {

void toggleVosSet() {
    if (SideWindowVisible(SideWindow::VosSet)) {
        HideSideWindow(SideWindow::VosSet);
        return;
    }
    ShowSideWindow(SideWindow::VosSet);
    // A screen wider than the table gives it a frame on its sides; the formula is the
    // framed window's, so it goes by the frame.
    const bool wide = windowRect().width() > mainForm().Pic1->width();
    const QSize size = SideWindowSize(SideWindow::VosSet);
    // Kept on the screen: it has no title bar to drag it back by.
    const QPoint place =
        VosSetPlacement(windowRect(), surfaceOffset(), size, IsFullLayout(), wide, mainForm().imgLocation->Top());
    PlaceSideWindow(SideWindow::VosSet, KeptInside(ScreenAvailableArea(), place, size), false);
}

void hideTable() {
    mainForm().showMinimized();
    for (SideWindow w : {SideWindow::Hero, SideWindow::Score, SideWindow::Talk, SideWindow::VosSet}) HideSideWindow(w);
}

void toggleScore() {
    if (SideWindowVisible(SideWindow::Score)) {
        HideSideWindow(SideWindow::Score);
        return;
    }
    emit tableEvents().scoreBoardAsked(juNum);
    ShowSideWindow(SideWindow::Score);
}

}  // namespace

void ToggleExitDialog() {
    if (SideWindowVisible(SideWindow::frmExit)) {
        HideSideWindow(SideWindow::frmExit);
        return;
    }
    PlaceSideWindow(SideWindow::frmExit, CentredPlacement(windowRect(), SideWindowSize(SideWindow::frmExit)), false);
    ShowSideWindow(SideWindow::frmExit);
}

bool ReadyShowsStart() { return juNum < 1 && g_firstGame; }

QPoint TalkPlacement(const QRect& window, const QPoint& surface, bool smallLayout) {
    const double down = smallLayout ? 0.60 : 0.64;
    const double across = smallLayout ? 0.22 : 0.30;
    return {static_cast<int>(std::lround(window.left() + surface.x() + across * window.width())),
            static_cast<int>(std::lround(window.top() + surface.y() + down * window.height()))};
}

// In the full-size layout on a framed (wider) screen the box stands in the lower half of
// the table, near the location bar: the bar's Top, a number of table pixels, counts there
// as that many window units (15 to a pixel) beside the window's own measures.
QPoint VosSetPlacement(const QRect& window, const QPoint& surface, const QSize& vosSet, bool fullLayout,
                       bool wideScreen, double locationBarTop) {
    double top, left;
    if (fullLayout) {
        top = window.height() - 1.355 * vosSet.height();
        left = window.width() - 1.1 * vosSet.width();
        if (wideScreen) {
            top = window.top() + surface.y() + locationBarTop / DesignUnitsPerPixel + 0.85 * vosSet.height();
            left = window.left() + surface.x() + window.width() - 1.1 * vosSet.width();
        }
    } else {
        top = window.height() - 1.35 * vosSet.height();
        left = window.left() + surface.x() + window.width() - 1.1 * vosSet.width();
    }
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

QPoint CentredPlacement(const QRect& window, const QSize& dialog) {
    return {window.left() + (window.width() - dialog.width()) / 2, window.top() + (window.height() - dialog.height()) / 2};
}

QString RulesPageUrl() {
    return QStringLiteral("http://%1/gameinfo/velsktable/index.php").arg(QString::fromLatin1(PlatformWebHost));
}

void AnNiu_Click(int index) {
    switch (index) {
    case 0: emit tableEvents().chatSendPressed(); break;
    case 1: toggleTalk(); break;
    case kReadyButton: pressReady(); break;
    case 3: toggleVosSet(); break;
    case 4: hideTable(); break;
    case 5: toggleScore(); break;
    case 6: toggle(SideWindow::Hero); break;
    case 7: OpenUrl(QUrl(RulesPageUrl())); break;
    case 8: ToggleExitDialog(); break;
    default: break;
    }
}

}  // namespace tavlo
