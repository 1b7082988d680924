// Input as a person gives it: a click at a point of a top-level window goes through the
// window system, so the widget the window finds under the pointer takes it, as on screen
// (a click sent to a widget directly would skip whatever lies over it).
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tavlo::testing {

// point: in the window's own coordinates (its top-left corner is 0,0).
inline void ClickWindowAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, point);
}

}  // namespace tavlo::testing
