#include "side/pending.h"

#include <QWidget>

#include <array>

namespace tavlo {

void ReceiveChat(const GamePacket&) {}

namespace {
std::array<QPoint, static_cast<std::size_t>(SideWindow::Count)> g_sidePlaces{};
}  // namespace

QSize SideWindowSize(SideWindow w) {
    if (QWidget* real = SideWindowWidget(w, true)) return real->size();
    switch (w) {
    case SideWindow::VosSet: return {240, 180};
    case SideWindow::Talk: return {320, 200};
    default: return {300, 200};
    }
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost) {
    if (QWidget* real = SideWindowWidget(w, true)) {
        if (topmost && !real->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            const bool shown = real->isVisible();
            real->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (shown) real->show();
        }
        real->move(topLeft);
        return;
    }
    if (w >= SideWindow::Talk && w < SideWindow::Count) g_sidePlaces[static_cast<std::size_t>(w)] = topLeft;
}

QPoint SideWindowPlace(SideWindow w) {
    if (QWidget* real = SideWindowWidget(w, false)) return real->pos();
    return w >= SideWindow::Talk && w < SideWindow::Count ? g_sidePlaces[static_cast<std::size_t>(w)] : QPoint();
}

void ClearChatLog() {}

}  // namespace tavlo
