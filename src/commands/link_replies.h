// The server's answers on the link level: the login reply, chat and the reconnect reply.
#pragma once

#include "common/types.h"

namespace tavlo {

void OnLoginReply(const GamePacket& packet);
void OnChat(const GamePacket& packet);
void OnReconnectReply(const GamePacket& packet);

}  // namespace tavlo
