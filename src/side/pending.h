// Chat and side-window services that later work fills in.
#pragma once

#include "common/types.h"
#include "side/side_windows.h"

#include <QPoint>
#include <QString>
#include <QSize>

namespace tavlo {

// A received chat packet: the line, its voice phrase and the chat-log button's blink.
void ReceiveChat(const GamePacket& packet);

// Size of a side window in pixels (the design size of a window not built yet).
QSize SideWindowSize(SideWindow w);
// Moves a side window's top-left corner (screen pixels); topmost keeps it above the table.
void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost);
QPoint SideWindowPlace(SideWindow w);
// Empties the chat log Talk.Text1.
void ClearChatLog();

}  // namespace tavlo
