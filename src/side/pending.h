// Chat and side-window services that later work fills in.
#pragma once

#include "common/types.h"

namespace tavlo {

// A received chat packet: the line, its voice phrase and the chat-log button's blink.
void ReceiveChat(const GamePacket& packet);

}  // namespace tavlo
