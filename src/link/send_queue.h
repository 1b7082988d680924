// The one entry of every client packet except the login, reconnect and leave packets,
// which leave directly. The pump sends one queued packet per tick.
#pragma once

#include "common/types.h"

#include <QString>

namespace tavlo {

// The chat line about to be sent; queuing a chat packet takes it and empties it.
extern QString g_chatText;

// Queues a copy of packet. A chat packet's copy first takes its text from g_chatText
// (which is then emptied); an empty chat text queues nothing. false when nothing was queued (empty
// chat, or the send ring is full).
bool QueueSend(const GamePacket& packet);
// The same for a chat packet carrying text.
bool QueueChat(const GamePacket& packet, const QString& text);

// Writes text into the chat's text field as GBK, at most 100 characters (200 bytes), and
// zeroes the rest of the packet. A character that is not one or two bytes in GBK is left out; one that
// GBK writes as a single byte of 0x80 or more (the euro sign) goes as "?".
void PackChatText(GamePacket& packet, const QString& text);

}  // namespace tavlo
