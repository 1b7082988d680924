/*
 * Paints buttons, the ready mark, icons, the video frame and portraits as vector shapes. Each
 * painter works in a box that starts at the origin and has the given size, going from back to
 * front so that later shapes cover earlier ones. Measures are largely fractions of width or
 * height, mixed with fixed pen widths and insets. Colours depend on the kind, state, hover flag or
 * variant passed in, and button captions go through captionFont and outlinedText. The painters
 * leave their own pen, brush and antialiasing set on the QPainter, so a caller must set what it
 * needs before drawing more.
 */
#include "art/ui.h"

#include "art/paint_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

struct Look {
    QColor top, bottom, border, text;
};

Look lookOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Toolbar:
    case ButtonKind::Small: return {QColor(0xB9, 0x7A, 0x3C), QColor(0x6E, 0x3F, 0x16), QColor(0x3E, 0x22, 0x0A), QColor(0xFF, 0xF3, 0xD6)};
    case ButtonKind::Dialog: return {QColor(0x4E, 0x8F, 0xDB), QColor(0x1F, 0x4F, 0x9C), QColor(0x12, 0x2E, 0x5E), Qt::white};
    case ButtonKind::Play: return {QColor(0xF7, 0xA3, 0x2B), QColor(0xC8, 0x4A, 0x0E), QColor(0x6E, 0x24, 0x04), Qt::white};
    case ButtonKind::Phrase: return {QColor(0x5F, 0x9E, 0x6E), QColor(0x2F, 0x66, 0x3C), QColor(0x1A, 0x3D, 0x22), Qt::white};
    case ButtonKind::SwitchOff: return {QColor(0x9A, 0x9A, 0x9A), QColor(0x5E, 0x5E, 0x5E), QColor(0x34, 0x34, 0x34), QColor(0xF0, 0xF0, 0xF0)};
    case ButtonKind::SwitchOn: return {QColor(0x5C, 0xC8, 0x5A), QColor(0x23, 0x82, 0x2C), QColor(0x10, 0x4A, 0x16), Qt::white};
    case ButtonKind::TableBlue: return {QColor(0x3C, 0x6E, 0xC8), QColor(0x18, 0x3C, 0x86), QColor(0x0C, 0x20, 0x4C), Qt::white};
    case ButtonKind::TableGreen: return {QColor(0x2E, 0x9A, 0x4E), QColor(0x12, 0x5C, 0x2A), QColor(0x08, 0x34, 0x16), Qt::white};
    }
    return {};
}

// qGray weighs green most and blue least: the toolbar's top colour 185, 122, 60 becomes 133. Alpha
// is dropped, so the result is opaque.
QColor grey(const QColor& c) {
    const int v = qGray(c.rgb());
    return QColor(v, v, v);
}

}  // namespace

// Takes the colours of the kind, changes them for the state, then lays down body, gloss and
// caption in that order. The state does not touch the layout, so the pictures of one button line
// up with each other.
void paintButton(QPainter& p, const QSizeF& s, const QString& caption, ButtonKind kind, ButtonState state) {
    p.setRenderHint(QPainter::Antialiasing);
    Look look = lookOf(kind);
    if (state == ButtonState::Hover) {
        look.top = look.top.lighter(125);
        look.bottom = look.bottom.lighter(130);
        look.text = kind == ButtonKind::Toolbar || kind == ButtonKind::Small ? QColor(0xFF, 0xE0, 0x6A) : look.text;
    } else if (state == ButtonState::Grey) {
        // The new Look is built in full before it is assigned, so these calls still read the old
        // colours. The text gets a fixed light grey whatever the kind.
        look = {grey(look.top).lighter(115), grey(look.bottom), grey(look.border), QColor(0xD8, 0xD8, 0xD8)};
    }
    const qreal w = s.width(), h = s.height();
    // The half-pixel inset puts a pen of width 1 exactly on the outermost pixels, from 0 to 1,
    // instead of smearing it over two.
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    const qreal radius = qMin(h * 0.3, 8.0);

    if (state == ButtonState::Hover) {
        // A bright rim shows the pointer is on the button.
        p.setPen(QPen(QColor(0xFF, 0xE8, 0x8A), 1.2));
    } else {
        p.setPen(QPen(look.border, 1));
    }
    p.setBrush(vGradient(r, look.top, look.bottom));
    p.drawRoundedRect(r, radius, radius);

    // Gloss over the upper half.
    const QRectF gloss(r.left() + 1.5, r.top() + 1.2, r.width() - 3, r.height() * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(vGradient(gloss, QColor(255, 255, 255, state == ButtonState::Grey ? 60 : 110), QColor(255, 255, 255, 15)));
    p.drawRoundedRect(gloss, radius * 0.8, radius * 0.8);

    // Captions fill most of the height, longer ones shrink to fit the width.
    qreal px = h * (kind == ButtonKind::Phrase ? 0.85 : 0.5);
    // The size drops one pixel at a time until the caption fits 84 % of the width. The loop tests
    // px before lowering it, so 6.5 can still become 5.5, and a caption too long even then runs
    // past that limit.
    QFont font = captionFont(px, kind != ButtonKind::Phrase);
    while (QFontMetricsF(font).horizontalAdvance(caption) > w * 0.84 && px > 6) font = captionFont(--px, kind != ButtonKind::Phrase);
    // A width of 0 makes outlinedText skip the stroke for phrases. Otherwise it is 7 % of the
    // height but at least 1.2, which applies below a height of about 17.
    const qreal outline = kind == ButtonKind::Phrase ? 0 : qMax(1.2, h * 0.07);
    outlinedText(p, r.translated(0, kind == ButtonKind::Phrase ? 0 : 0.5), caption, font, look.text,
                 look.border.darker(130), outline);
}

void paintReadyMark(QPainter& p, const QSizeF& s) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    const QRectF r(1, 1, w - 2, h - 2);
    p.setPen(QPen(QColor(0x0C, 0x4A, 0x1A), 1.2));
    p.setBrush(vGradient(r, QColor(0x6E, 0xD8, 0x6C), QColor(0x1E, 0x8A, 0x2E)));
    p.drawRoundedRect(r, h * 0.45, h * 0.45);
    // A tick before the letters.
    QPainterPath tick;
    tick.moveTo(w * 0.12, h * 0.52);
    tick.lineTo(w * 0.22, h * 0.74);
    tick.lineTo(w * 0.36, h * 0.26);
    p.setPen(QPen(Qt::white, h * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    // The size follows the height alone and is not shrunk to fit as in paintButton, so the box
    // must be wide enough for both letters beside the tick.
    QFont font = rankFont(h * 0.78);
    outlinedText(p, QRectF(w * 0.36, 0, w * 0.58, h), QStringLiteral("OK"), font, QColor(0xFF, 0xF2, 0x9A),
                 QColor(0x0C, 0x4A, 0x1A), h * 0.12);
}

void paintIcon(QPainter& p, const QSizeF& s, Icon icon, bool hover) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    const QColor fill = hover ? QColor(0xFF, 0xD8, 0x4A) : QColor(0xF2, 0xEA, 0xD8);
    const QColor ink(0x2A, 0x18, 0x08);
    const QPen pen(ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (hover) {
        // The glow lies under the icon and fades out at 0.6 of the width: on a square box the
        // middle of an edge keeps a sixth of the centre's strength, while the corners, at 0.71,
        // get none.
        QRadialGradient glow(QPointF(w / 2, h / 2), w * 0.6);
        glow.setColorAt(0, QColor(0xFF, 0xF0, 0xA0, 150));
        glow.setColorAt(1, QColor(0xFF, 0xF0, 0xA0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRect(QRectF(0, 0, w, h));
    }
    // The cases start from this ink pen and fill brush. One that changes either must set it again
    // before a shape that needs the old one, as nothing resets them between steps.
    p.setPen(pen);
    p.setBrush(fill);
    switch (icon) {
    case Icon::Camera: {  // video camera
        p.drawRoundedRect(QRectF(1.5, h * 0.28, w * 0.58, h * 0.5), 1.5, 1.5);
        QPolygonF lens({QPointF(w * 0.66, h * 0.45), QPointF(w - 1.5, h * 0.25), QPointF(w - 1.5, h * 0.82),
                        QPointF(w * 0.66, h * 0.62)});
        p.drawPolygon(lens);
        break;
    }
    case Icon::Magnifier:
        p.drawEllipse(QPointF(w * 0.42, h * 0.42), w * 0.28, h * 0.3);
        p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.62, h * 0.65), QPointF(w - 2, h - 2));
        p.setPen(QPen(fill, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.63, h * 0.66), QPointF(w - 2.3, h - 2.3));
        break;
    case Icon::PhotoCamera:
        p.drawRoundedRect(QRectF(1.5, h * 0.3, w - 3, h * 0.6), 1.5, 1.5);
        p.drawRect(QRectF(w * 0.35, h * 0.14, w * 0.3, h * 0.17));
        p.setBrush(ink);
        p.drawEllipse(QPointF(w / 2, h * 0.6), w * 0.18, h * 0.2);
        p.setBrush(fill);
        p.drawEllipse(QPointF(w / 2, h * 0.6), w * 0.08, h * 0.09);
        break;
    case Icon::Notes: {  // two beamed notes
        p.drawEllipse(QPointF(w * 0.3, h * 0.78), w * 0.16, h * 0.13);
        p.drawEllipse(QPointF(w * 0.74, h * 0.68), w * 0.16, h * 0.13);
        p.setPen(QPen(ink, 1.6));
        p.drawLine(QPointF(w * 0.44, h * 0.76), QPointF(w * 0.44, h * 0.16));
        p.drawLine(QPointF(w * 0.88, h * 0.66), QPointF(w * 0.88, h * 0.08));
        p.setPen(QPen(ink, 2.4));
        p.drawLine(QPointF(w * 0.44, h * 0.18), QPointF(w * 0.88, h * 0.1));
        break;
    }
    case Icon::AddFriend:
        p.drawEllipse(QPointF(w * 0.36, h * 0.3), w * 0.16, h * 0.2);
        // Qt counts angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
        // ellipse. Its box runs from 0.55 to 1.35 of the height, which puts the flat edge at 0.95,
        // inside the icon.
        p.drawChord(QRectF(w * 0.06, h * 0.55, w * 0.6, h * 0.8), 0, 180 * 16);
        p.setPen(QPen(hover ? QColor(0xC0, 0x30, 0x10) : QColor(0x2A, 0x8A, 0x2A), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.78, h * 0.25), QPointF(w * 0.78, h * 0.65));
        p.drawLine(QPointF(w * 0.6, h * 0.45), QPointF(w * 0.96, h * 0.45));
        break;
    case Icon::Close:
    case Icon::Enlarge:
    case Icon::Shrink: {
        // Window buttons: a small square key with its sign.
        const QRectF key(0.5, 0.5, w - 1, h - 1);
        p.setPen(QPen(ink, 1));
        p.setBrush(vGradient(key, icon == Icon::Close ? QColor(0xE8, 0x6A, 0x5A) : QColor(0xD8, 0xB8, 0x86),
                             icon == Icon::Close ? QColor(0xA8, 0x24, 0x18) : QColor(0x8E, 0x62, 0x30)));
        p.drawRoundedRect(key, 2.5, 2.5);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        // The margin comes from the width and serves both axes, so the sign is even only on a
        // square box: at 20 by 20 the cross runs from 6 to 14 and the bar from 5 to 15.
        const qreal m = w * 0.3;
        if (icon == Icon::Close) {
            p.drawLine(QPointF(m, m), QPointF(w - m, h - m));
            p.drawLine(QPointF(w - m, m), QPointF(m, h - m));
        } else {
            p.drawLine(QPointF(m - 1, h / 2), QPointF(w - m + 1, h / 2));
            if (icon == Icon::Enlarge) p.drawLine(QPointF(w / 2, m - 1), QPointF(w / 2, h - m + 1));
        }
        break;
    }
    case Icon::Screen:
        p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h * 0.66), 1.2, 1.2);
        p.setBrush(QColor(0x4A, 0x9A, 0xD8));
        p.drawRect(QRectF(3.2, 3.2, w - 6.4, h * 0.66 - 3.4));
        p.setBrush(fill);
        p.drawRect(QRectF(w * 0.3, h * 0.8, w * 0.4, h * 0.14));
        break;
    }
}

void paintVideoFrame(QPainter& p, const QSizeF& s) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    // The border is 5 % of the shorter side but at least 5: 12 for 320 by 240, 5 for 80 by 60.
    // Both sides must exceed twice this, or no area is left inside.
    const qreal t = qMax(5.0, qMin(w, h) * 0.05);
    p.fillRect(QRectF(0, 0, w, h), vGradient(QRectF(0, 0, w, h), QColor(0xA8, 0x6E, 0x3A), QColor(0x5C, 0x33, 0x12)));
    // Wood grain: faint long strokes.
    p.setPen(QPen(QColor(0x3A, 0x1E, 0x08, 60), 1));
    // The strokes cross the whole box, and the black fill further down hides them in the middle.
    // The sine moves the right end by up to 1.5 up or down, so the tilt varies from stroke to
    // stroke.
    for (qreal y = 2; y < h; y += 3.5) p.drawLine(QPointF(0, y), QPointF(w, y + std::sin(y * 0.3) * 1.5));
    // Bevel: light on the outer top-left, dark on the inner edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE2, 0xB0, 0x78), 1.5));
    p.drawRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5));
    p.setPen(QPen(QColor(0xF0, 0xC8, 0x6A), 1));
    p.drawRect(QRectF(t * 0.45, t * 0.45, w - t * 0.9, h - t * 0.9));
    const QRectF inside(t, t, w - 2 * t, h - 2 * t);
    p.fillRect(inside, Qt::black);
    p.setPen(QPen(QColor(0x28, 0x14, 0x04), 1.5));
    // Moved out by half the pen's width, so the 1.5 stroke stops at the edge of the black area and
    // does not eat into it.
    p.drawRect(inside.adjusted(-0.75, -0.75, 0.75, 0.75));
}

// ---- portraits ------------------------------------------------------------------------

void paintPortrait(QPainter& p, const QSizeF& s, bool woman, int variant) {
    // Draws one figure from fixed tables and tests on variant, so the same arguments give the same
    // portrait. variant must not be negative, because the remainders below index the tables and
    // would turn negative with it.
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    static const QColor backs[] = {QColor(0x8E, 0xC5, 0xE8), QColor(0xF2, 0xC6, 0x8A), QColor(0xB5, 0xDD, 0xA4),
                                   QColor(0xD7, 0xB8, 0xE8), QColor(0xF4, 0xA8, 0xA0)};
    static const QColor skins[] = {QColor(0xF8, 0xDB, 0xC0), QColor(0xEE, 0xC3, 0x9A), QColor(0xD4, 0xA0, 0x72)};
    static const QColor hairs[] = {QColor(0x22, 0x18, 0x12), QColor(0x5A, 0x36, 0x1C), QColor(0x8A, 0x5A, 0x2A),
                                   QColor(0x1A, 0x1A, 0x22), QColor(0xB0, 0x70, 0x30)};
    static const QColor shirts[] = {QColor(0x2F, 0x5F, 0xB4), QColor(0xC0, 0x38, 0x38), QColor(0x2E, 0x8A, 0x57),
                                    QColor(0x6A, 0x3C, 0xA0), QColor(0xE0, 0x8A, 0x20), QColor(0x30, 0x30, 0x38),
                                    QColor(0x1E, 0x90, 0xA0), QColor(0xD0, 0x4A, 0x8A), QColor(0x7A, 0x5A, 0x3A),
                                    QColor(0x4A, 0x70, 0x30)};
    const int v = variant + (woman ? 3 : 0);
    const QColor back = backs[v % 5];
    const QColor skin = skins[(variant * 2 + (woman ? 1 : 0)) % 3];
    const QColor hair = hairs[(variant + (woman ? 2 : 0)) % 5];
    // The step of 3 shares no factor with the 10 shirts, so ten variants in a row get ten
    // different ones. For variant 1 a woman takes back 4, skin 0, hair 3 and shirt 8, a man back
    // 1, skin 2, hair 1 and shirt 3.
    const QColor shirt = shirts[(variant * 3 + (woman ? 5 : 0)) % 10];
    const QColor ink(0x2A, 0x1C, 0x14);
    const QPen outline(ink, 1.1);

    const QRectF frame(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(back.darker(160), 1));
    p.setBrush(vGradient(frame, back.lighter(118), back.darker(108)));
    p.drawRoundedRect(frame, 6, 6);
    // The frame is drawn before the clip is set, so its border stays whole. The clip then keeps
    // the shoulders, which reach below the box, within the rounded corners until restore() lifts
    // it.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(frame, 6, 6);
    p.setClipPath(clip);

    const QPointF head(w * 0.5, h * 0.44);
    const qreal hr = w * 0.2;
    const int style = variant % 5;
    p.setPen(outline);

    // Long hair behind the shoulders.
    if (woman && style != 2) {
        QPainterPath back;
        // The hair ends (len + 0.85) * hr below the head's centre: 1.47 hr for style 4, 1.9 hr for
        // the others. It is drawn first so that body, neck and face cover its middle.
        const qreal len = style == 4 ? 0.62 : 1.05;
        back.moveTo(head.x() - hr * 1.2, head.y() - hr * 0.2);
        back.quadTo(head.x() - hr * 1.45, head.y() + hr * len * 1.3, head.x() - hr * 0.9, head.y() + hr * (len + 0.85));
        back.lineTo(head.x() + hr * 0.9, head.y() + hr * (len + 0.85));
        back.quadTo(head.x() + hr * 1.45, head.y() + hr * len * 1.3, head.x() + hr * 1.2, head.y() - hr * 0.2);
        back.closeSubpath();
        p.setBrush(hair);
        p.drawPath(back);
    }

    // Shoulders and neck.
    QPainterPath body;
    body.moveTo(w * 0.04, h + 1);
    body.quadTo(w * 0.08, h * 0.74, w * 0.36, h * 0.7);
    body.lineTo(w * 0.64, h * 0.7);
    body.quadTo(w * 0.92, h * 0.74, w * 0.96, h + 1);
    body.closeSubpath();
    p.setBrush(vGradient(QRectF(0, h * 0.7, w, h * 0.3), shirt.lighter(120), shirt.darker(110)));
    p.drawPath(body);
    p.setBrush(skin);
    // The neck overlaps its neighbours so no gap shows: on a 100 by 100 box it runs from 60 to 75,
    // with the shoulders at 70 and the chin, painted later, at 66.8.
    p.drawRect(QRectF(head.x() - hr * 0.38, head.y() + hr * 0.8, hr * 0.76, hr * 0.75));
    // Collar: a V for men, a rounded neckline for women.
    if (woman) {
        // Sweeping 180 degrees from 180 gives the lower half of the ellipse, filled with the skin
        // brush left over from the neck.
        p.drawChord(QRectF(head.x() - hr * 0.7, h * 0.62, hr * 1.4, h * 0.18), 180 * 16, 180 * 16);
    } else {
        QPolygonF vneck({QPointF(head.x() - hr * 0.5, h * 0.7), QPointF(head.x(), h * 0.84),
                         QPointF(head.x() + hr * 0.5, h * 0.7)});
        p.setBrush(Qt::white);
        p.drawPolygon(vneck);
        if (variant % 3 == 0) {  // a tie
            p.setBrush(QColor(0xB0, 0x20, 0x28));
            p.drawPolygon(QPolygonF({QPointF(head.x() - 2, h * 0.76), QPointF(head.x() + 2, h * 0.76),
                                     QPointF(head.x() + 3, h * 0.98), QPointF(head.x() - 3, h * 0.98)}));
        }
    }

    // Face.
    p.setBrush(skin);
    p.drawEllipse(QPointF(head.x() - hr * 0.98, head.y() + hr * 0.12), hr * 0.16, hr * 0.24);  // ears
    p.drawEllipse(QPointF(head.x() + hr * 0.98, head.y() + hr * 0.12), hr * 0.16, hr * 0.24);
    p.drawEllipse(head, hr, hr * 1.14);

    // Hair on top.
    p.setBrush(hair);
    QPainterPath top;
    if (woman) {
        // Two curves go over the crown from one side to the other and two come back along the
        // hairline, so the filled area is a cap that leaves the face free. Style 1 only moves the
        // parting.
        top.moveTo(head.x() - hr * 1.08, head.y() + hr * 0.3);
        top.quadTo(head.x() - hr * 1.25, head.y() - hr * 1.45, head.x() + hr * 0.1, head.y() - hr * 1.3);
        top.quadTo(head.x() + hr * 1.3, head.y() - hr * 1.2, head.x() + hr * 1.08, head.y() + hr * 0.3);
        top.quadTo(head.x() + hr * 0.8, head.y() - hr * 0.55, head.x() - hr * (style == 1 ? 0.1 : 0.3), head.y() - hr * 0.72);
        top.quadTo(head.x() - hr * 0.8, head.y() - hr * 0.3, head.x() - hr * 1.08, head.y() + hr * 0.3);
        p.drawPath(top);
        if (style == 2) p.drawEllipse(QPointF(head.x(), head.y() - hr * 1.35), hr * 0.45, hr * 0.35);  // bun
    } else if (style == 3) {
        // Receding hair: sides only.
        p.drawChord(QRectF(head.x() - hr * 1.05, head.y() - hr * 0.6, hr * 0.5, hr * 1.1), 90 * 16, 180 * 16);
        // Starting at 270 degrees keeps the right half of this ellipse, the mirror image of the
        // chord above, which starts at 90 and keeps the left half.
        p.drawChord(QRectF(head.x() + hr * 0.55, head.y() - hr * 0.6, hr * 0.5, hr * 1.1), 270 * 16, 180 * 16);
    } else {
        // The full lift goes to the crown and the left curve but only half to the right one, so
        // the quiff stands higher on the left.
        const qreal lift = style == 2 ? 0.35 : 0.0;  // a taller quiff
        top.moveTo(head.x() - hr * 1.02, head.y() + hr * 0.05);
        top.quadTo(head.x() - hr * 1.1, head.y() - hr * (1.45 + lift), head.x() + hr * 0.05, head.y() - hr * (1.28 + lift));
        top.quadTo(head.x() + hr * 1.15, head.y() - hr * (1.2 + lift * 0.5), head.x() + hr * 1.02, head.y() + hr * 0.05);
        top.quadTo(head.x() + hr * 0.6, head.y() - hr * 0.55, head.x() + (style == 1 ? -hr * 0.3 : hr * 0.2), head.y() - hr * 0.62);
        top.quadTo(head.x() - hr * 0.6, head.y() - hr * 0.55, head.x() - hr * 1.02, head.y() + hr * 0.05);
        p.drawPath(top);
    }

    // Brows, eyes, nose, mouth.
    p.setPen(QPen(woman ? ink : hair.darker(130), woman ? 1.0 : 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.x() - hr * 0.55, head.y() - hr * 0.3), QPointF(head.x() - hr * 0.2, head.y() - hr * 0.34));
    p.drawLine(QPointF(head.x() + hr * 0.2, head.y() - hr * 0.34), QPointF(head.x() + hr * 0.55, head.y() - hr * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() - hr * 0.06), hr * 0.17, hr * 0.13);
    p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() - hr * 0.06), hr * 0.17, hr * 0.13);
    p.setBrush(ink);
    // Both pupils sit 0.02 hr to the right of the middle of their whites, so the eyes look the
    // same way.
    p.drawEllipse(QPointF(head.x() - hr * 0.36, head.y() - hr * 0.05), hr * 0.09, hr * 0.1);
    p.drawEllipse(QPointF(head.x() + hr * 0.4, head.y() - hr * 0.05), hr * 0.09, hr * 0.1);
    if (woman) {
        p.setBrush(QColor(0xF0, 0x90, 0x90, 140));
        p.drawEllipse(QPointF(head.x() - hr * 0.55, head.y() + hr * 0.35), hr * 0.18, hr * 0.1);
        p.drawEllipse(QPointF(head.x() + hr * 0.55, head.y() + hr * 0.35), hr * 0.18, hr * 0.1);
    }
    p.setPen(QPen(skin.darker(135), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.x(), head.y() + hr * 0.05), QPointF(head.x() - hr * 0.08, head.y() + hr * 0.3));
    p.setPen(QPen(woman ? QColor(0xC8, 0x30, 0x48) : QColor(0x8A, 0x40, 0x30), woman ? 1.6 : 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles run counter-clockwise from three o'clock, so 200 to 340 degrees is the bottom of the
    // ellipse, which makes a smile.
    p.drawArc(QRectF(head.x() - hr * 0.35, head.y() + hr * 0.25, hr * 0.7, hr * 0.38), 200 * 16, 140 * 16);

    // Extras that tell the portraits apart.
    if (!woman && variant % 4 == 1) {  // glasses
        // The lenses stay clear because the mouth left the brush at NoBrush. Their inner edges lie
        // at 0.38 - 0.27 = 0.11 hr from the centre, exactly where the bridge starts and ends.
        p.setPen(QPen(ink, 1.1));
        p.drawEllipse(QPointF(head.x() - hr * 0.38, head.y() - hr * 0.06), hr * 0.27, hr * 0.22);
        p.drawEllipse(QPointF(head.x() + hr * 0.38, head.y() - hr * 0.06), hr * 0.27, hr * 0.22);
        p.drawLine(QPointF(head.x() - hr * 0.11, head.y() - hr * 0.08), QPointF(head.x() + hr * 0.11, head.y() - hr * 0.08));
    }
    if (!woman && (variant == 3 || variant == 7)) {  // beard
        QPainterPath beard;
        beard.moveTo(head.x() - hr * 0.95, head.y() + hr * 0.15);
        // Both curves share their end points. In the middle the lower one passes 0.95 hr below the
        // head's centre and the upper one 0.45 hr, which leaves a crescent.
        beard.quadTo(head.x(), head.y() + hr * 1.75, head.x() + hr * 0.95, head.y() + hr * 0.15);
        beard.quadTo(head.x(), head.y() + hr * 0.75, head.x() - hr * 0.95, head.y() + hr * 0.15);
        p.setPen(outline);
        p.setBrush(hair);
        p.drawPath(beard);
    }
    if (woman && variant % 2 == 0) {  // earrings
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0xC8, 0x30));
        p.drawEllipse(QPointF(head.x() - hr * 1.0, head.y() + hr * 0.45), hr * 0.1, hr * 0.1);
        p.drawEllipse(QPointF(head.x() + hr * 1.0, head.y() + hr * 0.45), hr * 0.1, hr * 0.1);
    }
    if (woman && variant % 5 == 3) {  // hair flower
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0x60, 0x80));
        for (int k = 0; k < 5; ++k) {
            // Five petals stand 72 degrees apart on a ring of 0.16 hr. With a radius of 0.12 hr
            // they reach to 0.04 hr from the middle, and the yellow dot of 0.08 hr, drawn last,
            // covers their inner ends.
            const qreal a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(head.x() + hr * 0.8 + std::cos(a) * hr * 0.16, head.y() - hr * 0.9 + std::sin(a) * hr * 0.16),
                          hr * 0.12, hr * 0.12);
        }
        p.setBrush(QColor(0xFF, 0xE0, 0x40));
        p.drawEllipse(QPointF(head.x() + hr * 0.8, head.y() - hr * 0.9), hr * 0.08, hr * 0.08);
    }
    p.restore();
}

}  // namespace art
