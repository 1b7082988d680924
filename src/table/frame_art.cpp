// The frame picture and the window icon, painted by code. The frame picture's middle
// column and middle row are stretched, so the title strip and the bottom edge vary only
// downwards and the sides only across.
#include "table/frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavlo {

namespace {

constexpr int kSkinW = 46, kSkinH = 220;   // pixels: 690 x 3300 design units
constexpr int kSide = 8, kTitle = 20, kBottomTop = 212;
const QColor kWoodTop(122, 64, 34);
const QColor kWoodBottom(62, 30, 14);
const QColor kGold(214, 178, 96);
const QColor kGoldDark(120, 92, 40);

}  // namespace

QPixmap PaintSkinPicture() {
    QPixmap pm(kSkinW, kSkinH);
    QPainter p(&pm);

    QLinearGradient title(0, 0, 0, kTitle);
    title.setColorAt(0, kWoodTop.lighter(125));
    title.setColorAt(0.45, kWoodTop);
    title.setColorAt(1, kWoodBottom);
    p.fillRect(0, 0, kSkinW, kTitle, title);

    QLinearGradient left(0, 0, kSide, 0);
    left.setColorAt(0, kWoodBottom);
    left.setColorAt(1, kWoodTop);
    p.fillRect(0, kTitle, kSide, kBottomTop - kTitle, left);
    QLinearGradient right(kSkinW - kSide, 0, kSkinW, 0);
    right.setColorAt(0, kWoodTop);
    right.setColorAt(1, kWoodBottom);
    p.fillRect(kSide, kTitle, kSkinW - kSide, kBottomTop - kTitle, right);

    QLinearGradient bottom(0, kBottomTop, 0, kSkinH);
    bottom.setColorAt(0, kWoodTop);
    bottom.setColorAt(1, kWoodBottom);
    p.fillRect(0, kBottomTop, kSkinW, kSkinH - kBottomTop, bottom);

    // A dark outer edge and a gold line where the frame meets the table.
    p.setPen(kGoldDark);
    p.drawRect(0, 0, kSkinW - 1, kSkinH - 1);
    p.setPen(kGold);
    p.drawLine(kSide - 1, kTitle - 1, kSkinW - kSide, kTitle - 1);
    p.drawLine(kSide - 1, kBottomTop, kSkinW - kSide, kBottomTop);
    p.drawLine(kSide - 1, kTitle - 1, kSide - 1, kBottomTop);
    p.drawLine(kSkinW - kSide, kTitle - 1, kSkinW - kSide, kBottomTop);
    p.setPen(kWoodTop.lighter(160));
    p.drawLine(1, 1, kSkinW - 2, 1);
    return pm;
}

QPixmap PaintWindowIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(QColor(250, 246, 232));
    p.save();
    p.translate(12, 17);
    p.rotate(-14);
    p.drawRoundedRect(QRectF(-8, -12, 16, 23), 2.5, 2.5);
    p.restore();
    p.translate(19, 16);
    p.rotate(12);
    p.drawRoundedRect(QRectF(-8, -12, 16, 23), 2.5, 2.5);
    // A spade on the front card.
    QPainterPath spade;
    spade.moveTo(0, -7);
    spade.cubicTo(6, -2, 7, 2, 3.5, 3.5);
    spade.cubicTo(1.5, 4.2, 0.5, 3, 0, 2);
    spade.cubicTo(-0.5, 3, -1.5, 4.2, -3.5, 3.5);
    spade.cubicTo(-7, 2, -6, -2, 0, -7);
    spade.moveTo(0, 1);
    spade.lineTo(2.5, 7);
    spade.lineTo(-2.5, 7);
    spade.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40));
    p.drawPath(spade);
    return pm;
}

}  // namespace tavlo
