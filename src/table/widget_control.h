// Controls of the table window that are not pictures or labels: the table surface, the
// chat box, the one-line system-message lists and the holders of the video and advert
// views. They keep fractional geometry like the picture controls, so layout rules read the
// stored values, never the widget's rounded ones.
#pragma once

#include "platform/controls.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavlo {

// The table surface Pic1: paints its background picture and reports mouse and key
// events to its handlers. Key codes are the table's own (KeyCodeOf).
class TableSurface : public QWidget {
public:
    explicit TableSurface(QWidget* parent);
    void setPicture(const QPixmap& pixmap);
    void setPictureLater(std::function<QPixmap()> make);  // made when first painted or read
    const QPixmap& Picture() const;

    std::function<void(const MouseArgs&)> onMouseDown;
    std::function<void(const MouseArgs&)> onMouseMove;
    std::function<void(int keyCode, int shift)> onKeyDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    mutable QPixmap pixmap_;
    mutable std::function<QPixmap()> pending_;
};

// The chat box: a one-line text box. onKeyPress gets a key's character code (13 Enter,
// 8 Backspace) before the key changes the text; onChange follows every change of it.
class TextBoxControl : public WidgetControl {
public:
    explicit TextBoxControl(QWidget* parent);
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString Text() const { return edit()->text(); }
    void setText(const QString& t) { edit()->setText(t); }
    std::function<void(int keyCode, int shift)> onKeyDown;
    std::function<void(int charCode)> onKeyPress;
    std::function<void()> onChange;
};

// One line of the system-message area: a list box that holds its lines and shows the
// first. The displayed height is the whole-pixel height the widget gets.
class ListLineControl : public WidgetControl {
public:
    ListLineControl(QWidget* parent, int index);
    int ListCount() const { return static_cast<int>(items_.size()); }
    QString List(int i) const { return i >= 0 && i < items_.size() ? items_[i] : QString(); }
    void Clear();
    void AddItem(const QString& text);
    void setFontSize(double points);
    void setColors(const QColor& fore, const QColor& back);
    double DisplayedHeight() const;

protected:
    void pushGeometry() override;

private:
    void refresh();
    void applyFont();
    double points_ = 9;
    QLabel* label() const;
    QStringList items_;
};

class DisplayControl;

// Seat video box: the video library's display control, placed like the other controls.
class VideoBoxControl : public WidgetControl {
public:
    VideoBoxControl(QWidget* parent, int index);
    DisplayControl* display() const;
    // The pointer moving over the box (the element index comes with it).
    std::function<void(int index)> onMouseMove;
};

}  // namespace tavlo
