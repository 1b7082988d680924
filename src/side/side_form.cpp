/*
 * Gives the side windows their common behaviour and their code-painted pictures. A SideForm paints
 * its panel once into background_, which derived windows may paint over further, and each paint
 * event only copies it to the screen. Mouse events either drag the form or, on a PictureSpot, end
 * in its onClick. BreakAtPauses wraps text by measuring pieces cut after punctuation, and
 * UnloadLater takes a window down from within its own handlers.
 */
#include "side/side_form.h"

#include "table/build.h"
#include "table/side_window_registry.h"
#include "table/table_view.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>

namespace tavlo {

namespace {

const QColor kGold(214, 178, 92);
const QColor kHeadText(255, 236, 170);

// The blank counts as a pause too, so text with spaces can break between words.
bool isPause(QChar c) { return QStringView(u"，。！？；：、,.!?;: ").contains(c); }

// The text cut after every run of pauses; a run stays whole ("...！"), so no line starts
// with a pause.
QStringList pieces(const QString& text) {
    // A cut falls only where a pause is followed by the end or by another kind of character: "a,
    // b" gives "a, " and "b", as the comma and the blank form one run.
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isPause(text[i]) && (i + 1 == text.size() || !isPause(text[i + 1]))) {
            out << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    // Text that ends without a pause leaves a last piece here; after a final pause start equals
    // the size and nothing is added.
    if (start < text.size()) out << text.mid(start);
    return out;
}

}  // namespace

// Fills lines greedily: a piece joins the current line while both fit together, otherwise that
// line is closed and the piece starts the next. A piece keeps its trailing blank, which counts
// towards the width. Empty text gives an empty string.
QString BreakAtPauses(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    QStringList lines;
    QString line;
    for (const QString& piece : pieces(text)) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line = piece;
        while (!fits(line)) {
            qsizetype n = line.size() - 1;
            while (n > 1 && !fits(line.left(n))) --n;
            lines << line.left(n);
            line = line.mid(n);
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

QFont SideFont(double points, bool bold) {
    QFont f(QString::fromLatin1(kCjkFontFamily));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

SideLabel::SideLabel(QWidget* parent, const QRect& place, const QFont& font, const QColor& colour,
                     Qt::Alignment align)
    : QLabel(parent) {
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    setTextFormat(Qt::PlainText);
    setGeometry(place);
    setFont(font);
    setAlignment(align);
    setAttribute(Qt::WA_TranslucentBackground);
    setColour(colour);
}

void SideLabel::setColour(const QColor& colour) {
    colour_ = colour;
    // palette() returns a copy, so the change takes effect only through setPalette.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

PictureSpot::PictureSpot(QWidget* parent, const QRect& place, const QPixmap& picture) : QLabel(parent) {
    setGeometry(place);
    setPixmap(picture);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureSpot::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    // Accepting the press keeps it from the parent window, where it could start a drag.
    e->accept();
}

void PictureSpot::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs the left button pressed and released on the spot; sliding off before the
    // release cancels it.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    // onClick runs last, with pressed_ already cleared, so a handler that hides the window leaves
    // no half-finished press behind.
    if (click && isEnabled() && onClick) onClick();
}

// Having no parent makes this a window of its own. Qt::Widget is zero, so it adds no flag when
// topmost is false.
SideForm::SideForm(QSize size, const QString& caption, const QString& title, bool topmost)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | (topmost ? Qt::WindowStaysOnTopHint : Qt::Widget)) {
    setWindowTitle(caption);
    setFixedSize(size);
    background_ = PaintSidePanel(size, title, QColor(96, 36, 28));
}

// Falls back to the primary screen when there is no table window. The share scales the table's
// height before centring: with a table 700 high and a window 480 high, 1.0 puts the top 110 pixels
// down and 0.8 puts it (560 - 480) / 2 = 40 down.
void SideForm::centreOnTable(double verticalShare) {
    QRect table;
    if (TableWindowExists())
        table = TableWindowRect();
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        table = s->geometry();
    const int left = table.left() + (table.width() - width()) / 2;
    const int top = table.top() + static_cast<int>((verticalShare * table.height() - height()) / 2);
    move(left, top);
}

void SideForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void SideForm::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && draggable_) {
        dragging_ = true;
        // The grip point stays fixed under the pointer: with the window at (100, 50), a press at
        // (130, 60) stores (30, 10), and moving the pointer to (200, 100) puts the window at (170,
        // 90).
        dragOffset_ = e->globalPosition().toPoint() - pos();
    }
    // Runs for any button, and also when the window is not draggable.
    surfacePressed();
    e->accept();
}

void SideForm::mouseMoveEvent(QMouseEvent* e) {
    // The button state is checked as well, so a drag whose release never arrived does not go on
    // with the button up.
    if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragOffset_);
    e->accept();
}

void SideForm::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
    e->accept();
}

QPixmap PaintSidePanel(QSize size, const QString& title, const QColor& tint) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, tint.lighter(150));
    body.setColorAt(0.5, tint);
    body.setColorAt(1, tint.darker(160));
    p.setPen(QPen(kGold, 2));
    p.setBrush(body);
    // The pen is 2 pixels wide and straddles the outline, so the inset keeps the border inside the
    // pixmap.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
    p.setPen(QPen(kGold.darker(130), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 6, 6);
    if (!title.isEmpty()) {
        const QRectF head(8, 6, size.width() - 16, 26);
        QLinearGradient band(head.topLeft(), head.bottomLeft());
        band.setColorAt(0, QColor(0, 0, 0, 90));
        band.setColorAt(1, QColor(0, 0, 0, 10));
        p.fillRect(head, band);
        p.setFont(SideFont(12, true));
        p.setPen(QColor(40, 12, 4));
        // The title is drawn twice, first dark and one pixel down and right, as a shadow that
        // keeps it readable on the gradient.
        p.drawText(head.translated(1, 1), Qt::AlignCenter, title);
        p.setPen(kHeadText);
        p.drawText(head, Qt::AlignCenter, title);
    }
    return pm;
}

QPixmap PaintSideButton(QSize size, const QString& caption) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2.0, size.height() - 2.0);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(250, 214, 120));
    g.setColorAt(1, QColor(176, 112, 32));
    p.setPen(QPen(QColor(92, 50, 12), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    QFont f = SideFont(10, true);
    // The pixel size replaces the 10 points set above: a button 32 high gets 16 pixels, and one
    // under 20 high stays at 10.
    f.setPixelSize(std::max(10, size.height() / 2));
    p.setFont(f);
    p.setPen(QColor(70, 30, 6));
    p.drawText(r, Qt::AlignCenter, caption);
    return pm;
}

QPixmap PaintCloseSpot(QSize size, bool cross) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2.0, size.height() - 2.0);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(QColor(60, 16, 10));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(kHeadText, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    // The strokes reach a quarter of the shorter side from the centre: a 25 x 25 spot has r 23 x
    // 23, so d is 5.75.
    const double d = std::min(r.width(), r.height()) * 0.25;
    if (cross) {
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    } else {
        p.drawLine(c + QPointF(-d, 0), c + QPointF(d, 0));
    }
    return pm;
}

// deleteLater waits for the event loop, so the calling handler can finish on a live object. The
// registry is told first, while the pointer is still valid; null is ignored.
void UnloadLater(QWidget* window) {
    if (!window) return;
    window->hide();
    ForgetSideWindow(window);
    window->deleteLater();
}

}  // namespace tavlo
