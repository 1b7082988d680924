// The zoom windows: the three sizes with their video box and buttons, grow and shrink at
// the ends, the placement after each size change (also after a drag), and the drag itself.
#include "video/frame_flow.h"
#include "video/zoom_window.h"
#include "video_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace tavlo {
namespace {

using testing::VideoTest;

// Measures are in design units, 15 to a pixel: a width of 4140 makes a widget 276 pixels wide. The
// three lefts belong to buttons 0, 1 and 2, which close, grow and shrink; they descend because
// button 0 is the rightmost.
struct Expected {
    ZoomSize size;
    double width, height;
    ZoomWindow::Box vshow;
    double lefts[3], buttonWidth, buttonHeight, buttonTop;
};

// The step text names the stage in a failure message, as one test calls this several times.
// Positions are compared as doubles because some fall on half units, such as 3427.5.
void check(const ZoomWindow& w, const Expected& e, const char* step) {
    EXPECT_EQ(w.sizeInForce(), e.size) << step;
    EXPECT_DOUBLE_EQ(w.Width(), e.width) << step;
    EXPECT_DOUBLE_EQ(w.Height(), e.height) << step;
    EXPECT_DOUBLE_EQ(w.vshowBox().left, e.vshow.left) << step;
    EXPECT_DOUBLE_EQ(w.vshowBox().top, e.vshow.top) << step;
    EXPECT_DOUBLE_EQ(w.vshowBox().width, e.vshow.width) << step;
    EXPECT_DOUBLE_EQ(w.vshowBox().height, e.vshow.height) << step;
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(w.button(i).left, e.lefts[i]) << step << " button " << i;
        EXPECT_DOUBLE_EQ(w.button(i).width, e.buttonWidth) << step;
        EXPECT_DOUBLE_EQ(w.button(i).height, e.buttonHeight) << step;
        EXPECT_DOUBLE_EQ(w.button(i).top, e.buttonTop) << step;
    }
    // The widget follows in whole pixels.
    EXPECT_EQ(w.width(), std::lround(e.width / 15)) << step;
}

// Same window and video box as kNormal, but with the buttons closer together, 337.5 apart. A
// window that returns to normal size takes kNormal's places and not these, so the two cannot be
// merged.
const Expected kLoaded = {ZoomSize::Normal, 4140, 3225, {150, 240, 3840, 2880}, {3765, 3427.5, 3090}, 225, 240, 0};
const Expected kSmall = {ZoomSize::Small, 2625, 2070, {110, 230, 2400, 1800}, {2395, 2185, 1975}, 150, 160, 30};
const Expected kNormal = {ZoomSize::Normal, 4140, 3225, {150, 240, 3840, 2880}, {3750, 3380, 3000}, 225, 240, 0};
// The video box keeps 4:3 at every size: 2400 x 1800, 3840 x 2880 and here 6000 x 4500.
const Expected kLarge = {ZoomSize::Large, 6510, 5115, {240, 480, 6000, 4500}, {6022.5, 5625, 5227.5}, 337.5, 360, 80};

class Zoom : public VideoTest {
protected:
    // The expected places are computed from the table's size and origin, so both are fixed here:
    // 1024 x 15 is 15360 and 768 x 15 is 11520.
    Zoom() { f.setGeometry(0, 0, 1024, 768); }  // the table: 15360 x 11520 design units at 0, 0
};

TEST_F(Zoom, ThreeSizesWithTheirBoxAndButtons) {
    ZoomWindow& w = frm_Zoom(2);
    EXPECT_FALSE(w.isVisible());  // loading neither shows nor places it
    check(w, kLoaded, "loaded");
    EXPECT_TRUE(w.vshow()->DisplayOptionA && w.vshow()->DisplayOptionB);
    w.ImgCmd_Click(2);
    check(w, kSmall, "shrunk");
    w.ImgCmd_Click(1);
    check(w, kNormal, "grown back");
    w.ImgCmd_Click(1);
    check(w, kLarge, "large");
    // Upper-right corner of the table.
    EXPECT_DOUBLE_EQ(w.Left(), 15360 - 6510 - 0.05 * 15360);
    // In numbers, the left edge is 15360 - 6510 - 768 = 8082 and the top is 806.4.
    EXPECT_DOUBLE_EQ(w.Top(), 0.07 * 11520);
    w.ImgCmd_Click(2);
    check(w, kNormal, "shrunk from large");
}

TEST_F(Zoom, GrowAtLargeAndShrinkAtSmallChangeNothing) {
    ZoomWindow& w = frm_Zoom(1);
    w.ImgCmd_Click(1);
    // A real size change would place the window again, set g_zoomSeat to 1 and start the timer.
    // Position, seat and timer are therefore set to values that such a change would disturb, and
    // must be found untouched after the click.
    w.Move(123, 456);
    g_zoomSeat = 3;
    Timer_Zoom().stop();
    w.ImgCmd_Click(1);
    check(w, kLarge, "grow at large");
    EXPECT_DOUBLE_EQ(w.Left(), 123);
    EXPECT_EQ(g_zoomSeat, 3);
    EXPECT_FALSE(Timer_Zoom().isActive());
    // Two clicks lead from large through normal to small. Both are real changes, so the position
    // and the timer have to be set again before the click that should do nothing.
    w.ImgCmd_Click(2);
    w.ImgCmd_Click(2);
    w.Move(123, 456);
    Timer_Zoom().stop();
    w.ImgCmd_Click(2);
    check(w, kSmall, "shrink at small");
    EXPECT_DOUBLE_EQ(w.Top(), 456);
    EXPECT_FALSE(Timer_Zoom().isActive());
}

TEST_F(Zoom, EverySizeChangePlacesTheWindowAgainEvenAfterADrag) {
    ZoomWindow& w = frm_Zoom(3);
    w.show();
    w.Move(1500, 1500);
    const QPointF from = w.mapToGlobal(QPointF(5, 5));
    // The cursor is given in global coordinates and turned into local ones at each call, because
    // the window moves under it during the drag and a local point worked out earlier would be
    // stale.
    auto send = [&](QEvent::Type t, QPointF global, Qt::MouseButton b) {
        QMouseEvent e(t, w.mapFromGlobal(global), global, b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::RightButton);  // other buttons never drag
    send(QEvent::MouseMove, from + QPointF(40, 40), Qt::RightButton);
    EXPECT_DOUBLE_EQ(w.Left(), 1500);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPointF(20, 10), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPointF(20, 10), Qt::LeftButton);
    // The cursor moved 20 pixels right and 10 down, which at 15 units a pixel is 300 and 150.
    EXPECT_DOUBLE_EQ(w.Left(), 1500 + 300);
    EXPECT_DOUBLE_EQ(w.Top(), 1500 + 150);

    // The right-hand seat's window takes the left-hand seat's places.
    w.ImgCmd_Click(2);  // small: centred, shifted left and up
    // In numbers, 6367.5 - 3072 = 3295.5 from the left and 4725 - 2304 = 2421 from the top;
    // nothing of the dragged position remains.
    EXPECT_DOUBLE_EQ(w.Left(), (15360 - 2625) / 2.0 - 0.2 * 15360);
    EXPECT_DOUBLE_EQ(w.Top(), (11520 - 2070) / 2.0 - 0.2 * 11520);
    // A size change also records the window's seat and starts the zoom timer.
    EXPECT_EQ(g_zoomSeat, 3);
    EXPECT_TRUE(Timer_Zoom().isActive());
    w.ImgCmd_Click(1);
    w.ImgCmd_Click(1);  // large: the upper-left corner
    EXPECT_DOUBLE_EQ(w.Left(), 0.05 * 15360);
    EXPECT_DOUBLE_EQ(w.Top(), 0.07 * 11520);

    ZoomWindow& local = frm_Zoom(0);
    // A newly loaded window is at normal size, so one click is enough to reach large. Its top is
    // then 11520 - 5115 - 806.4 = 5598.6.
    local.ImgCmd_Click(1);  // the own window's large place: the lower-left corner
    EXPECT_DOUBLE_EQ(local.Left(), 0.05 * 15360);
    EXPECT_DOUBLE_EQ(local.Top(), 11520 - 5115 - 0.07 * 11520);
    EXPECT_EQ(local.ImgCmd(1).ToolTipText(), QStringLiteral("放大"));
    EXPECT_TRUE(w.ImgCmd(1).ToolTipText().isEmpty());
}

TEST_F(Zoom, SmallLayoutStepsThroughTheScaledSizes) {
    // 0.78125 is 800/1024 and also 600/768. It is set before the window is loaded because the
    // loaded size is already scaled: 4140 becomes 3234.375.
    g_scaleX = g_scaleY = 0.78125;
    ZoomWindow& w = frm_Zoom(0);
    EXPECT_DOUBLE_EQ(w.Width(), 4140 * 0.78125);
    // Starting from normal, the second shrink and the last grow run into the ends and leave the
    // size as it is. The window must know its size under scaling too, or the steps would go
    // astray.
    const ZoomSize steps[] = {ZoomSize::Small, ZoomSize::Small, ZoomSize::Normal, ZoomSize::Large, ZoomSize::Large};
    const int clicks[] = {2, 2, 1, 1, 1};
    for (int k = 0; k < 5; ++k) {
        w.ImgCmd_Click(clicks[k]);
        EXPECT_EQ(w.sizeInForce(), steps[k]) << k;
    }
    EXPECT_DOUBLE_EQ(w.Height(), 5115 * 0.78125);
    EXPECT_DOUBLE_EQ(w.button(0).width, 337.5 * 0.78125);
}

TEST_F(Zoom, CloseButtonForgetsTheSize) {
    ZoomWindow& w = frm_Zoom(1);
    w.show();
    w.ImgCmd_Click(1);
    // The click goes through the button's own handler, so its connection to closing is tested too.
    w.ImgCmd(0).onClick(0);
    // LoadedZoom() only looks, while frm_Zoom() loads a window when there is none, so this check
    // has to come first. The window was large when closed; normal on the next load shows that the
    // size was not kept.
    EXPECT_EQ(LoadedZoom(1), nullptr);
    EXPECT_EQ(frm_Zoom(1).sizeInForce(), ZoomSize::Normal);
}

}  // namespace
}  // namespace tavlo
