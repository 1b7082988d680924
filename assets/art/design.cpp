// The pictures of the table window's own design (bars, clock, pass and kitty buttons,
// bubbles, frames, logo), painted at their design sizes. The table cloths are painted by
// the client itself.
#include "art/design.h"

#include "art/paint_util.h"
#include "table/layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

using tavlo::DesignPicture;
using tavlo::DesignRect;
using tavlo::SeatFields;
using tavlo::kDesignBottomBar;
using tavlo::kDesignTopBar;
using tavlo::kLocationBar;
using tavlo::kLocationField;
using tavlo::kOtherSeatFields;
using tavlo::kOtherSeatPanels;
using tavlo::kOwnSeatFields;

namespace {

const QColor kWoodDark(58, 34, 18);
const QColor kWoodLight(118, 74, 40);
const QColor kGold(214, 178, 92);
const QColor kCaption(250, 226, 160);

// The client's own text look: the captions' face with the default hinting.
QFont face(double px, bool bold = false) {
    // captionFont supplies the face, size and weight; just the hinting preference is replaced
    // afterwards.
    QFont f = captionFont(px, bold);
    f.setHintingPreference(QFont::PreferDefaultHinting);
    return f;
}

// A new QPixmap has undefined contents, so shapes that leave corners or gaps uncovered need this
// clear start. Bars and frames that fill their whole area create their pixmap directly.
QPixmap blank(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

void wood(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kWoodLight);
    g.setColorAt(0.5, kWoodDark);
    g.setColorAt(1, kWoodLight.darker(130));
    p.fillRect(r, g);
    // Both edge lines are moved inwards by 1, half the pen's width, so that the full 2-unit line
    // falls inside the rectangle.
    p.setPen(QPen(kGold, 2));
    p.drawLine(r.topLeft() + QPointF(0, 1), r.topRight() + QPointF(0, 1));
    p.drawLine(r.bottomLeft() - QPointF(0, 1), r.bottomRight() - QPointF(0, 1));
}

void field(QPainter& p, const QRectF& r) {
    // Leaves a black brush on the painter; a caller that draws an outline next has to reset it, as
    // topBar does.
    p.setPen(QPen(kGold.darker(140), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(r, 3, 3);
}

void caption(QPainter& p, const QRectF& r, const QString& text, double px = 13) {
    p.setPen(kCaption);
    p.setFont(face(px, true));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, text);
}

// The captions and fields of one seat; `dx`, `dy` move the table's design places onto a bar.
void seatCaptions(QPainter& p, const SeatFields& s, double dx, double dy) {
    // Two characters each: the strip beside a seat's video frame holds no more at a size
    // that reads.
    static const QString words[3] = {QStringLiteral("玩家"), QStringLiteral("现金"), QStringLiteral("级别")};
    // One index picks both the word and its row. The caption ends 3 short of the field and is
    // right-aligned, so words of any width finish beside their field.
    for (std::size_t i = 0; i < 3; ++i) {
        const double top = s.tops[i] + dy;
        caption(p, QRectF(dx + s.captionLeft, top, s.fieldLeft - s.captionLeft - 3, s.height), words[i]);
        field(p, QRectF(dx + s.fieldLeft, top, s.fieldWidth, s.height));
    }
}

QPixmap topBar() {
    // Needs no clearing, because wood() paints the full 1024 x 90 area.
    QPixmap pm(1024, 90);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, QRectF(0, 0, 1024, 90));
    for (double panel : kOtherSeatPanels) {
        p.setPen(QPen(kGold.darker(120), 1));
        // Reset on each pass: field() left a black brush while drawing the previous seat, which
        // would fill this outline.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(panel + 4, 12, 76, 68), 4, 4);
        // Seat places are given in table coordinates, so the bar's own top is subtracted: a row at
        // the bar's top edge becomes 0 in this picture.
        seatCaptions(p, kOtherSeatFields, panel, -kDesignTopBar.top);
        // The divider stands 4 to the left of its panel, so a panel at 0 gets none; its line would
        // lie outside the picture.
        if (panel > 0) {
            p.setPen(QPen(kGold, 1));
            p.drawLine(QPointF(panel - 4, 8), QPointF(panel - 4, 82));
        }
    }
    return pm;
}

QPixmap bottomBar() {
    QPixmap pm(1024, 117);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, QRectF(0, 0, 1024, 117));
    p.setPen(QPen(kGold.darker(120), 1));
    // Drawn as an outline only, since wood() fills without setting a brush. It must stay ahead of
    // seatCaptions, whose fields set a black one.
    p.drawRoundedRect(QRectF(6, 14, 93, 98), 4, 4);
    seatCaptions(p, kOwnSeatFields, 0, -kDesignBottomBar.top);
    field(p, QRectF(310, 44, 285, 29));    // system messages
    field(p, QRectF(310, 80, 254, 35));    // chat input
    // Chat-log spot: a speech balloon.
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(596, 50, 22, 16), 5, 5);
    // The tail starts on the straight part of the box's lower edge (y = 50 + 16 = 66, from x = 601
    // to 613). The open subpath is closed by filling, and with no pen the join does not show.
    balloon.moveTo(601, 66);
    balloon.lineTo(600, 74);
    balloon.lineTo(608, 66);
    p.setBrush(kCaption);
    p.setPen(Qt::NoPen);
    p.drawPath(balloon);
    // A translucent black that darkens the wood instead of hiding it.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(QRectF(642, 44, 282, 70), 6, 6);  // toolbar's place
    return pm;
}

QPixmap locationBar() {
    QPixmap pm(394, 39);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    wood(p, QRectF(0, 0, 394, 39));
    for (int i = 0; i < 2; ++i) {
        // Rows start at y = 5 and 21, which leaves 3 between the two 13-high buttons.
        const QRectF r(8, 5 + 16 * i, 57, 13);
        p.setPen(QPen(kGold, 1));
        p.setBrush(kWoodLight.darker(110));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(kCaption);
        p.setFont(face(10, true));
        p.drawText(r, Qt::AlignCenter, i == 0 ? QStringLiteral("短语1") : QStringLiteral("短语2"));
    }
    caption(p, QRectF(68, 8, 56, 24), QStringLiteral("当前位置"), 12);
    const DesignRect& r = kLocationField;
    // Field and bar are both given in table coordinates; the difference of their corners is the
    // field's place within this picture.
    field(p, QRectF(r.left - kLocationBar.r.left, r.top - kLocationBar.r.top, r.width, r.height));
    return pm;
}

QPixmap roundButton(int w, int h, const QString& text, const QColor& base, double px) {
    QPixmap pm = blank(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(vGradient(QRectF(0, 0, w, h), base.lighter(150), base.darker(130)));
    p.setPen(QPen(kGold, 1.5));
    // The margin of 1 leaves room for the outer half of the 1.5-wide pen, 0.75, so the border is
    // not cut at the edge.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);
    p.setPen(Qt::white);
    p.setFont(face(px, true));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
    return pm;
}

QPixmap clock() {
    QPixmap pm = blank(81, 38);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 0, 170));
    p.setPen(QPen(kGold, 1.5));
    p.drawRoundedRect(QRectF(1, 1, 79, 36), 8, 8);
    p.setBrush(QColor(250, 240, 210));
    p.drawEllipse(QRectF(6, 7, 24, 24));
    p.setPen(QPen(Qt::black, 2));
    // Both hands start at (18, 19), the centre of the 24-wide dial, and show three o'clock.
    p.drawLine(QPointF(18, 19), QPointF(18, 11));
    p.drawLine(QPointF(18, 19), QPointF(24, 19));
    p.setPen(kCaption);
    p.setFont(face(10, true));
    // The word takes x = 30 to 48; the part of the panel to the right of it is left empty.
    p.drawText(QRectF(30, 1, 18, 36), Qt::AlignCenter, QStringLiteral("时间"));
    return pm;
}

QPixmap bubble() {
    QPixmap pm = blank(81, 81);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(QRectF(3, 3, 75, 58));
    // The tail's two root points lie inside the ellipse, so no gap opens between them and the
    // bubble. The tip at y = 78 leaves room for the pen within the 81-high picture.
    path.moveTo(24, 56);
    path.lineTo(14, 78);
    path.lineTo(38, 60);
    p.setBrush(QColor(255, 252, 230));
    p.setPen(QPen(QColor(160, 40, 30), 2.5));
    p.drawPath(path.simplified());
    p.setPen(QColor(190, 20, 20));
    p.setFont(face(22, true));
    p.drawText(QRectF(3, 3, 75, 58), Qt::AlignCenter, QStringLiteral("叫主"));
    return pm;
}

QPixmap videoFrame() {
    QPixmap pm(126, 105);
    QPainter p(&pm);
    p.fillRect(pm.rect(), QColor(110, 62, 28));
    p.setPen(QPen(kGold, 1));
    // Half-unit coordinates centre the 1-wide line on the outermost pixels, so it stays sharp
    // without antialiasing.
    p.drawRect(QRectF(0.5, 0.5, 125, 104));
    // Leaves a border of 5 on each side: 5 + 116 + 5 = 126 and 5 + 95 + 5 = 105.
    p.fillRect(QRect(5, 5, 116, 95), Qt::black);
    return pm;
}

QPixmap videoStrip() {
    QPixmap pm(145, 17);
    QPainter p(&pm);
    p.fillRect(pm.rect(), vGradient(pm.rect(), QColor(140, 84, 40), QColor(84, 48, 22)));
    return pm;
}

QPixmap cameraIcon() {
    QPixmap pm = blank(16, 14);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kCaption);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 3, 10, 8), 2, 2);
    QPolygonF lens;
    // The triangle's point lies on the body's right edge, x = 1 + 10 = 11, and widens to the
    // right.
    lens << QPointF(11, 7) << QPointF(15, 4) << QPointF(15, 10);
    p.drawPolygon(lens);
    return pm;
}

QPixmap logo() {
    QPixmap pm = blank(82, 80);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred 4 above the disc's own centre at (41, 40), which puts the brightest spot slightly
    // high.
    QRadialGradient g(QPointF(41, 36), 40);
    g.setColorAt(0, QColor(250, 210, 90));
    g.setColorAt(1, QColor(170, 90, 20));
    p.setBrush(g);
    p.setPen(QPen(kWoodDark, 2));
    p.drawEllipse(QRectF(3, 2, 76, 76));
    p.setPen(kWoodDark);
    p.setFont(face(30, true));
    // The two text boxes overlap, but their centred lines lie apart: the letter is centred at y =
    // 32 and the name at y = 60.
    p.drawText(QRectF(3, 2, 76, 60), Qt::AlignCenter, "T");
    p.setFont(face(12, true));
    p.drawText(QRectF(3, 48, 76, 24), Qt::AlignCenter, "Tavlo");
    return pm;
}

QPixmap board() {
    QPixmap pm = blank(76, 140);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 0, 120));
    p.setPen(QPen(kGold, 1.5));
    p.drawRoundedRect(QRectF(1, 1, 74, 138), 8, 8);
    p.setPen(kCaption);
    p.setFont(face(14, true));
    // The caption is kept within the top 48 of the 140 units; the rest of the panel stays empty.
    p.drawText(QRectF(0, 8, 76, 40), Qt::AlignCenter, QStringLiteral("主牌"));
    return pm;
}

QPixmap boardFrame() {
    QPixmap pm = blank(690, 100);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Qt measures dashes in pen widths, so changing the width of 3 also changes the length of
    // dashes and gaps. The margin of 2 holds the pen's outer half of 1.5.
    p.setPen(QPen(QColor(250, 220, 120, 200), 3, Qt::DashLine));
    p.drawRoundedRect(QRectF(2, 2, 686, 96), 10, 10);
    return pm;
}

// The full-size table stretches the mark to its 40 x 40 box; the small one shows it
// unstretched in a box of 46.9 x 39 pixels, so the disc keeps clear of the last row.
QPixmap dealerMark() {
    QPixmap pm = blank(40, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(180, 20, 20));
    p.setPen(QPen(kGold, 2));
    // The disc ends at 1.5 + 36 = 37.5 and the pen adds 1, so painting stops at 38.5 and the row
    // from 39 to 40 stays transparent.
    const QRectF disc(2, 1.5, 36, 36);
    p.drawEllipse(disc);
    p.setPen(Qt::white);
    p.setFont(face(22, true));
    p.drawText(disc, Qt::AlignCenter, QStringLiteral("庄"));
    return pm;
}

QPixmap chromeButton(bool close, int state) {
    QPixmap pm = blank(22, 18);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // State 0 is normal, 1 hover and 2 pressed, as paintDesign passes them.
    const QColor base = state == 0 ? kWoodLight : state == 1 ? kWoodLight.lighter(140) : kWoodDark;
    // For the close button, red replaces the wood colour in both hover and pressed, so those two
    // pictures come out the same; the minimise button differs in all three states.
    p.setBrush(close && state > 0 ? QColor(190, 40, 30) : base);
    p.setPen(QPen(kGold, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 21, 17), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    if (close) {
        p.drawLine(QPointF(7, 5), QPointF(15, 13));
        p.drawLine(QPointF(15, 5), QPointF(7, 13));
    } else {
        p.drawLine(QPointF(6, 12), QPointF(16, 12));
    }
    return pm;
}

}  // namespace

QPixmap paintDesign(DesignPicture which) {
    switch (which) {
    case DesignPicture::TableGreen:
    case DesignPicture::TableBlue:
    // The cloths yield a null pixmap, so a caller has to expect one and test with isNull().
    case DesignPicture::TableSmall: return {};
    case DesignPicture::TopBar: return topBar();
    case DesignPicture::BottomBar: return bottomBar();
    case DesignPicture::LocationBar: return locationBar();
    case DesignPicture::Clock: return clock();
    case DesignPicture::Pass: return roundButton(51, 64, QStringLiteral("过"), QColor(30, 110, 170), 26);
    case DesignPicture::Bury: return roundButton(66, 28, QStringLiteral("盖底牌"), QColor(170, 90, 20), 13);
    case DesignPicture::ViewKitty: return roundButton(64, 26, QStringLiteral("查看底牌"), QColor(120, 80, 30), 11);
    case DesignPicture::Bubble: return bubble();
    case DesignPicture::VideoFrame: return videoFrame();
    case DesignPicture::VideoStrip: return videoStrip();
    case DesignPicture::ReopenVideo: return cameraIcon();
    case DesignPicture::Logo: return logo();
    case DesignPicture::Board: return board();
    case DesignPicture::BoardFrame: return boardFrame();
    case DesignPicture::DealerMark: return dealerMark();
    case DesignPicture::DetailSpot: return roundButton(80, 22, QStringLiteral("本局明细"), QColor(90, 60, 30), 11);
    case DesignPicture::CloseNormal: return chromeButton(true, 0);
    case DesignPicture::CloseHover: return chromeButton(true, 1);
    case DesignPicture::ClosePressed: return chromeButton(true, 2);
    case DesignPicture::MinNormal: return chromeButton(false, 0);
    case DesignPicture::MinHover: return chromeButton(false, 1);
    case DesignPicture::MinPressed: return chromeButton(false, 2);
    }
    // Reached only for a value outside the cases above. The switch has no default, which lets
    // compilers warn when a new DesignPicture is not handled.
    return {};
}

}  // namespace art
