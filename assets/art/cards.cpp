/*
 * Paints playing cards onto a caller's QPainter, with measures given mainly as fractions of the
 * card size so that one routine serves several sizes. paintCardFace picks pips, ace or court
 * figure by rank and paintJoker adds a jester; both finish with corner marks drawn twice through
 * bothEnds. paintCardBack is used alone or repeated by paintFan, which works out a spread and
 * scale before it paints. Faces, jokers and backs start from paintBlank, and later layers cover
 * earlier ones, so the order of calls is the depth order. Pen and brush are shared painter state:
 * drawPip, for one, uses whatever its caller set last.
 */
#include "art/cards.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <vector>

namespace art {

namespace {

const QColor kInk(0x22, 0x22, 0x2A);
const QColor kGold(0xE2, 0xB1, 0x3C);
const QColor kSkin(0xF6, 0xD5, 0xB5);

QString rankText(int rank) {
    switch (rank) {
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    case 14: return QStringLiteral("A");
    default: return QString::number(rank);
    }
}

// Blank card: ivory face, rounded corners, a fine grey edge.
void paintBlank(QPainter& p, const QSizeF& s) {
    // The half-unit inset keeps the 1-unit pen inside the picture: at 92 wide the rectangle runs
    // from 0.5 to 91.5 and its stroke covers 0 to 92.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    const qreal radius = s.width() * 0.075;
    p.setPen(QPen(QColor(0x8A, 0x8A, 0x8A), 1));
    p.setBrush(vGradient(r, QColor(0xFF, 0xFF, 0xFF), QColor(0xF4, 0xF1, 0xE8)));
    p.drawRoundedRect(r, radius, radius);
}

// Draws `draw` once upright and once turned half round the card's centre, as on a
// double-ended card.
template <class F>
void bothEnds(QPainter& p, const QSizeF& s, F&& draw) {
    // The translate and rotate below map (x, y) to (w - x, h - y). This first call runs outside
    // save/restore, so a clip or transform it leaves behind would still hold for the second call
    // and afterwards; a callback that clips must restore the painter itself.
    draw();
    p.save();
    p.translate(s.width(), s.height());
    p.rotate(180);
    draw();
    p.restore();
}

// Rank above a small suit symbol, in the top-left corner.
void paintIndex(QPainter& p, const QSizeF& s, Suit suit, int rank) {
    const qreal w = s.width(), h = s.height();
    const QString text = rankText(rank);
    const QFont font = rankFont(h * 0.185);
    const QFontMetricsF fm(font);
    const qreal cx = w * 0.115;
    const qreal top = h * 0.025;
    QPainterPath path;
    // The baseline given here cancels out, because b.top() is subtracted below: the rank is placed
    // by the box of its outline, not by font metrics.
    path.addText(0, fm.ascent(), font, text);
    const QRectF b = path.boundingRect();
    const qreal maxW = w * 0.19;
    const qreal sx = b.width() > maxW ? maxW / b.width() : 1.0;  // "10" is squeezed to fit
    QTransform t;
    // Points are scaled first and moved second, so the left bearing is cancelled as b.left() * sx.
    // The outline ends up centred on cx with its top at 0.045 of the height, 5.49 on a 122-high
    // card.
    t.translate(cx - b.width() * sx / 2 - b.left() * sx, top + h * 0.02 - b.top() + 0);
    t.scale(sx, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit));
    p.drawPath(t.map(path));
    const qreal pip = w * 0.135;
    // The suit follows the measured height of the rank's outline, leaving a gap of 0.025 h beneath
    // it.
    const qreal pipTop = top + h * 0.02 + b.height() + h * 0.025;
    p.drawPath(suitPath(suit, QRectF(cx - pip / 2, pipTop, pip, pip * 1.1)));
}

// The origin moves to the symbol's centre before the turn, so a turned pip stays in its place. Pen
// and brush come from the caller.
void drawPip(QPainter& p, Suit suit, const QPointF& c, qreal w, bool turned) {
    const qreal h = w * 1.1;
    p.save();
    p.translate(c);
    if (turned) p.rotate(180);
    p.drawPath(suitPath(suit, QRectF(-w / 2, -h / 2, w, h)));
    p.restore();
}

// Pip places of the number cards on a 3 x 7 grid: column 0-2, row 0-6 (row 3 the middle).
struct PipPlace {
    int col, row;
};
// Indexed by the rank itself, hence the empty entries for 0 and 1. The last valid index is 10, so
// court cards and aces must be sent elsewhere before this lookup.
const std::array<std::vector<PipPlace>, 11> kPips = {{
    {}, {},
    {{1, 0}, {1, 6}},
    {{1, 0}, {1, 3}, {1, 6}},
    {{0, 0}, {2, 0}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {1, 5}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 3}, {0, 4}, {2, 4}, {0, 6}, {2, 6}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 5}, {0, 6}, {2, 6}},
}};

void paintPips(QPainter& p, const QSizeF& s, Suit suit, int rank) {
    const qreal w = s.width(), h = s.height();
    // Columns stand 0.18 w apart, so at 0.175 w the boxes of the 9 and 10 leave a narrow gap
    // between neighbouring columns: 16.1 against a spacing of 16.56 on a 92-wide card.
    const qreal pipW = w * (rank >= 9 ? 0.175 : 0.2);
    const qreal x0 = w * 0.32, x1 = w * 0.68;
    const qreal y0 = h * 0.2, y1 = h * 0.8;
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit));
    for (const PipPlace& pp : kPips[static_cast<std::size_t>(rank)]) {
        // Rows 1 and 5 sit between rows 0/2 and 4/6 only for 10; the 7 and 8 use them a
        // little lower, as printed cards do.
        qreal v = pp.row / 6.0;
        // 0.25 is halfway between row 0 (0) and row 3 (0.5), where row / 6 would give 0.167. The 9
        // has no pip in rows 1 and 5, so the test need not exclude it.
        if (rank != 10 && (pp.row == 1 || pp.row == 5)) v = pp.row == 1 ? 0.25 : 0.75;
        // On a 92 x 122 card the columns fall at x = 29.44, 46 and 62.56, and rows 0 to 6 span y =
        // 24.4 to 97.6. The lone upper pip of the 7 lands at 24.4 + 73.2 x 0.25 = 42.7.
        const QPointF c(x0 + (x1 - x0) * pp.col / 2.0, y0 + (y1 - y0) * v);
        // The comparison is strict, so pips of the middle row, where v is exactly 0.5, stay
        // upright.
        drawPip(p, suit, c, pipW, v > 0.5);
    }
}

void paintAce(QPainter& p, const QSizeF& s, Suit suit) {
    const qreal w = s.width(), h = s.height();
    const qreal big = w * (suit == Suit::Spade ? 0.5 : 0.42);
    const QPointF c(w / 2, h / 2);
    if (suit == Suit::Spade) {
        // The ace of spades carries an ornamental ring.
        p.setPen(QPen(kGold.darker(115), w * 0.02));
        p.setBrush(Qt::NoBrush);
        // drawEllipse takes half-axes here: at w = 92 the spade is 46 wide and the gold ring
        // reaches 35.88 to each side. The ink ring reaches 38.64, still within the card's half
        // width of 46.
        p.drawEllipse(c, big * 0.78, big * 0.86);
        p.setPen(QPen(kInk, w * 0.008));
        p.drawEllipse(c, big * 0.84, big * 0.92);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit));
    drawPip(p, suit, c, big, false);
    // A soft highlight gives the big symbol some depth.
    const qreal bh = big * 1.1;
    // The light sits up and left of the centre and fades to full transparency, leaving the suit
    // colour elsewhere. The path filled below must keep the centre, width and 1.1 ratio that
    // drawPip used, or the sheen would not match the symbol.
    QRadialGradient g(c + QPointF(-big * 0.18, -bh * 0.2), big * 0.45);
    g.setColorAt(0, QColor(255, 255, 255, 90));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    p.drawPath(suitPath(suit, QRectF(c.x() - big / 2, c.y() - bh / 2, big, bh)));
}

// ---- court cards --------------------------------------------------------------------

struct CourtColours {
    QColor robe, trim, hair;
};

CourtColours courtColours(Suit suit, int rank) {
    // Indexed by the numeric value of Suit, so this order is tied to the enum's: reordering either
    // one alone would swap robes between suits.
    static const QColor robes[] = {QColor(0xD9, 0x8A, 0x1C), QColor(0x24, 0x6B, 0x3A), QColor(0xC0, 0x1B, 0x2C),
                                   QColor(0x22, 0x3D, 0x8F)};
    CourtColours c{robes[static_cast<int>(suit)], suit == Suit::Diamond ? QColor(0xB0, 0x24, 0x24) : kGold,
                   QColor(0x6B, 0x3E, 0x1E)};
    // Queen and king replace the brown hair set above; the jack keeps it.
    if (rank == 13) c.hair = QColor(0xE8, 0xE4, 0xDA);  // the king is grey
    if (rank == 12) c.hair = QColor(0xC9, 0x8B, 0x2E);
    return c;
}

// One half of a court figure inside `r` (its bottom edge is the card's middle).
void paintCourtHalf(QPainter& p, const QRectF& r, Suit suit, int rank) {
    const CourtColours col = courtColours(suit, rank);
    // X and Y turn fractions of `r` into card coordinates, each along its own axis. Sizes that
    // must keep their shape, such as the head, use `unit` on both axes instead, because `r` is not
    // square.
    auto X = [&](qreal u) { return r.left() + u * r.width(); };
    auto Y = [&](qreal v) { return r.top() + v * r.height(); };
    const qreal unit = r.width();
    // The floor keeps lines visible on small cards: a 72-wide card gives unit = 41.04 and 0.57,
    // raised to 0.6, while a 92-wide one gives about 0.73.
    const QPen outline(kInk, qMax(0.6, unit * 0.014));
    p.setPen(outline);

    const QPointF head(X(0.5), Y(0.38));
    const qreal hr = unit * 0.155;

    // Hair behind the head: the queen's falls to the shoulders.
    p.setBrush(col.hair);
    // Painted first so that the robe and face cover its inner parts. The queen's block ends 1.65
    // hr below the head's centre, a little under the shoulder line at 0.6, where the robe overlaps
    // it.
    if (rank == 12) {
        p.drawRoundedRect(QRectF(head.x() - hr * 1.3, head.y() - hr * 1.1, hr * 2.6, hr * 2.75), hr * 0.9, hr * 0.9);
    } else {
        p.drawEllipse(QPointF(head.x(), head.y() + hr * (rank == 11 ? 0.05 : -0.05)), hr * 1.22, hr * 1.25);
    }

    // Robe: straight sides from the shoulders, so the two halves join into one figure.
    QPainterPath robe;
    // The bottom corners at 0.05 and 0.95 mirror each other. After the half turn left and right
    // change places, so only a symmetric lower edge meets its twin without a step; the same holds
    // for the band from 0.43 to 0.57.
    robe.moveTo(X(0.05), Y(1.0));
    robe.lineTo(X(0.16), Y(0.7));
    robe.quadTo(X(0.2), Y(0.6), X(0.34), Y(0.6));
    robe.lineTo(X(0.66), Y(0.6));
    robe.quadTo(X(0.8), Y(0.6), X(0.84), Y(0.7));
    robe.lineTo(X(0.95), Y(1.0));
    robe.closeSubpath();
    p.setBrush(vGradient(QRectF(X(0), Y(0.6), unit, r.height() * 0.4), col.robe.lighter(130), col.robe));
    p.drawPath(robe);
    // Gold band down the front with studs.
    p.setBrush(col.trim);
    p.drawRect(QRectF(X(0.43), Y(0.64), unit * 0.14, r.height() * 0.36));
    p.setPen(Qt::NoPen);
    p.setBrush(col.robe.darker(120));
    for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(X(0.5), Y(0.72 + 0.1 * k)), unit * 0.025, unit * 0.025);
    p.setPen(outline);
    // Collar: ermine for the king, a white ruff for the queen, a gold one for the jack.
    const QRectF collar(X(0.27), Y(0.56), unit * 0.46, r.height() * 0.12);
    if (rank == 12) {
        QPolygonF ruff;
        for (int k = 0; k <= 12; ++k) {
            const qreal a = M_PI * k / 12;
            // The 13 points run along a half ellipse hanging from the collar's top edge, left to
            // right. Odd k lie on the full radius and even k at 0.82 of it, which makes six points
            // and the same inner radius at both ends.
            const qreal rr = k % 2 ? 1.0 : 0.82;
            ruff << QPointF(collar.center().x() - std::cos(a) * collar.width() / 2 * rr,
                            collar.top() + std::sin(a) * collar.height() * rr);
        }
        p.setBrush(QColor(0xFA, 0xFA, 0xF5));
        p.drawPolygon(ruff);
    } else {
        p.setBrush(rank == 13 ? QColor(0xFA, 0xFA, 0xF5) : col.trim);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the lower half of the ellipse. Extending the box upwards by one collar height puts the
        // flat edge on the collar's top and the curve's lowest point on its bottom.
        p.drawChord(collar.adjusted(0, -collar.height(), 0, 0), 180 * 16, 180 * 16);
        if (rank == 13) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(QPointF(collar.left() + collar.width() * (0.2 + 0.2 * k), collar.top() + collar.height() * 0.45),
                              unit * 0.012, unit * 0.022);
            p.setPen(outline);
        }
    }

    // Head.
    p.setBrush(kSkin);
    p.drawEllipse(head, hr, hr * 1.15);
    if (rank == 13) {  // beard
        QPainterPath beard;
        beard.moveTo(head.x() - hr * 0.95, head.y() + hr * 0.1);
        // A quadratic curve passes only halfway to its control point: on the centre line the lower
        // edge reaches 1.05 hr and the returning upper edge 0.45 hr, which leaves a crescent
        // around the chin.
        beard.quadTo(head.x(), head.y() + hr * 2.0, head.x() + hr * 0.95, head.y() + hr * 0.1);
        beard.quadTo(head.x(), head.y() + hr * 0.8, head.x() - hr * 0.95, head.y() + hr * 0.1);
        p.setBrush(col.hair);
        p.drawPath(beard);
    }
    // Fringe over the forehead.
    if (rank != 13) {
        QPainterPath fringe;
        fringe.moveTo(head.x() - hr * 0.98, head.y() - hr * 0.1);
        fringe.quadTo(head.x() - hr * 0.9, head.y() - hr * 1.3, head.x(), head.y() - hr * 1.15);
        fringe.quadTo(head.x() + hr * 0.9, head.y() - hr * 1.3, head.x() + hr * 0.98, head.y() - hr * 0.1);
        fringe.quadTo(head.x() + hr * 0.5, head.y() - hr * 0.7, head.x(), head.y() - hr * 0.62);
        fringe.quadTo(head.x() - hr * 0.5, head.y() - hr * 0.7, head.x() - hr * 0.98, head.y() - hr * 0.1);
        p.setBrush(col.hair);
        p.drawPath(fringe);
    }
    // Eyes and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const qreal eye = qMax(0.5, hr * 0.13);
    p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() - hr * 0.05), eye, eye);
    p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() - hr * 0.05), eye, eye);
    p.setBrush(QColor(0xC0, 0x40, 0x40));
    // The king's mouth is lower and falls on the beard, between 0.45 and 1.05 hr, so it has to be
    // painted after the beard.
    p.drawEllipse(QPointF(head.x(), head.y() + hr * (rank == 13 ? 0.62 : 0.5)), hr * 0.22, hr * 0.1);
    p.setPen(outline);

    // Headgear.
    const qreal top = head.y() - hr * 1.18;
    if (rank == 13 || rank == 12) {
        // The king's tip stands 1.18 + 1.1 = 2.28 hr above the head's centre. On a 92 x 122 card
        // that is 18.5 of the 18.8 available, so a larger head or crown would be cut by the clip
        // set in paintCourt.
        const qreal cw = hr * (rank == 13 ? 1.15 : 0.9), ch = hr * (rank == 13 ? 1.1 : 0.8);
        QPainterPath crown;
        crown.moveTo(head.x() - cw, top + hr * 0.25);
        crown.lineTo(head.x() - cw, top - ch * 0.55);
        crown.lineTo(head.x() - cw * 0.5, top - ch * 0.1);
        crown.lineTo(head.x(), top - ch);
        crown.lineTo(head.x() + cw * 0.5, top - ch * 0.1);
        crown.lineTo(head.x() + cw, top - ch * 0.55);
        crown.lineTo(head.x() + cw, top + hr * 0.25);
        crown.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(crown);
        p.setPen(Qt::NoPen);
        // The stone is blue on red suits and red on black ones.
        p.setBrush(isRed(suit) ? QColor(0x1F, 0x4F, 0xC0) : QColor(0xC8, 0x10, 0x1E));
        p.drawEllipse(QPointF(head.x(), top - ch * 0.05), hr * 0.17, hr * 0.17);
        p.setPen(outline);
    } else {
        // Jack's cap with a feather.
        QPainterPath cap;
        cap.moveTo(head.x() - hr * 1.25, top + hr * 0.35);
        cap.quadTo(head.x() - hr * 0.9, top - hr * 0.9, head.x() + hr * 0.4, top - hr * 0.55);
        cap.quadTo(head.x() + hr * 1.3, top - hr * 0.3, head.x() + hr * 1.25, top + hr * 0.35);
        cap.closeSubpath();
        p.setBrush(col.robe);
        p.drawPath(cap);
        QPainterPath feather;
        feather.moveTo(head.x() + hr * 0.6, top - hr * 0.4);
        feather.quadTo(head.x() + hr * 1.9, top - hr * 1.6, head.x() + hr * 2.2, top - hr * 0.5);
        feather.quadTo(head.x() + hr * 1.5, top - hr * 0.7, head.x() + hr * 0.6, top - hr * 0.4);
        p.setBrush(col.trim);
        p.drawPath(feather);
    }

    // What each figure holds: sceptre, flower, halberd.
    const qreal px = X(rank == 12 ? 0.18 : 0.84);
    p.setPen(QPen(rank == 11 ? QColor(0x7A, 0x4A, 0x22) : kGold.darker(130), qMax(1.0, unit * 0.035)));
    // The shaft is drawn before its head, and the knob and blade are placed to overlap its upper
    // end and hide the join.
    p.drawLine(QPointF(px, Y(0.98)), QPointF(px, Y(rank == 12 ? 0.7 : 0.3)));
    p.setPen(outline);
    if (rank == 13) {
        p.setBrush(kGold);
        p.drawEllipse(QPointF(px, Y(0.27)), unit * 0.055, unit * 0.055);
    } else if (rank == 12) {
        p.setBrush(QColor(0xE0, 0x3A, 0x5A));
        for (int k = 0; k < 5; ++k) {
            // Petal centres are 72 degrees apart on a circle of 0.05 unit. Neighbours are about
            // 0.059 apart with a radius of 0.04, so they overlap into one flower.
            const qreal a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(px + std::cos(a) * unit * 0.05, Y(0.66) + std::sin(a) * unit * 0.05), unit * 0.04,
                          unit * 0.04);
        }
    } else {
        QPainterPath blade;
        blade.moveTo(px, Y(0.18));
        blade.lineTo(px + unit * 0.07, Y(0.3));
        blade.lineTo(px, Y(0.36));
        blade.lineTo(px - unit * 0.04, Y(0.3));
        blade.closeSubpath();
        p.setBrush(QColor(0xC8, 0xCC, 0xD4));
        p.drawPath(blade);
    }

    // The suit in the frame's upper corner.
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit));
    const qreal sw = unit * 0.16;
    p.drawPath(suitPath(suit, QRectF(X(rank == 12 ? 0.76 : 0.08), Y(0.06), sw, sw * 1.1)));
}

void paintCourt(QPainter& p, const QSizeF& s, Suit suit, int rank) {
    const qreal w = s.width(), h = s.height();
    // The frame is centred (0.215 + 0.57 / 2 = 0.5 and 0.095 + 0.81 / 2 = 0.5), so the half turn
    // in bothEnds maps it onto itself and the upper half onto the lower.
    const QRectF frame(w * 0.215, h * 0.095, w * 0.57, h * 0.81);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF6, 0xDF));
    p.drawRect(frame);
    const QRectF half(frame.left(), frame.top(), frame.width(), frame.height() / 2);
    bothEnds(p, s, [&] {
        // This save/restore is needed although bothEnds has its own, which covers just the second
        // call. Without it the clip to the upper half would remain and cut the frame lines drawn
        // below.
        p.save();
        p.setClipRect(half);
        paintCourtHalf(p, half, suit, rank);
        p.restore();
    });
    // Frame lines in the suit's colour, and the line between the two halves.
    p.setBrush(Qt::NoBrush);
    // The lines come after the figures, so they cover the clipped edges and the join across the
    // middle.
    p.setPen(QPen(suitColor(suit), qMax(1.0, w * 0.018)));
    p.drawRect(frame);
    p.setPen(QPen(suitColor(suit), qMax(0.6, w * 0.008)));
    p.drawRect(frame.adjusted(w * 0.025, w * 0.025, -w * 0.025, -w * 0.025));
    p.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
}

// ---- jokers -----------------------------------------------------------------------------

void paintJester(QPainter& p, const QRectF& r, bool big) {
    auto X = [&](qreal u) { return r.left() + u * r.width(); };
    auto Y = [&](qreal v) { return r.top() + v * r.height(); };
    const qreal unit = r.width();
    // Both jokers share one geometry; `big` picks a coloured palette or a grey one.
    const QColor a = big ? QColor(0xD0, 0x1C, 0x2A) : QColor(0x2A, 0x2A, 0x2E);
    const QColor b = big ? QColor(0x6A, 0x2C, 0xB0) : QColor(0x9A, 0x9A, 0xA0);
    const QColor c = big ? QColor(0xF2, 0xB8, 0x1E) : QColor(0xDE, 0xDE, 0xE2);
    const QColor bell = big ? QColor(0xF7, 0xD3, 0x3A) : QColor(0xF4, 0xF4, 0xF4);
    const QColor skin = big ? kSkin : QColor(0xF2, 0xF2, 0xF2);
    const QPen outline(kInk, qMax(0.7, unit * 0.016));
    p.setPen(outline);

    // Tunic in diamonds.
    QPainterPath body;
    body.moveTo(X(0.12), Y(1.0));
    body.quadTo(X(0.14), Y(0.66), X(0.36), Y(0.6));
    body.lineTo(X(0.64), Y(0.6));
    body.quadTo(X(0.86), Y(0.66), X(0.88), Y(1.0));
    body.closeSubpath();
    p.setBrush(a);
    p.drawPath(body);
    // The clip trims the diamonds to the tunic and must be undone before the ruff and hat, which
    // reach outside it.
    p.save();
    p.setClipPath(body);
    p.setBrush(c);
    for (int k = 0; k < 4; ++k) {
        const qreal cx = X(0.2 + 0.2 * k), cy = Y(0.84);
        QPolygonF d({QPointF(cx, cy - unit * 0.1), QPointF(cx + unit * 0.08, cy), QPointF(cx, cy + unit * 0.1),
                     QPointF(cx - unit * 0.08, cy)});
        p.drawPolygon(d);
    }
    p.restore();

    // Zigzag ruff.
    QPolygonF ruff;
    const int teeth = 9;
    for (int k = 0; k <= teeth * 2; ++k) {
        const qreal u = 0.2 + 0.6 * k / (teeth * 2.0);
        // k runs from 0 to 18, so the nine odd values give nine teeth, and k = 9 puts one at u =
        // 0.5. The two points added after the loop close the shape along a straight upper edge.
        const qreal v = (k % 2 == 0) ? 0.58 : 0.7;
        ruff << QPointF(X(u), Y(v));
    }
    ruff << QPointF(X(0.8), Y(0.55)) << QPointF(X(0.2), Y(0.55));
    p.setBrush(c);
    p.drawPolygon(ruff);

    // Hat: three floppy points with bells, behind the face.
    const QPointF head(X(0.5), Y(0.44));
    const qreal hr = unit * 0.14;
    struct Point {
        qreal u, v;
        QColor colour;
    };
    const Point points[] = {{0.06, 0.36, b}, {0.5, 0.03, a}, {0.94, 0.36, b}};
    for (const Point& pt : points) {
        QPainterPath lobe;
        // Each lobe starts and ends at the full width of the head, so the three overlap at the
        // base, where the band and face later cover them.
        lobe.moveTo(head.x() - hr * 1.05, head.y() - hr * 0.5);
        lobe.quadTo(X((pt.u + 0.5) / 2), Y(pt.v - 0.06), X(pt.u), Y(pt.v));
        // The return curve bends inwards for the side lobes: the left bell at 0.06 gives 0.28 +
        // 0.08 = 0.36, the right one 0.64. The middle lobe would have both control points at 0.5,
        // so it is pushed to 0.6 to make it lean.
        lobe.quadTo(X((pt.u + 0.5) / 2 + (pt.u < 0.5 ? 0.08 : pt.u > 0.5 ? -0.08 : 0.1)), Y(pt.v + 0.1),
                    head.x() + hr * 1.05, head.y() - hr * 0.5);
        lobe.closeSubpath();
        p.setBrush(pt.colour);
        p.drawPath(lobe);
        p.setBrush(bell);
        p.drawEllipse(QPointF(X(pt.u), Y(pt.v)), unit * 0.045, unit * 0.045);
    }
    // Hat band.
    p.setBrush(c);
    p.drawRoundedRect(QRectF(head.x() - hr * 1.15, head.y() - hr * 0.95, hr * 2.3, hr * 0.5), hr * 0.2, hr * 0.2);

    // Face with a wide grin.
    p.setBrush(skin);
    p.drawEllipse(QPointF(head.x(), head.y() + hr * 0.15), hr, hr * 1.05);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() + hr * 0.02), hr * 0.12, hr * 0.16);
    p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() + hr * 0.02), hr * 0.12, hr * 0.16);
    p.setBrush(big ? QColor(0xE8, 0x50, 0x60) : QColor(0x60, 0x60, 0x66));
    p.drawEllipse(QPointF(head.x() - hr * 0.62, head.y() + hr * 0.42), hr * 0.17, hr * 0.12);
    p.drawEllipse(QPointF(head.x() + hr * 0.62, head.y() + hr * 0.42), hr * 0.17, hr * 0.12);
    p.setPen(QPen(kInk, qMax(0.7, unit * 0.018), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 200 degrees through 140 to 340, centred on the lowest point at 270, so just the smiling
    // lower part of the ellipse is drawn.
    p.drawArc(QRectF(head.x() - hr * 0.5, head.y() + hr * 0.05, hr, hr * 0.7), 200 * 16, 140 * 16);
}

void paintJokerIndex(QPainter& p, const QSizeF& s, bool big) {
    const qreal w = s.width(), h = s.height();
    const QFont font = rankFont(h * 0.1);
    const QFontMetricsF fm(font);
    p.setPen(Qt::NoPen);
    p.setBrush(big ? QColor(0xC8, 0x10, 0x1E) : kInk);
    const QString word = QStringLiteral("JOKER");
    qreal y = h * 0.045;
    for (QChar ch : word) {
        QPainterPath path;
        // Each letter is outlined at the origin and then moved by its own box, which centres
        // narrow and wide letters on the same vertical line at 0.1 w. y advances by the measured
        // height plus a small gap, not by the font's line height.
        path.addText(0, 0, font, QString(ch));
        const QRectF b = path.boundingRect();
        p.drawPath(path.translated(w * 0.1 - b.center().x(), y - b.top()));
        y += b.height() + h * 0.012;
    }
}

}  // namespace

void paintCardFace(QPainter& p, const QSizeF& s, Suit suit, int rank) {
    // The painter is not saved here: antialiasing and the last pen and brush remain set when the
    // function returns.
    p.setRenderHint(QPainter::Antialiasing);
    paintBlank(p, s);
    if (rank >= 11 && rank <= 13)
        paintCourt(p, s, suit, rank);
    else if (rank == 14)
        paintAce(p, s, suit);
    else
        paintPips(p, s, suit, rank);
    // Corner marks come last so that they lie over the centre picture; paintIndex sets its own pen
    // and brush and does not depend on what that left behind.
    bothEnds(p, s, [&] { paintIndex(p, s, suit, rank); });
}

void paintJoker(QPainter& p, const QSizeF& s, bool big) {
    p.setRenderHint(QPainter::Antialiasing);
    paintBlank(p, s);
    const qreal w = s.width(), h = s.height();
    if (big) {
        // A warm glow behind the big joker.
        QRadialGradient g(QPointF(w / 2, h / 2), w * 0.45);
        g.setColorAt(0, QColor(0xFF, 0xE2, 0x8A, 200));
        g.setColorAt(1, QColor(0xFF, 0xE2, 0x8A, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(w / 2, h / 2), w * 0.45, h * 0.4);
    }
    // The jester is painted once, upright; only the lettering is double-ended.
    paintJester(p, QRectF(w * 0.2, h * 0.14, w * 0.64, h * 0.72), big);
    bothEnds(p, s, [&] { paintJokerIndex(p, s, big); });
}

void paintCardBack(QPainter& p, const QSizeF& s) {
    p.setRenderHint(QPainter::Antialiasing);
    paintBlank(p, s);
    const qreal w = s.width(), h = s.height();
    // A narrow white margin, so that each card of a fanned hand shows a strip of its back.
    const qreal m = w * 0.045;
    const QRectF inner(m, m, w - 2 * m, h - 2 * m);
    const qreal radius = w * 0.045;
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(vGradient(inner, QColor(0x2A, 0x4F, 0xA8), QColor(0x14, 0x2A, 0x6A)));
    p.drawPath(innerPath);

    // Lattice of fine gold-blue lines.
    p.save();
    p.setClipPath(innerPath);
    p.setPen(QPen(QColor(0x8F, 0xB0, 0xF0, 110), qMax(0.6, w * 0.01)));
    const qreal step = w * 0.11;
    // Each line runs at 45 degrees and shifts sideways by h over the card's height. Starting at -h
    // is what covers the left corners: the first line ends at (0, h). Lines beyond the right edge
    // are cut by the clip.
    for (qreal d = -h; d < w + h; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + h, h));
        p.drawLine(QPointF(d, h), QPointF(d + h, 0));
    }
    p.restore();

    // Gold frame line and a central medallion with the four suits.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, qMax(1.0, w * 0.018)));
    p.drawRoundedRect(inner.adjusted(w * 0.035, w * 0.035, -w * 0.035, -w * 0.035), radius, radius);
    const QPointF c(w / 2, h / 2);
    const qreal rx = w * 0.26, ry = h * 0.21;
    p.setPen(QPen(kGold, qMax(1.0, w * 0.022)));
    p.setBrush(vGradient(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), QColor(0x1A, 0x35, 0x80),
                         QColor(0x0E, 0x1E, 0x50)));
    p.drawEllipse(c, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    const qreal sw = w * 0.13;
    // Places and suits are paired by index, clockwise from the top, each halfway from the centre
    // to the rim of the medallion.
    const QPointF places[] = {{0, -ry * 0.5}, {rx * 0.5, 0}, {0, ry * 0.5}, {-rx * 0.5, 0}};
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (int k = 0; k < 4; ++k) {
        const QPointF pc = c + places[k];
        p.drawPath(suitPath(suits[k], QRectF(pc.x() - sw / 2, pc.y() - sw * 0.55, sw, sw * 1.1)));
    }
}

void paintFan(QPainter& p, const QSizeF& size, int cards) {
    const QSizeF card(78, 103);
    // Cards turn about a point below the hand; the spread is chosen so that the fan fills
    // the picture's proportions.
    const qreal radius = card.height() * 0.7;
    auto cardTransform = [&](int k, qreal spread) {
        // Cards are spread evenly from -spread / 2 to +spread / 2: five cards at 100 degrees stand
        // at -50, -25, 0, 25 and 50. A single card stays upright, which also avoids dividing by
        // cards - 1 = 0.
        const qreal angle = cards > 1 ? -spread / 2 + spread * k / (cards - 1) : 0.0;
        QTransform t;
        // Read from the last step to the first: the card's centre is put `radius` above the pivot,
        // turned about it, and the pivot is moved down by `radius`. An upright card is thus
        // centred on the origin.
        t.translate(0, radius);
        t.rotate(angle);
        t.translate(-card.width() / 2, -radius - card.height() / 2);
        return t;
    };
    auto boundsFor = [&](qreal spread) {
        QRectF b;
        // Unites the boxes of the turned cards. `cards` must be at least 1, since an empty box
        // would make the proportions and the scale below divide by zero.
        for (int k = 0; k < cards; ++k) b |= cardTransform(k, spread).mapRect(QRectF(QPointF(0, 0), card));
        return b;
    };
    const qreal aspect = size.width() / size.height();
    qreal lo = 0, hi = cards > 1 ? 150.0 : 0.0;
    // Bisection on the spread: bounds too narrow for the picture raise `lo`, others lower `hi`.
    // Forty halvings shrink 150 degrees to far below a visible step. If 150 degrees are still too
    // narrow, the result settles at that limit; with one card both ends are 0 and stay there.
    for (int i = 0; i < 40; ++i) {
        const qreal mid = (lo + hi) / 2;
        const QRectF b = boundsFor(mid);
        (b.width() / b.height() < aspect ? lo : hi) = mid;
    }
    const qreal spread = lo;
    const QRectF bounds = boundsFor(spread);
    // The smaller ratio makes the fan fit both ways, even where the spread could not match the
    // proportions exactly.
    const qreal scale = qMin(size.width() / bounds.width(), size.height() / bounds.height());
    p.setRenderHint(QPainter::Antialiasing);
    // Applied to points in reverse order: the bounds' centre goes to the origin, is scaled, then
    // moved to the picture's centre. The transform stays on the painter after the return.
    p.translate(size.width() / 2, size.height() / 2);
    p.scale(scale, scale);
    p.translate(-bounds.center());
    for (int k = 0; k < cards; ++k) {
        p.save();
        // `true` combines the card's transform with the fitting one above; without it the card
        // would replace that scale and position. Cards are painted from left to right, so each one
        // overlaps the one before.
        p.setTransform(cardTransform(k, spread), true);
        paintCardBack(p, card);
        p.restore();
    }
}

}  // namespace art
