#include "side/pending.h"

#include "side/chat_windows.h"

#include <QWidget>

#include <array>

namespace tavlo {

namespace {
std::array<QPoint, static_cast<std::size_t>(SideWindow::Count)> g_sidePlaces{};
bool g_exitWarning = false;
}  // namespace

QSize SideWindowSize(SideWindow w) {
    if (const QSize chat = ChatSideWindowSize(w); !chat.isEmpty()) return chat;
    switch (w) {
    case SideWindow::frmExit: return {300, 160};
    default: return {300, 200};
    }
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool) {
    if (w >= SideWindow::Talk && w < SideWindow::Count) g_sidePlaces[static_cast<std::size_t>(w)] = topLeft;
    if (QWidget* chat = ChatSideWindow(w, true)) chat->move(topLeft);
}

QPoint SideWindowPlace(SideWindow w) {
    return w >= SideWindow::Talk && w < SideWindow::Count ? g_sidePlaces[static_cast<std::size_t>(w)] : QPoint();
}

void SetExitWarningVisible(bool visible) { g_exitWarning = visible; }
bool ExitWarningVisible() { return g_exitWarning; }

void ClearScoreAndHero() {}
void UnloadOtherExit() {}
void ShowOtherExitNotice(const QString&) {}

}  // namespace tavlo
