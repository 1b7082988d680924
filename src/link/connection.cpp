/*
 * Starts the link to the game server, directly or through a SOCKS5 proxy, and routes what arrives.
 * ConnectGameServer prepares the login packet before it connects, and SendLoginPacket arms a reply
 * deadline that the answer, a new connect or a reset clears. g_recvDirect decides whether incoming
 * bytes go to the receive ring or to the proxy code. WireGameSocket has to run before data can
 * reach that routing.
 */
#include "link/connection.h"

#include "common/state_link.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "link/services.h"
#include "platform/clock.h"
#include "platform/game_socket.h"
#include "platform/program_end.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

#include <optional>

namespace tavlo {

namespace {

// When the answer to the login sent on the current connection is due; none before the
// login has gone out and once it is answered.
std::optional<std::int64_t> g_loginReplyDue;

}  // namespace

void SendLoginPacket() {
    Winsock1().SendData(g_loginPacket.data(), PktSize);
    g_loginReplyDue = clock().nowMs() + LoginReplyWaitMs;
}

// False while no login is waiting, since an empty deadline ends the test.
bool LoginReplyOverdue() { return g_loginReplyDue && clock().nowMs() >= *g_loginReplyDue; }

// An open socket is closed and the ring told of the new connection before Connect, so that
// leftovers of the old link do not mix with new data. The tick count restarts with each attempt.
void RequestDirectConnect() {
    g_loginReplyDue.reset();
    GameSocket& s = Winsock1();
    if (s.State() != GameSocket::StateClosed) s.Close();
    RecvRingNewConnection();
    s.Connect(g_server.host, g_server.port);
    StartPump();
    g_connectPending = true;
    g_connectTicks = 0;
    g_hallToldConnect = false;
}

// Types other than these two start nothing and leave the link state as it was.
void ConnectByProxyType() {
    if (g_proxyType == ProxyTypeDirect) {
        RequestDirectConnect();
    } else if (g_proxyType == ProxyTypeSocks5) {
        g_loginReplyDue.reset();
        g_connectPending = false;
        RecvRingNewConnection();
        ProxyConnect();
    }
}

void ConnectGameServer() {
    MakeLoginRequest(g_loginPacket);
    ConnectByProxyType();
}

// The titles are taken only when the custom flag is set; otherwise this call leaves the old ones,
// and UseDefaultTitles can replace them.
void ApplyLinkSettings(const CommandLine& c) {
    m_credential = c.credential;
    g_server = {c.serverHost, c.serverPort};
    g_proxyType = c.proxyType;
    g_proxy = {c.proxyHost, c.proxyPort};
    g_proxyLogin = {c.proxyUser, c.proxyPassword, static_cast<int>(c.proxyUser.size()),
                    static_cast<int>(c.proxyPassword.size())};
    g_customTitle = c.customTitle;
    if (c.customTitle) {
        g_hallTitle = c.hallTitle;
        g_tableCaption = c.tableCaption;
    }
}

void UseDefaultTitles(const QString& tableCaption) {
    g_hallTitle = DefaultHallTitle;
    g_tableCaption = tableCaption;
}

LoginBuild PrepareLogin(const std::vector<std::uint8_t>& name, const std::vector<std::uint8_t>& credential) {
    return BuildLoginPacket(g_loginPacket, name.data(), name.size(), credential.data(), credential.size());
}

void ResetLinkState() {
    g_talkBlinkOn = false;
    g_talkBlinkCount = 0;
    g_connectPending = false;
    g_loginPending = false;
    g_linkWatch = false;
    g_linkWatchTicks = 0;
    g_idleTicks = 0;
    g_recvDirect = true;
    g_reconnected = false;
    g_loginReplyDue.reset();
}

void NoteLoginAnswered() {
    g_loginPending = false;
    g_loginReplyDue.reset();
}

void NoteLoggedIn() { g_loggedIn = true; }

void NoteReconnected() {
    g_loggedIn = true;
    g_reconnected = true;
    g_loginReplyDue.reset();
}

// Empty arrivals are dropped. When the ring refuses the bytes the stream would have a gap, so the
// program ends with ExitLinkLost, after the hall is restored.
void Winsock1_DataArrival(const char* data, int size) {
    if (size <= 0) return;
    if (!g_recvDirect) {
        ProxyDataArrival(reinterpret_cast<const std::uint8_t*>(data), size);
        return;
    }
    if (!RecvRingStore(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size))) {
        RestoreHall();
        EndProgram(ExitLinkLost);
    }
}

// The server closed the connection: close our side; the link watchdog notices.
void Winsock1_Close() { Winsock1().Close(); }

void WireGameSocket() {
    GameSocket& s = Winsock1();
    s.onDataArrival = [](const QByteArray& bytes) { Winsock1_DataArrival(bytes.constData(), static_cast<int>(bytes.size())); };
    s.onClose = [] { Winsock1_Close(); };
}

}  // namespace tavlo
