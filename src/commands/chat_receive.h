// A received chat packet: its line in the chat log and the system-message area, the
// sender's voice phrase and the chat-log button's blink.
#pragma once

#include "protocol/server_commands.h"

#include <QString>

namespace tavlo {

inline constexpr int SysmsgChars = 45;

void ReceiveChat(const ChatCommand& chat);

// The text of a chat packet: one- and two-byte GBK characters up to the first 0 byte.
QString ChatPacketText(const ChatCommand& chat);

}  // namespace tavlo
