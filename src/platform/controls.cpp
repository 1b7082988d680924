/*
 * Keeps the place, look and handlers of table controls and passes them on to Qt widgets. Stored
 * doubles are the source of truth, and changes to them flow one way, through pushGeometry(), to
 * rounded widget coordinates. Mouse input goes the other way: an event filter on the widget turns
 * Qt events into handler calls that carry the control's index. Pictures are drawn by a private
 * widget that asks its control for the pixmap while painting, which is also when a deferred
 * picture may be made. Cloning copies the specific look first and the shared base last, leaving
 * the copy hidden.
 */
#include "platform/controls.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace tavlo {

// Forwards the widget's mouse events to the control's handlers. A click is a left
// press and release on the same control, as the table's picture controls report it.
class ControlEventFilter : public QObject {
public:
    // The filter is a child of the widget, so Qt deletes it together with the widget.
    explicit ControlEventFilter(Control* c) : QObject(c->widget()), control_(c) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // A switched-off control takes no mouse input at all: a press on a card
            // during the deal would raise it.
            if (!control_->enabled_) {
                // Forgetting the press means that a release arriving after the control is enabled
                // again does not count as a click.
                pressed_ = false;
                return true;
            }
            break;
        default:
            return false;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            // Qt sends a double click in place of the second press. Counting it as a press makes
            // two quick clicks call onClick twice.
            if (me->button() == Qt::LeftButton) pressed_ = true;
            if (control_->onMouseDown) control_->onMouseDown(args(me));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            // Whichever button is released clears the flag, so a right release between the left
            // press and left release cancels the click.
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (control_->onMouseUp) control_->onMouseUp(args(me));
            // The release reaches the pressed widget even when the pointer has left it. On a
            // control 80 pixels wide, a release at x = 90 runs onMouseUp but not onClick.
            if (wasPressed && me->button() == Qt::LeftButton &&
                control_->widget()->rect().contains(me->position().toPoint()) && control_->onClick)
                control_->onClick(control_->Index());
            return true;
        }
        case QEvent::MouseMove: {
            // Taken here: the surface below must not see moves over its controls, or it
            // would undo their hover pictures at once.
            auto* me = static_cast<QMouseEvent*>(e);
            if (control_->onMouseMove) control_->onMouseMove(args(me));
            return true;
        }
        default:
            return false;
        }
    }

private:
    MouseArgs args(QMouseEvent* me) const {
        return {control_->Index(), me->button(), me->position().x(), me->position().y()};
    }
    Control* control_;
    bool pressed_ = false;
};

// The widget takes the control's place at once, as an attached one does: a widget left
// unplaced would have Qt lay out its text to size it when the window is first shown.
WidgetControl::WidgetControl(QWidget* widget, int index)
    : widget_(widget), index_(index), owned_(widget != nullptr) {
    // During construction this virtual call runs WidgetControl's own version, even for a subclass
    // that overrides it. The four values are still 0.
    pushGeometry();
}

WidgetControl::~WidgetControl() {
    // The guarded pointer turns null if the Qt parent deleted the widget first, so it is not
    // deleted twice.
    if (owned_) delete widget_;
}

void WidgetControl::attach(QWidget* widget) {
    // An owned widget is replaced and deleted here, unless the same one is attached again; in both
    // cases ownership ends.
    if (owned_ && widget_ != widget) delete widget_;
    owned_ = false;
    widget_ = widget;
    if (!widget_) return;
    pushGeometry();
    widget_->setVisible(visible_);
}

void WidgetControl::pushGeometry() {
    if (!widget_) return;
    // Position and size are rounded separately, halves away from zero. Left 10.5 and Width 20.5
    // become 11 and 21, so the widget ends at 32 although the stored values add up to 31.
    widget_->setGeometry(static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_)),
                         static_cast<int>(std::lround(width_)), static_cast<int>(std::lround(height_)));
}

void WidgetControl::setLeft(double v) { left_ = v; pushGeometry(); }
void WidgetControl::setTop(double v) { top_ = v; pushGeometry(); }
void WidgetControl::setWidth(double v) { width_ = v; pushGeometry(); }
void WidgetControl::setHeight(double v) { height_ = v; pushGeometry(); }
void WidgetControl::Move(double left, double top, double width, double height) {
    // Storing the four values before one push moves the widget once, without the intermediate
    // places that separate setters would show.
    left_ = left; top_ = top; width_ = width; height_ = height;
    pushGeometry();
}
void WidgetControl::Move(double left, double top) {
    left_ = left; top_ = top;
    pushGeometry();
}

void WidgetControl::setVisible(bool v) {
    visible_ = v;
    if (widget_) widget_->setVisible(v);
}

void WidgetControl::ZOrderFront() {
    if (widget_) widget_->raise();
}

// ---- Control -----------------------------------------------------------------

Control::Control(QWidget* widget, int index) : WidgetControl(widget, index) {
    // Without tracking, Qt reports moves only while a button is held, and hover handlers would
    // stay silent. The widget must not be null here.
    widget->setMouseTracking(true);
    widget->installEventFilter(new ControlEventFilter(this));
}

// Disabled controls still paint normally: the table never greys a picture, and a button
// switched off between turns keeps its look. They only stop reporting clicks.
void Control::setEnabled(bool v) { enabled_ = v; }

QString Control::ToolTipText() const { return widget()->toolTip(); }
void Control::setToolTipText(const QString& text) { widget()->setToolTip(text); }

// Copies what picture and label clones share. The index is left alone, so the copied handlers
// receive the new element's index.
void Control::copyBaseFrom(const Control& o) {
    onMouseDown = o.onMouseDown;
    onMouseUp = o.onMouseUp;
    onMouseMove = o.onMouseMove;
    onClick = o.onClick;
    enabled_ = o.enabled_;
    widget()->setCursor(o.widget()->cursor());
    widget()->setToolTip(o.widget()->toolTip());
    Move(o.Left(), o.Top(), o.Width(), o.Height());
    setVisible(false);
}

// ---- PictureControl ----------------------------------------------------------

class PictureControl::View : public QWidget {
public:
    explicit View(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }
    const PictureControl* owner = nullptr;
    bool stretch = false;

protected:
    void paintEvent(QPaintEvent*) override {
        // Reading the picture here runs a pending maker, so a deferred picture that is never
        // painted or read costs nothing.
        const QPixmap* pixmap = owner ? &owner->Picture() : nullptr;
        if (!pixmap || pixmap->isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch)
            p.drawPixmap(rect(), *pixmap);
        else
            p.drawPixmap(0, 0, *pixmap);
    }
};

// The View exists before this object's own members do, so its owner stays null until the body
// runs; painting checks for that.
PictureControl::PictureControl(QWidget* parent, int index) : Control(new View(parent), index) {
    view()->owner = this;
}

// The cast holds only while the widget is the View made by the constructor; attaching another kind
// of widget would break it.
PictureControl::View* PictureControl::view() const { return static_cast<View*>(widget()); }

// A picture control without stretch takes the picture's own size, so that the picture is
// never cut or scaled.
void PictureControl::setPicture(const QPixmap& pixmap, const QString& pictureId) {
    // A maker left pending would replace the new picture at the next read.
    pending_ = nullptr;
    pixmap_ = pixmap;
    pictureId_ = pictureId;
    // A null pixmap leaves the control at its previous size.
    if (!pixmap_.isNull()) takeSize(pixmap_.size());
    widget()->update();
}

void PictureControl::setPictureLater(QSize size, std::function<QPixmap()> make, const QString& pictureId) {
    pixmap_ = QPixmap();
    pictureId_ = pictureId;
    pending_ = std::move(make);
    // The size is applied now, so position rules can use it before the picture exists.
    takeSize(size);
    widget()->update();
}

const QPixmap& PictureControl::Picture() const {
    if (pending_) {
        // The maker runs once and its result is kept, even a null pixmap. The size announced
        // earlier is not corrected to the result.
        pixmap_ = pending_();
        pending_ = nullptr;
    }
    return pixmap_;
}

void PictureControl::takeSize(QSize size) {
    // A stretched control keeps the size its caller set, and the picture is scaled to that.
    if (stretch_) return;
    setWidth(size.width());
    setHeight(size.height());
}

void PictureControl::clearPicture() {
    pending_ = nullptr;
    pixmap_ = QPixmap();
    pictureId_.clear();
    widget()->update();
}

void PictureControl::setStretch(bool v) {
    stretch_ = v;
    view()->stretch = v;
    widget()->update();
}

std::unique_ptr<PictureControl> PictureControl::cloneAs(int index) const {
    auto c = std::make_unique<PictureControl>(widget()->parentWidget(), index);
    c->setStretch(stretch_);
    // Fields are copied directly, since setPicture() would drop the maker and take a size. A
    // pending maker is copied without being run, so original and clone each run their own copy.
    c->pixmap_ = pixmap_;
    c->pending_ = pending_;
    c->pictureId_ = pictureId_;
    c->copyBaseFrom(*this);
    return c;
}

// ---- LabelControl --------------------------------------------------------------

LabelControl::LabelControl(QWidget* parent, int index) : Control(new QLabel(parent), index) {
    auto* l = static_cast<QLabel*>(widget());
    l->setTextFormat(Qt::PlainText);  // server text is never interpreted as markup
    l->setAttribute(Qt::WA_TranslucentBackground);
    applyPalette();
}

void LabelControl::setCaption(const QString& text) {
    caption_ = text;
    static_cast<QLabel*>(widget())->setText(text);
}

void LabelControl::setForeColor(const QColor& c) { foreColor_ = c; applyPalette(); }
void LabelControl::setBackColor(const QColor& c) { backColor_ = c; applyPalette(); }

void LabelControl::applyPalette() {
    auto* l = static_cast<QLabel*>(widget());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, foreColor_);
    // An invalid colour switches the fill off; the old Window colour may stay in the palette but
    // is not painted.
    if (backColor_.isValid()) {
        pal.setColor(QPalette::Window, backColor_);
        l->setAutoFillBackground(true);
    } else {
        l->setAutoFillBackground(false);
    }
    l->setPalette(pal);
}

void LabelControl::setFont(const QFont& f) { widget()->setFont(f); }
QFont LabelControl::Font() const { return widget()->font(); }
void LabelControl::setAlignment(Qt::Alignment a) { static_cast<QLabel*>(widget())->setAlignment(a); }
void LabelControl::setWordWrap(bool on) { static_cast<QLabel*>(widget())->setWordWrap(on); }

std::unique_ptr<LabelControl> LabelControl::cloneAs(int index) const {
    auto c = std::make_unique<LabelControl>(widget()->parentWidget(), index);
    c->setFont(Font());
    c->setAlignment(static_cast<QLabel*>(widget())->alignment());
    c->setWordWrap(static_cast<QLabel*>(widget())->wordWrap());
    c->foreColor_ = foreColor_;
    c->backColor_ = backColor_;
    c->applyPalette();
    c->setCaption(caption_);
    c->copyBaseFrom(*this);
    return c;
}

}  // namespace tavlo
