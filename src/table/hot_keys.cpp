/*
 * Turns key codes into the table's actions: toggling the exit dialog, putting the windows away,
 * and opening the chat log. The three key handlers share bossKey, and the origin of the key
 * decides whether some windows are unloaded or merely hidden. Progress towards Alt and C is kept
 * in g_altCKeys between calls, fed here by the table surface's handler.
 */
#include "table/hot_keys.h"

#include "common/state_link_pure.h"
#include "common/state_table.h"
#include "table/handlers.h"
#include "table/mainform.h"
#include "table/side_window_registry.h"
#include "table/table_events.h"
#include "table/toolbar.h"

#include <cmath>

namespace tavlo {

namespace {

// The windows the boss key puts away, in this order; the table surface closes the ones
// marked (they come back fresh), the chat box only hides them all.
struct BossKeyWindow {
    SideWindow window;
    bool closedFromSurface;
};
constexpr BossKeyWindow kBossKeyWindows[] = {
    {SideWindow::Information, true}, {SideWindow::Talk, false}, {SideWindow::huifu, false},
    {SideWindow::VosSet, true},      {SideWindow::frmExit, true}, {SideWindow::Hero, false},
    {SideWindow::Score, false},      {SideWindow::ChuPai, true},
};

constexpr double kTalkDown = 0.66;
constexpr double kTalkAcross = 0.30;

void bossKey(bool fromSurface) {
    g_bossKeySincePlay = true;
    for (const BossKeyWindow& w : kBossKeyWindows) {
        if (fromSurface && w.closedFromSurface)
            UnloadSideWindow(w.window);
        else
            HideSideWindow(w.window);
    }
    // Set before the window is minimized and the signal sent, so code run by either already sees
    // the flag.
    g_bossKeyHidden = true;
    mainForm().showMinimized();
    emit tableEvents().bossKeyPressed();
}

void openTalk() {
    MainForm& f = mainForm();
    ShowSideWindow(SideWindow::Talk);
    PlaceSideWindow(SideWindow::Talk, AltCTalkPlacement(f.geometry(), f.Pic1->pos(), g_scaleX >= 1.0f), true);
}

}  // namespace

bool AltThenC(int keyCode) {
    // Each key latches its own flag, so repeats do no harm and the two complete the pair in either
    // order.
    if (keyCode == KeyAlt)
        g_altCKeys[0] = true;
    else if (keyCode == KeyC)
        g_altCKeys[1] = true;
    else
        g_altCKeys = {false, false};
    if (!g_altCKeys[0] || !g_altCKeys[1]) return false;
    g_altCKeys = {false, false};
    return true;
}

int KeyCodeOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return KeyEsc;
    case Qt::Key_F1: return KeyBoss;
    case Qt::Key_Alt: return KeyAlt;
    case Qt::Key_C: return KeyC;
    default: return KeyNone;
    }
}

// For a 1024 by 768 window with its surface at (0, 90), the full layout gives left 307.2 and top
// 506.88 + 90, rounded to (307, 597).
QPoint AltCTalkPlacement(const QRect& window, const QPoint& surface, bool fullLayout) {
    double top = kTalkDown * window.height();
    double left = kTalkAcross * window.width();
    if (fullLayout) {
        top += surface.y();
        left += surface.x();
    }
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

void Pic1_KeyDown(int keyCode, int) {
    // Esc returns before AltThenC, so an Alt already pressed still counts afterwards; F1 goes on
    // to it and clears the pair.
    if (keyCode == KeyEsc) {
        ToggleExitDialog();
        return;
    }
    if (keyCode == KeyBoss) bossKey(true);
    if (AltThenC(keyCode)) openTalk();
}

void Chat_KeyDown(int keyCode, int) {
    if (keyCode == KeyBoss) bossKey(false);
}

void TableWindow_KeyDown(int keyCode, int) {
    if (keyCode == KeyBoss) bossKey(false);
}

}  // namespace tavlo
