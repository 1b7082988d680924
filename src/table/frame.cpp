/*
 * Draws the table window's own frame and runs its title bar: pieces of one small picture are
 * stretched round the table, and ordinary controls serve as icon, buttons, caption and drag bar.
 * SkinPieces cuts window and picture alike, PaintSkin draws the result in pixels, and DrawSkin
 * makes the picture and places the controls. Element 0 of ImgClose and ImgMin is the button on
 * screen; the mouse handlers copy a look into it from elements 1 to 3. Both buttons share
 * m_chromeReset, which a hover clears and resetChrome sets. Form_Resize tells the table when the
 * window is minimised or restored.
 */
#include "table/frame.h"

#include "common/state_link_pure.h"
#include "common/state_table.h"
#include "table/handlers.h"
#include "table/mainform.h"
#include "table/side_window_registry.h"
#include "table/still_view.h"
#include "table/table_events.h"

#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

// Frame measures, in design units (15 to a pixel).
constexpr int kSide = 120;        // left, right and bottom border
constexpr int kTitle = 300;       // title strip
constexpr int kSkinMiddle = 120;  // the stretched middle column of the frame picture
// The picture is 46 x 220 pixels, 690 x 3300 units, so its right column starts at 690 - 120 = 570,
// its bottom row at 3300 - 120 = 3180, and its sides are 3180 - 300 = 2880 high. A picture of
// another size needs these changed with it.
constexpr int kSkinRight = 570;
constexpr int kSkinSideHeight = 2880;
constexpr int kSkinBottom = 3180;
// Chrome places, in design units.
constexpr double kIconPlace = 50, kIconSize = 240;
constexpr double kButtonTop = 25, kCloseRightGap = 70, kButtonGap = 30;
constexpr double kDragLeft = 290, kDragExtraHeight = 50;
constexpr double kCaptionLeft = 300, kCaptionTop = 25;
constexpr int kIconPixels = 32;

int g_drawSkinCalls = 0;

double px(double units) { return units / DesignUnitsPerPixel; }

PictureControl& button(bool close) { return close ? mainForm().ImgClose[0] : mainForm().ImgMin[0]; }

// Element 1 normal, 2 hover, 3 pressed.
void showLook(bool close, int look) {
    MainForm& f = mainForm();
    const PictureControl& from = close ? f.ImgClose[look] : f.ImgMin[look];
    // The id travels with the picture, so element 0 carries the id of the look it shows.
    button(close).setPicture(from.Picture(), from.PictureId());
}

// Only the first move onto a button changes its look. While the flag is down further moves do
// nothing, so they neither set the picture again nor replace the pressed look with the hover one.
void chromeHover(bool close, const MouseArgs& a) {
    MainForm& f = mainForm();
    if (a.index != 0 || !f.m_chromeReset) return;
    showLook(close, 2);
    f.m_chromeReset = false;
}

void resetChrome() {
    MainForm& f = mainForm();
    if (f.m_chromeReset) return;
    showLook(true, 1);
    showLook(false, 1);
    f.m_chromeReset = true;
}

}  // namespace

std::array<SkinPiece, 8> SkinPieces(int w, int h) {
    // The corners keep their size and the stretched pieces take the rest: a window of 1024 x 768
    // pixels is 15360 x 11520 units, which leaves a middle 15120 wide and sides 11100 high.
    const int midW = w - 2 * kSide, sideH = h - kTitle - kSide;
    return {{
        {{0, 0, kSide, kTitle}, {0, 0, kSide, kTitle}},
        {{kSide, 0, midW, kTitle}, {kSkinMiddle, 0, kSide, kTitle}},
        {{w - kSide, 0, kSide, kTitle}, {kSkinRight, 0, kSide, kTitle}},
        {{0, kTitle, kSide, sideH}, {0, kTitle, kSide, kSkinSideHeight}},
        {{w - kSide, kTitle, kSide, sideH}, {kSkinRight, kTitle, kSide, kSkinSideHeight}},
        {{0, h - kSide, kSide, kSide}, {0, kSkinBottom, kSide, kSide}},
        {{kSide, h - kSide, midW, kSide}, {kSkinMiddle, kSkinBottom, kSide, kSide}},
        {{w - kSide, h - kSide, kSide, kSide}, {kSkinRight, kSkinBottom, kSide, kSide}},
    }};
}

void PaintSkin(QPainter& p, QSize windowPixels, const QPixmap& skin) {
    if (skin.isNull()) return;
    const auto toPixels = [](const QRect& r) {
        return QRectF(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
    };
    const int w = static_cast<int>(std::lround(windowPixels.width() * DesignUnitsPerPixel));
    const int h = static_cast<int>(std::lround(windowPixels.height() * DesignUnitsPerPixel));
    for (const SkinPiece& piece : SkinPieces(w, h)) {
        // A window no wider than its two borders, or no higher than title and bottom edge, gives
        // stretched pieces of zero or negative size, which are left out.
        if (piece.window.width() <= 0 || piece.window.height() <= 0) continue;
        p.drawPixmap(toPixels(piece.window), skin, toPixels(piece.skin));
    }
}

int DrawSkinCalls() { return g_drawSkinCalls; }

// Safe to repeat: the picture is made only once, and the places are worked out again from the
// window's present width. The order counts, because the minimise button is placed from the close
// button, and the drag bar and caption from the minimise button.
void DrawSkin() {
    ++g_drawSkinCalls;
    MainForm& f = mainForm();
    if (!f.Skin->hasPicture()) f.Skin->setPicture(PaintSkinPicture());
    f.update();

    const QIcon icon = f.windowIcon();
    if (!icon.isNull()) {
        f.ImgIcon->setStretch(true);
        f.ImgIcon->setPicture(icon.pixmap(kIconPixels, kIconPixels));
        f.ImgIcon->Move(px(kIconPlace), px(kIconPlace), px(kIconSize), px(kIconSize));
    }

    PictureControl& close = f.ImgClose[0];
    close.Move(f.width() - close.Width() - px(kCloseRightGap), px(kButtonTop));
    close.setPicture(f.ImgClose[1].Picture(), f.ImgClose[1].PictureId());
    close.ZOrderFront();

    PictureControl& min = f.ImgMin[0];
    min.Move(close.Left() - min.Width() - px(kButtonGap), px(kButtonTop));
    min.setPicture(f.ImgMin[1].Picture(), f.ImgMin[1].PictureId());
    min.ZOrderFront();

    // The bar ends where the minimise button begins, so it takes no presses meant for the two
    // buttons.
    f.LbMove->Move(px(kDragLeft), 0, min.Left() - px(kDragLeft), close.Height() + px(kDragExtraHeight));

    // The caption lies on the drag bar; it lets presses through so the bar drags.
    f.lcaption->Move(px(kCaptionLeft), px(kCaptionTop), std::max(0.0, min.Left() - px(kCaptionLeft)),
                     close.Height());
    f.lcaption->setForeColor(Qt::white);
    f.lcaption->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    f.lcaption->setCaption(f.windowTitle());
}

void ImgClose_MouseDown(const MouseArgs& a) {
    if (a.index == 0) showLook(true, 3);
}
void ImgClose_MouseUp(const MouseArgs& a) {
    if (a.index == 0) showLook(true, 2);
}
void ImgClose_MouseMove(const MouseArgs& a) { chromeHover(true, a); }

void ImgMin_Click(int index) {
    if (index == 0) mainForm().showMinimized();
}
void ImgMin_MouseDown(const MouseArgs& a) {
    if (a.index == 0) showLook(false, 3);
}
void ImgMin_MouseUp(const MouseArgs& a) {
    if (a.index == 0) showLook(false, 2);
}
void ImgMin_MouseMove(const MouseArgs& a) { chromeHover(false, a); }

// Puts the arrow back after a drag, since the press handler leaves the size-all cursor on the bar.
void LbMove_MouseMove(const MouseArgs&) {
    mainForm().LbMove->widget()->setCursor(Qt::ArrowCursor);
    resetChrome();
}

void Form_MouseMove(const MouseArgs&) { resetChrome(); }

// The system moves the window with the pointer until the button is released.
void LbMove_MouseDown(const MouseArgs& a) {
    if (a.button != Qt::LeftButton) return;
    MainForm& f = mainForm();
    HideSideWindow(SideWindow::Talk);
    HideSideWindow(SideWindow::huifu);
    f.LbMove->widget()->setCursor(Qt::SizeAllCursor);
    // The window handle is null until the native window exists, and then there is nothing to move.
    if (QWindow* w = f.windowHandle()) w->startSystemMove();
}

void Form_Activate() {
    MainForm& f = mainForm();
    if (f.Chat && f.Chat->widget()) f.Chat->widget()->setFocus(Qt::ActiveWindowFocusReason);
}

// Any resize that does not leave the window minimised is handled as a restore, so the listeners of
// tableRestored can be called when the window was never minimised.
void Form_Resize() {
    MainForm& f = mainForm();
    if (f.isMinimized()) {
        emit tableEvents().tableMinimised();
        ReleaseTableStill();
        return;
    }
    // In front of every other window, without staying on top.
    f.raise();
    f.activateWindow();
    emit tableEvents().tableRestored();
    // The boss key's flags are cleared together, and only if the key had hidden the window; the
    // timeout count below restarts either way.
    if (g_bossKeyHidden) {
        g_bossKeyHidden = false;
        g_bossKeySincePlay = false;
    }
    g_timeoutCount = 0;
}

}  // namespace tavlo
