// Starting a connection to the game server. Every connection made afresh logs in with
// the login packet; only a reconnection attempt turns it into a reconnect request first.
#pragma once

#include "link/command_line.h"
#include "protocol/client_packets.h"

#include <cstdint>
#include <vector>

namespace tavlo {

// How long the server may take to answer the login (or a reconnect request) once it has
// gone out. A server that takes the connection and then stays silent fails it as a
// connection that never stood does.
inline constexpr int LoginReplyWaitMs = 10000;

// Sends g_loginPacket on the standing connection and starts the wait for its answer.
void SendLoginPacket();
// The login or reconnect request sent on this connection has had no answer within
// LoginReplyWaitMs.
bool LoginReplyOverdue();

// Direct connection: close an open socket, drop a partial received packet, connect in
// the background and let the pump send the login once the connection stands.
void RequestDirectConnect();

// A fresh connection by the proxy type: direct, through the SOCKS5 proxy, or none.
void ConnectGameServer();
// Connects with the packet already in g_loginPacket, directly or through the proxy.
void ConnectByProxyType();

// Start-up: no connection asked for, no login awaited, not logged in before, the
// watchdog, the idle count and the chat button's blink off, bytes go to the receive ring.
void ResetLinkState();

// The command line's part for the link: the server, the proxy and its login, the
// credential, and a custom hall title and table caption.
void ApplyLinkSettings(const CommandLine& c);
// Without a custom title: the hall is looked up under the default title, and the table
// is known by the caption its window has.
void UseDefaultTitles(const QString& tableCaption);
// Builds the login packet every fresh connection sends (see BuildLoginPacket).
LoginBuild PrepareLogin(const std::vector<std::uint8_t>& name, const std::vector<std::uint8_t>& credential);

// The server answered the login; it accepted the login or a reconnect request.
void NoteLoginAnswered();
void NoteLoggedIn();
void NoteReconnected();

// Socket events of the table window.
void Winsock1_DataArrival(const char* data, int size);
void Winsock1_Close();

// Connects the socket's events to the handlers above.
void WireGameSocket();

}  // namespace tavlo
