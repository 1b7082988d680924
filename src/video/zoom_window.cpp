/*
 * Implements the four frameless zoom windows, each with three fixed sizes, and the table of loaded
 * windows. Positions and sizes are kept as doubles in design units, and a change to them becomes
 * visible when pushGeometry converts them to pixels. A grow or shrink click runs from ImgCmd_Click
 * to changeTo, which updates picture, size, place, video box and buttons before that single push.
 * frm_Zoom creates a window on demand, LoadedZoom only looks it up, and UnloadZoom drops it.
 */
#include "video/zoom_window.h"

#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_link_pure.h"
#include "common/state_video.h"
#include "table/table_view.h"
#include "video/frame_flow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace tavlo {

namespace {

// Design units before scaling, 15 to a pixel: the normal window of 4140 by 3225 is 276 by 215
// pixels at full scale.
struct SizeRow {
    double width, height;
    double vshowWidth, vshowHeight, vshowLeft, vshowTop;
    double buttonTop;
    double rowEdge;  // grow/shrink: button 0 lies this far inside the right edge
};
// Small, normal, large.
constexpr SizeRow kSizes[3] = {
    {2625, 2070, 2400, 1800, 110, 230, 30, 80},
    {4140, 3225, 3840, 2880, 150, 240, 0, 0},
    {6510, 5115, 6000, 4500, 240, 480, 80, 150},
};
// The display refuses frames larger than the largest box, on the full layout.
static_assert(kSizes[2].vshowWidth / DesignUnitsPerPixel == MaxFrameWidth && kSizes[2].vshowHeight / DesignUnitsPerPixel == MaxFrameHeight);
constexpr double kButtonWidth = 225, kButtonHeight = 240;  // at load (normal size)
constexpr double kButtonGap = 60;
// Left edges of buttons 0, 1 and 2 after a return to normal size. They differ slightly from the
// constructor's places, which are 3765, 3427.5 and 3090 at full scale.
constexpr std::array<double, 3> kNormalReturnLefts = {3750, 3380, 3000};
constexpr int kButtonPictures[3] = {860, 861, 862};
const QString kLocalTips[3] = {QStringLiteral("关闭"), QStringLiteral("放大"), QStringLiteral("缩小")};

// Centre shifts (fractions of the table's width and height) of the small and normal
// sizes, and the corner of the large one.
struct Placement {
    double a, b;
    bool right, bottom;
};
constexpr Placement kPlacements[ZoomWindows] = {
    {-0.2, +0.2, false, true},
    {-0.2, -0.2, false, false},
    {+0.2, -0.2, true, false},
    {-0.2, -0.2, false, false},  // the right-hand seat's window goes where the left one's does
};

// The order of kSizes must follow the values of ZoomSize; None has no row.
const SizeRow& row(ZoomSize s) { return kSizes[static_cast<int>(s)]; }
double sx(double v) { return v * g_scaleX; }
double sy(double v) { return v * g_scaleY; }

// QPointer entries turn null by themselves if a window is destroyed elsewhere.
std::array<QPointer<ZoomWindow>, ZoomWindows> g_windows;

}  // namespace

DesignRect TableWindowDesignRect() {
    const QRect g = TableWindowRect();
    return {g.x() * DesignUnitsPerPixel, g.y() * DesignUnitsPerPixel, g.width() * DesignUnitsPerPixel, g.height() * DesignUnitsPerPixel};
}

ZoomWindow::ZoomWindow(int index)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), index_(index) {
    setWindowTitle(index == 0 ? QStringLiteral("frm_Local") : QStringLiteral("frm_Remote%1").arg(index));
    // Pictures for a reduced layout are numbered three above those for the full one.
    m_frameOffset = g_scaleX < 1.0 ? 3 : 0;
    // Loaded first because setFramePicture keeps the present picture when the one it wants is
    // missing.
    background_ = GifPixmap(g_gifVideoFrame[1].toInt());  // built-in background: normal, full layout
    setFramePicture(ZoomSize::Normal);
    vshow_ = new DisplayControl(this);
    vshow_->DisplayOptionA = true;
    vshow_->DisplayOptionB = true;
    setWindowSize(ZoomSize::Normal);
    setVshow(ZoomSize::Normal);
    const SizeRow& n = row(ZoomSize::Normal);
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_unique<PictureControl>(this, i);
        b->setStretch(true);
        LoadGifImage(kButtonPictures[i], *b);
        if (index == 0) b->setToolTipText(kLocalTips[i]);
        b->widget()->setCursor(Qt::PointingHandCursor);
        b->onClick = [this](int k) { ImgCmd_Click(k); };
        const double w = sx(kButtonWidth);
        // Buttons run leftwards from the video box's left margin mirrored at the right edge, half
        // a button apart.
        buttons_[static_cast<std::size_t>(i)] = {width_ - sx(n.vshowLeft) - (i + 1) * w - i * 0.5 * w, 0, w,
                                                 sy(kButtonHeight)};
        imgCmd_[static_cast<std::size_t>(i)] = std::move(b);
    }
    pushGeometry();
}

ZoomWindow::~ZoomWindow() = default;

void ZoomWindow::setFramePicture(ZoomSize s) {
    const QPixmap p = GifPixmap(g_gifVideoFrame[static_cast<std::size_t>(s)].toInt() + m_frameOffset);
    if (p.isNull()) return;  // the window keeps the picture it has
    background_ = p;
    update();
}

void ZoomWindow::setWindowSize(ZoomSize s) {
    width_ = sx(row(s).width);
    height_ = sy(row(s).height);
}

void ZoomWindow::setVshow(ZoomSize s) {
    const SizeRow& r = row(s);
    vshowBox_ = {sx(r.vshowLeft), sy(r.vshowTop), sx(r.vshowWidth), sy(r.vshowHeight)};
}

// The size is not stored but recognised from the width. Both sides are rounded, so scaled doubles
// compare reliably; with None, the grow and shrink buttons do nothing.
ZoomSize ZoomWindow::sizeInForce() const {
    for (ZoomSize s : {ZoomSize::Small, ZoomSize::Normal, ZoomSize::Large})
        if (std::lround(width_) == std::lround(sx(row(s).width))) return s;
    return ZoomSize::None;
}

void ZoomWindow::Move(double left, double top) {
    left_ = left;
    top_ = top;
    pushGeometry();
}

// Grow and shrink move one size at a time and stop at the ends. changeTo relies on this: its
// button factors assume a single step.
void ZoomWindow::ImgCmd_Click(int i) {
    const ZoomSize now = sizeInForce();
    switch (i) {
    case 0:
        UnloadZoom(index_);
        return;
    case 1:
        if (now == ZoomSize::Small) changeTo(ZoomSize::Normal);
        else if (now == ZoomSize::Normal) changeTo(ZoomSize::Large);
        return;
    case 2:
        if (now == ZoomSize::Normal) changeTo(ZoomSize::Small);
        else if (now == ZoomSize::Large) changeTo(ZoomSize::Normal);
        return;
    default: return;
    }
}

void ZoomWindow::changeTo(ZoomSize to) {
    // Must be read before setWindowSize, which overwrites the width it is derived from.
    const ZoomSize from = sizeInForce();
    setFramePicture(to);
    setWindowSize(to);
    // Needs the new width and height, so it follows setWindowSize. A place the user dragged the
    // window to is given up here.
    placeAfterChange(to);
    setVshow(to);
    g_zoomSeat = index_;
    // The resized video box gets the stored frame again when the timer fires, even if no new frame
    // arrives.
    Timer_Zoom().start();
    if (to == ZoomSize::Normal) {
        // Undoes the earlier step: a button 225 wide became 150 at small and 337.5 at large, and
        // either factor brings it back to 225.
        const double factor = from == ZoomSize::Small ? 1.5 : 2.0 / 3.0;
        for (std::size_t i = 0; i < 3; ++i) {
            auto& b = buttons_[i];
            b = {sx(kNormalReturnLefts[i]), 0, b.width * factor, b.height * factor};
        }
    } else {
        const double factor = to == ZoomSize::Large ? 1.5 : 2.0 / 3.0;
        const SizeRow& r = row(to);
        for (std::size_t i = 0; i < 3; ++i) {
            auto& b = buttons_[i];
            b.width *= factor;
            b.height *= factor;
            // Goes from right to left, each button placed from the one just updated, so the loop
            // order matters. At large and full scale the lefts are 6022.5, 5625 and 5227.5.
            b.left = i == 0 ? width_ - b.width - sx(r.rowEdge) : buttons_[i - 1].left - b.width - sx(kButtonGap);
            b.top = sy(r.buttonTop);
        }
    }
    pushGeometry();
}

// Small and normal sizes are shifted from the table's centre; large sits 5% of the width and 7% of
// the height in from a corner. For index 2 and a table 12000 wide at left 0, normal gives 3930 +
// 2400 = 6330 and large gives 12000 - 6510 - 600 = 4890.
void ZoomWindow::placeAfterChange(ZoomSize s) {
    const DesignRect t = TableWindowDesignRect();
    const Placement& p = kPlacements[index_];
    if (s != ZoomSize::Large) {
        left_ = t.left + (t.width - width_) / 2 + p.a * t.width;
        top_ = t.top + (t.height - height_) / 2 + p.b * t.height;
        return;
    }
    left_ = p.right ? t.left + t.width - width_ - 0.05 * t.width : t.left + 0.05 * t.width;
    top_ = p.bottom ? t.top + t.height - height_ - 0.07 * t.height : t.top + 0.07 * t.height;
}

void ZoomWindow::pushBox(QWidget* w, const Box& b) {
    w->setGeometry(static_cast<int>(std::lround(b.left / DesignUnitsPerPixel)),
                   static_cast<int>(std::lround(b.top / DesignUnitsPerPixel)),
                   static_cast<int>(std::lround(b.width / DesignUnitsPerPixel)),
                   static_cast<int>(std::lround(b.height / DesignUnitsPerPixel)));
}

// Must follow any change to the place, size, video box or button fields; until then the widgets
// keep their old geometry.
void ZoomWindow::pushGeometry() {
    // Each of its three sizes is fixed (min = max), so that no window manager stretches it.
    setFixedSize(static_cast<int>(std::lround(width_ / DesignUnitsPerPixel)),
                 static_cast<int>(std::lround(height_ / DesignUnitsPerPixel)));
    move(static_cast<int>(std::lround(left_ / DesignUnitsPerPixel)), static_cast<int>(std::lround(top_ / DesignUnitsPerPixel)));
    pushBox(vshow_, vshowBox_);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!imgCmd_[i]) continue;
        const Box& b = buttons_[i];
        // Passed as fractional pixels, unlike the video box, which pushBox rounds.
        imgCmd_[i]->Move(b.left / DesignUnitsPerPixel, b.top / DesignUnitsPerPixel, b.width / DesignUnitsPerPixel,
                         b.height / DesignUnitsPerPixel);
    }
}

void ZoomWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Without a picture the frame is filled with a plain colour, so the window is still painted.
    if (background_.isNull())
        p.fillRect(rect(), QColor(150, 110, 60));
    else
        p.drawPixmap(rect(), background_);
}

// A left press on the frame moves the window with the mouse; presses on the video box
// and the buttons never reach here.
void ZoomWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Global coordinates, since the window itself moves under the mouse during the drag.
    dragFrom_ = e->globalPosition();
    dragLeft_ = left_;
    dragTop_ = top_;
}

void ZoomWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    const QPointF d = e->globalPosition() - dragFrom_;
    // Measured from the start of the drag, so rounding to pixels does not add up. A move of 10
    // pixels adds 150 design units.
    Move(dragLeft_ + d.x() * DesignUnitsPerPixel, dragTop_ + d.y() * DesignUnitsPerPixel);
}

void ZoomWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
}

// ---- The four windows -----------------------------------------------------------------

ZoomWindow& frm_Zoom(int index) {
    // at() throws for an index outside the table, whereas LoadedZoom answers null.
    auto& w = g_windows.at(static_cast<std::size_t>(index));
    if (!w) w = new ZoomWindow(index);
    return *w;
}

ZoomWindow* LoadedZoom(int index) {
    if (index < 0 || index >= ZoomWindows) return nullptr;
    return g_windows[static_cast<std::size_t>(index)].data();
}

bool ZoomShown(int index) {
    const ZoomWindow* w = LoadedZoom(index);
    return w && w->isVisible();
}

// The window stays loaded with its size, so showing it again resumes there; after UnloadZoom the
// next one starts at normal size.
void HideZoom(int index) {
    if (ZoomWindow* w = LoadedZoom(index)) w->hide();
}

void UnloadZoom(int index) {
    ZoomWindow* w = LoadedZoom(index);
    if (!w) return;
    // Cleared before the deferred deletion, so LoadedZoom stops finding the window at once and
    // frm_Zoom can already build a new one.
    g_windows[static_cast<std::size_t>(index)] = nullptr;
    w->hide();
    w->deleteLater();  // may be running one of its own button's handlers
}

void UnloadAllZooms() {
    for (int i = 0; i < ZoomWindows; ++i) UnloadZoom(i);
}

}  // namespace tavlo
