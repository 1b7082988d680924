#include "side/pending.h"

#include <array>

namespace tavlo {

void ReceiveChat(const GamePacket&) {}

namespace {
std::array<QPoint, static_cast<std::size_t>(SideWindow::Count)> g_sidePlaces{};
bool g_exitWarning = false;
}  // namespace

QSize SideWindowSize(SideWindow w) {
    switch (w) {
    case SideWindow::VosSet: return {240, 180};
    case SideWindow::frmExit: return {300, 160};
    case SideWindow::Talk: return {320, 200};
    default: return {300, 200};
    }
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool) {
    if (w >= SideWindow::Talk && w < SideWindow::Count) g_sidePlaces[static_cast<std::size_t>(w)] = topLeft;
}

QPoint SideWindowPlace(SideWindow w) {
    return w >= SideWindow::Talk && w < SideWindow::Count ? g_sidePlaces[static_cast<std::size_t>(w)] : QPoint();
}

void SetExitWarningVisible(bool visible) { g_exitWarning = visible; }
bool ExitWarningVisible() { return g_exitWarning; }

void ClearScoreAndHero() {}
void ClearChatLog() {}
void UnloadOtherExit() {}
void ShowOtherExitNotice(const QString&) {}

}  // namespace tavlo
