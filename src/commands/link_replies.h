// The server's answers on the link level: the login reply, chat and the reconnect reply.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

void OnLoginReply(const LoginReply& reply);
void OnChat(const ChatCommand& chat);
void OnReconnectReply(const ReconnectReply& reply);

}  // namespace tavlo
