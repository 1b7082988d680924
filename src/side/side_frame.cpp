/*
 * Draws the chat windows' frame and turns a left click on its top strip into the onLabel1Click
 * callback. The strip is painted by paintEvent, while the transparent Label1 lying over it
 * supplies the hand cursor and the mouse events, which eventFilter picks up. What the click does
 * is left to whoever sets the callback.
 */
#include "side/side_frame.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavlo {

namespace {
constexpr int kStripLeft = 8, kStripHeight = 17;
}

SideFrame::SideFrame(const QString& caption, QSize size)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), caption_(caption) {
    setWindowTitle(caption);
    setFixedSize(size);
    Label1 = new QLabel(this);
    Label1->setGeometry(kStripLeft, 0, size.width() - 2 * kStripLeft, kStripHeight);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    // QLabel has no click signal, so the frame watches the label's events instead of subclassing
    // it.
    Label1->installEventFilter(this);
}

bool SideFrame::eventFilter(QObject* watched, QEvent* e) {
    // With no callback set, or for another button, the event goes on to its usual handling.
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && onLabel1Click) {
        onLabel1Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void SideFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = rect();
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(40, 92, 128));
    bg.setColorAt(1, QColor(18, 48, 72));
    p.fillRect(r, bg);
    QLinearGradient strip(0, 0, 0, kStripHeight);
    strip.setColorAt(0, QColor(110, 170, 210));
    strip.setColorAt(1, QColor(60, 120, 160));
    p.fillRect(QRectF(0, 0, r.width(), kStripHeight), strip);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    // The caption's box ends at width - 32 and the mark's starts at width - 24: in a window 319
    // wide, 287 and 295, so they cannot overlap.
    p.drawText(QRectF(kStripLeft, 0, r.width() - 40, kStripHeight), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    // The close mark at the strip's right end: the whole strip closes.
    p.drawText(QRectF(r.width() - 24, 0, 16, kStripHeight), Qt::AlignCenter, QStringLiteral("×"));
    p.setPen(QColor(8, 24, 40));
    // A one-pixel outline extends one pixel past the rectangle's width and height, so without the
    // adjustment the right and bottom edges would be lost.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace tavlo
