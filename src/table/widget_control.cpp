/*
 * Turns Qt's mouse, key and text events into calls on handlers that the table sets from outside;
 * an unset handler is skipped. The table surface and the chat box translate keys the same way,
 * through KeyCodeOf and shiftOf. The list line fits its font to its height whenever its geometry
 * is pushed. The video box watches its display control through an event filter.
 */
#include "table/widget_control.h"

#include "platform/video_library.h"
#include "table/hot_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavlo {

// ---- TableSurface ---------------------------------------------------------------

TableSurface::TableSurface(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TableSurface::setPicture(const QPixmap& pixmap) {
    // A maker still waiting would otherwise replace this picture at the next read.
    pending_ = nullptr;
    pixmap_ = pixmap;
    update();
}

void TableSurface::setPictureLater(std::function<QPixmap()> make) {
    pixmap_ = QPixmap();
    pending_ = std::move(make);
    update();
}

// Runs the waiting maker once and keeps its result, even a null one. The members are mutable so
// that this const read can fill them.
const QPixmap& TableSurface::Picture() const {
    if (pending_) {
        pixmap_ = pending_();
        pending_ = nullptr;
    }
    return pixmap_;
}

void TableSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Calling Picture() first matters: it fills pixmap_, which the drawing below uses directly.
    if (Picture().isNull())
        p.fillRect(rect(), QColor(0, 96, 48));
    else
        p.drawPixmap(0, 0, pixmap_);
}

static MouseArgs surfaceArgs(QMouseEvent* e) {
    return {0, e->button(), e->position().x(), e->position().y()};
}

void TableSurface::mousePressEvent(QMouseEvent* e) {
    // Key presses go to the focused widget, so a click here brings them back from the chat box.
    setFocus(Qt::MouseFocusReason);
    if (onMouseDown) onMouseDown(surfaceArgs(e));
}

void TableSurface::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(surfaceArgs(e));
}

// Packs the modifiers into bits: Shift 1, Ctrl 2, Alt 4, so Ctrl with Alt gives 6.
static int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void TableSurface::keyPressEvent(QKeyEvent* e) {
    if (onKeyDown) onKeyDown(KeyCodeOf(e->key()), shiftOf(e->modifiers()));
}

// ---- TextBoxControl ----------------------------------------------------------------

namespace {
class ChatEdit : public QLineEdit {
public:
    ChatEdit(QWidget* parent, TextBoxControl* owner) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (owner_->onKeyDown) owner_->onKeyDown(KeyCodeOf(e->key()), shiftOf(e->modifiers()));
        if (const int c = charCode(e); c && owner_->onKeyPress) owner_->onKeyPress(c);
        // The base class edits the text, so it runs after both handlers.
        QLineEdit::keyPressEvent(e);
        e->accept();  // the table surface below has keys of its own: F1 must not act twice
    }

    // The character a key types, 0 for keys that type none.
    static int charCode(const QKeyEvent* e) {
        // Both Enter keys give 13 whatever text the event carries. Other keys give the first
        // UTF-16 unit of their text, so "A" gives 65.
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        default: return e->text().isEmpty() ? 0 : e->text().at(0).unicode();
        }
    }

private:
    TextBoxControl* owner_;
};
}  // namespace

// The edit needs this object as its owner, so the base starts without a widget and gets it through
// attach. The textChanged signal also fires when setText changes the text, so onChange is not
// limited to typing.
TextBoxControl::TextBoxControl(QWidget* parent) : WidgetControl(nullptr) {
    auto* edit = new ChatEdit(parent, this);
    attach(edit);
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
        if (onChange) onChange();
    });
}

// ---- ListLineControl ---------------------------------------------------------------

ListLineControl::ListLineControl(QWidget* parent, int index) : WidgetControl(new QLabel(parent), index) {
    auto* l = label();
    l->setTextFormat(Qt::PlainText);  // server text is never markup
    // A label paints its Window colour only with this on; setColors relies on it.
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setContentsMargins(2, 0, 2, 0);
    l->setWordWrap(false);
}

QLabel* ListLineControl::label() const { return static_cast<QLabel*>(widget()); }

void ListLineControl::Clear() {
    items_.clear();
    refresh();
}

void ListLineControl::AddItem(const QString& text) {
    items_.push_back(text);
    refresh();
}

// Only the first item is displayed, so later additions stay unseen until Clear empties the list.
void ListLineControl::refresh() { label()->setText(items_.isEmpty() ? QString() : items_.front()); }

void ListLineControl::setFontSize(double points) {
    points_ = points;
    applyFont();
}

// A line shows one whole text line: the text is made no taller than the line.
void ListLineControl::applyFont() {
    if (!widget()) return;
    QFont f = label()->font();
    const int wanted = static_cast<int>(std::lround(points_ * 4.0 / 3.0));
    const int room = static_cast<int>(DisplayedHeight()) - 1;
    f.setPixelSize(std::max(6, room > 0 ? std::min(wanted, room) : wanted));
    label()->setFont(f);
}

// The font depends on the height, so it is fitted again after each move or resize.
void ListLineControl::pushGeometry() {
    WidgetControl::pushGeometry();
    applyFont();
}

void ListLineControl::setColors(const QColor& fore, const QColor& back) {
    QPalette pal = label()->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Window, back);
    label()->setPalette(pal);
}

double ListLineControl::DisplayedHeight() const { return std::lround(Height()); }

// ---- VideoBoxControl ---------------------------------------------------------------

namespace {
// Reports the pointer over a video box and keeps the move from the surface below.
class VideoBoxMoves : public QObject {
public:
    // Being a child of the box's widget, the filter is deleted together with it.
    explicit VideoBoxMoves(VideoBoxControl* box) : QObject(box->widget()), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Returning false lets the display control handle every other event as usual.
        if (e->type() != QEvent::MouseMove) return false;
        if (box_->onMouseMove) box_->onMouseMove(box_->Index());
        return true;
    }

private:
    VideoBoxControl* box_;
};
}  // namespace

VideoBoxControl::VideoBoxControl(QWidget* parent, int index) : WidgetControl(new DisplayControl(parent), index) {
    widget()->setMouseTracking(true);
    widget()->installEventFilter(new VideoBoxMoves(this));
}

// The cast holds because the constructor creates the widget as a DisplayControl.
DisplayControl* VideoBoxControl::display() const { return static_cast<DisplayControl*>(widget()); }

}  // namespace tavlo
