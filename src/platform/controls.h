// Picture and label controls of the table window.
//
// Rules compare fractional positions (a card is raised when its Top is above the hand's
// base line), so every control keeps Left/Top/Width/Height as doubles and only pushes the
// rounded values to its widget. Rules read the stored values, never the widget geometry.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

struct MouseArgs {
    int index = 0;                  // element index within its control array
    Qt::MouseButton button = Qt::NoButton;
    double x = 0;                   // position inside the control, pixels
    double y = 0;
};

// A widget placed with double Left/Top/Width/Height. The widget may be attached later
// (a view created only when it is first needed); the stored place is pushed to it on
// attachment. A widget given to the constructor is owned and deleted with the control;
// an attached one belongs to whoever made it (its Qt parent).
class WidgetControl {
public:
    explicit WidgetControl(QWidget* widget = nullptr, int index = 0);
    virtual ~WidgetControl();
    WidgetControl(const WidgetControl&) = delete;
    WidgetControl& operator=(const WidgetControl&) = delete;

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top, double width, double height);
    void Move(double left, double top);

    bool Visible() const { return visible_; }
    void setVisible(bool v);
    void ZOrderFront();

    int Index() const { return index_; }
    QWidget* widget() const { return widget_; }
    void attach(QWidget* widget);

protected:
    virtual void pushGeometry();

private:
    QPointer<QWidget> widget_;
    int index_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool owned_ = false;
};

// A picture or label: a placed widget that reports mouse events and clicks.
class Control : public WidgetControl {
public:
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);

    QString ToolTipText() const;
    void setToolTipText(const QString& text);

    // Event handlers; the element index comes with every event.
    std::function<void(const MouseArgs&)> onMouseDown;
    std::function<void(const MouseArgs&)> onMouseUp;
    std::function<void(const MouseArgs&)> onMouseMove;
    std::function<void(int index)> onClick;

protected:
    Control(QWidget* widget, int index);
    void copyBaseFrom(const Control& other);

private:
    friend class ControlEventFilter;
    bool enabled_ = true;
};

class PictureControl : public Control {
public:
    PictureControl(QWidget* parent, int index = 0);

    // Picture as loaded from a resource; pictureId names the resource ("" = none).
    void setPicture(const QPixmap& pixmap, const QString& pictureId = QString());
    void clearPicture();
    // A picture of the given size made only when first read, shown or copied.
    void setPictureLater(QSize size, std::function<QPixmap()> make, const QString& pictureId = QString());
    const QPixmap& Picture() const;
    const QString& PictureId() const { return pictureId_; }
    bool hasPicture() const { return pending_ || !pixmap_.isNull(); }

    bool Stretch() const { return stretch_; }
    void setStretch(bool v);

    // A new element configured like this one (size, place, picture, stretch, handlers),
    // created hidden, as a control array's Load does.
    std::unique_ptr<PictureControl> cloneAs(int index) const;

private:
    class View;
    View* view() const;
    void takeSize(QSize size);
    mutable QPixmap pixmap_;
    mutable std::function<QPixmap()> pending_;
    QString pictureId_;
    bool stretch_ = false;
};

class LabelControl : public Control {
public:
    LabelControl(QWidget* parent, int index = 0);

    QString Caption() const { return caption_; }
    void setCaption(const QString& text);   // always shown as plain text
    void setForeColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setBackColor(const QColor& c);     // invalid colour = transparent
    void setFont(const QFont& f);
    QFont Font() const;
    void setAlignment(Qt::Alignment a);
    void setWordWrap(bool on);

    std::unique_ptr<LabelControl> cloneAs(int index) const;

private:
    QString caption_;
    QColor foreColor_ = Qt::black;
    QColor backColor_;
    void applyPalette();
};

// A control array: element 0 exists first; Load(i) creates element i from element 0.
template <class T>
class ControlArray {
public:
    T& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const T& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    bool exists(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < items_.size() && items_[static_cast<std::size_t>(i)];
    }
    int size() const { return static_cast<int>(items_.size()); }

    // Element 0 (or any element) placed directly.
    T& set(int i, std::unique_ptr<T> control) {
        if (static_cast<std::size_t>(i) >= items_.size()) items_.resize(static_cast<std::size_t>(i) + 1);
        items_[static_cast<std::size_t>(i)] = std::move(control);
        return *items_[static_cast<std::size_t>(i)];
    }
    T& Load(int i) { return set(i, (*this)[0].cloneAs(i)); }
    template <class F>
    void forEach(F&& f) {
        for (auto& p : items_)
            if (p) f(*p);
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};

using PictureArray = ControlArray<PictureControl>;
using LabelArray = ControlArray<LabelControl>;

}  // namespace tavlo
