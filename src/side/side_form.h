// What the side windows share: a borderless tool window (no task-bar entry) that paints a
// background made by code, plain-text labels in the table's CJK font, clickable picture
// spots, and placement against the table window. Measures are pixels.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace tavlo {

// The table's CJK font at a point size.
QFont SideFont(double points, bool bold);

// A label that shows its text as plain text, transparent over the window's background.
class SideLabel : public QLabel {
public:
    SideLabel(QWidget* parent, const QRect& place, const QFont& font, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

private:
    QColor colour_;
};

// text in lines no wider than width in font, each broken after a pause (a comma, a stop,
// an exclamation or question mark, a blank) so that no word is cut; only a stretch with
// no pause that is wider than a whole line is cut where it must be. Lines end with "\n".
QString BreakAtPauses(const QString& text, const QFont& font, int width);

// A picture that reports a left click (a close spot, a picture button).
class PictureSpot : public QLabel {
public:
    PictureSpot(QWidget* parent, const QRect& place, const QPixmap& picture);
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};

class SideForm : public QWidget {
public:
    // title: painted into the background's head; an empty title paints a plain panel.
    SideForm(QSize size, const QString& caption, const QString& title, bool topmost);

    // Centres the window on the table window; verticalShare < 1 centres it in the upper
    // part of the table (the notice uses four fifths).
    void centreOnTable(double verticalShare = 1.0);
    // Left-button drags of the window's own surface move it (as a caption bar would).
    void setDraggable(bool on) { draggable_ = on; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // What a press on the window's own surface does besides dragging.
    virtual void surfacePressed() {}

    QPixmap background_;

private:
    bool draggable_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Pictures made by code for the side windows.
QPixmap PaintSidePanel(QSize size, const QString& title, const QColor& tint);
QPixmap PaintSideButton(QSize size, const QString& caption);
// The hide spot (a bar) and the close spot (a cross) of the boards.
QPixmap PaintCloseSpot(QSize size, bool cross);

// Hides a window that asked to be closed from one of its own handlers, and deletes it once
// the handler has returned.
void UnloadLater(QWidget* window);

}  // namespace tavlo
