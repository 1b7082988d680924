/*
 * Answers for the size and place of a side window and moves it, falling back on a fixed size and a
 * stored position when there is no widget to ask.
 */
#include "side/pending.h"

#include "side/chat_windows.h"

#include <QWidget>

#include <array>

namespace tavlo {

namespace {
std::array<QPoint, static_cast<std::size_t>(SideWindow::Count)> g_sidePlaces{};
}  // namespace

QSize SideWindowSize(SideWindow w) {
    if (const QSize chat = ChatSideWindowSize(w); !chat.isEmpty()) return chat;
    if (QWidget* real = SideWindowWidget(w, true)) return real->size();
    return {300, 200};
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost) {
    if (QWidget* real = SideWindowWidget(w, true)) {
        if (topmost && !real->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            // Changing a window flag hides a visible widget, so its state is noted first and it is
            // shown again afterwards. A window already topmost skips this.
            const bool shown = real->isVisible();
            real->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (shown) real->show();
        }
        real->move(topLeft);
        return;
    }
    // The range check guards the array index; other values are dropped.
    if (w >= SideWindow::Talk && w < SideWindow::Count) g_sidePlaces[static_cast<std::size_t>(w)] = topLeft;
}

QPoint SideWindowPlace(SideWindow w) {
    if (QWidget* real = SideWindowWidget(w, false)) return real->pos();
    return w >= SideWindow::Talk && w < SideWindow::Count ? g_sidePlaces[static_cast<std::size_t>(w)] : QPoint();
}

}  // namespace tavlo
