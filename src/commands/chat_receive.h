// A received chat packet: its line in the chat log and the system-message area, the
// sender's voice phrase and the chat-log button's blink.
#pragma once

#include "common/types.h"

#include <QString>

namespace tavlo {

// Offsets of the server's chat packet.
inline constexpr int ChatVoiceFlagByte = 9;
inline constexpr int ChatTargetByte = 11;
inline constexpr int ChatVoiceLetterByte = 13;
inline constexpr int ChatVoiceNumberByte = 15;
inline constexpr int ChatTextFirst = 16, ChatTextLast = 215;  // a lead byte at 215 takes 216
inline constexpr int SysmsgChars = 45;

void ReceiveChat(const GamePacket& packet);

// The text of a chat packet: one- and two-byte GBK characters up to the first 0 byte.
QString ChatPacketText(const GamePacket& packet);

}  // namespace tavlo
