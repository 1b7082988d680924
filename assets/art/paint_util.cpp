/*
 * Builds suit shapes, fonts, outlined text and gradients for painters such as those in ui.cpp.
 * Suit outlines are built once in a unit square and mapped onto the box asked for, so one shape
 * serves different sizes. captionFont reads the family name in g_cjkFamily, which loadFonts may
 * replace, so a caption font made before loadFonts runs carries the starting name.
 */
#include "art/paint_util.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>

namespace art {

namespace {

QString g_cjkFamily = QStringLiteral("WenQuanYi Micro Hei");

// Heart in the unit square, point down.
QPainterPath unitHeart() {
    QPainterPath p;
    p.moveTo(0.5, 0.28);
    p.cubicTo(0.46, 0.02, 0.02, -0.02, 0.02, 0.32);
    p.cubicTo(0.02, 0.58, 0.34, 0.76, 0.5, 1.0);
    p.cubicTo(0.66, 0.76, 0.98, 0.58, 0.98, 0.32);
    p.cubicTo(0.98, -0.02, 0.54, 0.02, 0.5, 0.28);
    p.closeSubpath();
    return p;
}

QPainterPath unitDiamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.68, 0.3, 0.9, 0.5);
    p.quadTo(0.68, 0.7, 0.5, 1.0);
    p.quadTo(0.32, 0.7, 0.1, 0.5);
    p.quadTo(0.32, 0.3, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

// Flared stem shared by spade and club.
QPainterPath unitStem() {
    QPainterPath p;
    p.moveTo(0.47, 0.62);
    p.quadTo(0.45, 0.9, 0.26, 1.0);
    p.lineTo(0.74, 1.0);
    p.quadTo(0.55, 0.9, 0.53, 0.62);
    p.closeSubpath();
    return p;
}

QPainterPath unitSpade() {
    // The heart turned point up, squeezed into the upper 80 %.
    QTransform flip;
    // Points are scaled first and then moved, so y becomes 0.8 - 0.8y: the heart's tip at 1.0
    // lands on 0 and its notch at 0.28 on 0.576.
    flip.translate(0, 0.8);
    flip.scale(1, -0.8);
    QPainterPath p = flip.map(unitHeart());
    p.addPath(unitStem());
    return p.simplified();
}

QPainterPath unitClub() {
    QPainterPath p;
    const qreal r = 0.235;
    p.addEllipse(QPointF(0.5, 0.25), r, r);
    p.addEllipse(QPointF(0.25, 0.57), r, r);
    p.addEllipse(QPointF(0.75, 0.57), r, r);
    p.addRect(QRectF(0.4, 0.35, 0.2, 0.3));
    p.addPath(unitStem());
    p.setFillRule(Qt::WindingFill);
    return p.simplified();
}

}  // namespace

QPainterPath suitPath(Suit suit, const QRectF& box) {
    // Indexed by the enum's number, so this order must match Suit: Diamond 0, Club 1, Heart 2,
    // Spade 3.
    static const QPainterPath shapes[] = {unitDiamond(), unitClub(), unitHeart(), unitSpade()};
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(shapes[static_cast<int>(suit)]);
}

bool isRed(Suit suit) { return suit == Suit::Diamond || suit == Suit::Heart; }

QColor suitColor(Suit suit) { return isRed(suit) ? QColor(0xC8, 0x10, 0x1E) : QColor(0x14, 0x14, 0x1C); }

QFont rankFont(qreal pixelSize) {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setStyleName(QStringLiteral("Condensed Bold"));
    f.setBold(true);
    f.setStretch(QFont::Condensed);
    // Qt rejects a pixel size of zero or less, so 0.4, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont captionFont(qreal pixelSize, bool bold) {
    QFont f(g_cjkFamily);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void outlinedText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font, const QColor& fill,
                  const QColor& outline, qreal outlineWidth) {
    QPainterPath path;
    const QFontMetricsF fm(font);
    const qreal w = fm.horizontalAdvance(text);
    // Centres the line by its ascent and descent: with 16 and 4 the baseline sits 6 below the
    // middle, leaving 10 above and below it.
    const QPointF base(rect.center().x() - w / 2, rect.center().y() + (fm.ascent() - fm.descent()) / 2);
    path.addText(base, font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke goes down before the fill, which hides its inner half; a width of 3 shows about
    // 1.5 outside the letters.
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QBrush vGradient(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}

void loadFonts() {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A font that fails to load gives an empty list, and the starting family name stays.
    if (!families.isEmpty()) g_cjkFamily = families.first();
}

}  // namespace art
