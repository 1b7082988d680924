/*
 * Answers questions of size and area from injected values first, then from the primary screen,
 * then from a fixed size, and clamps window positions to an area.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tavlo {

namespace {
// Default-constructed, both are invalid, which here means no override.
QSize g_override;
QRect g_areaOverride;
}  // namespace

void setScreenSizeOverride(QSize size) { g_override = size; }

QSize ScreenSize() {
    if (g_override.isValid()) return g_override;
    if (auto* s = QGuiApplication::primaryScreen()) return s->size();
    return QSize(1024, 768);
}

void setAvailableAreaOverride(QRect area) { g_areaOverride = area; }

QRect ScreenAvailableArea() {
    if (g_areaOverride.isValid()) return g_areaOverride;
    if (g_override.isValid()) return QRect(QPoint(0, 0), g_override);
    if (auto* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(QPoint(0, 0), ScreenSize());
}

QPoint KeptInside(const QRect& area, QPoint topLeft, QSize size) {
    // QRect::right() is left + width - 1, hence the + 1. In an area 1024 wide from 0, a 300 wide
    // window at 900 moves to 724; one 1200 wide has the limit -176, and the outer max puts it at
    // 0.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

}  // namespace tavlo
