#include "link/socks5.h"

#include "common/gbk.h"
#include "common/state_link.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/link_timer.h"
#include "link/pump.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/game_socket.h"
#include "platform/program_end.h"
#include "protocol/rings.h"
#include "table/sysmsg.h"

#include <QStringList>

#include <vector>

namespace tavlo {

namespace {

const QString kMethodRefused = QStringLiteral("请求代理失败！");
const QString kLoginRefused = QStringLiteral("代理服务器用户验证失败！");
const QString kConnectRefused = QStringLiteral("通过代理连接主站失败！");

// Between ProxyConnect and the negotiation's success or failure.
bool g_negotiating = false;
std::int64_t g_negotiationDeadline = 0;

QTimer& watchTimer() {
    static QTimer* t = NewLinkTimer(ProxyWatchEveryMs, ProxyWatch_Timer);
    return *t;
}

void stopNegotiation() {
    g_negotiating = false;
    watchTimer().stop();
}

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

void appendText(std::vector<std::uint8_t>& out, const QString& text) {
    // One byte per character; a character that needs two bytes leaves a 0 in its place.
    QStringEncoder& gbk = GbkEncoder();
    for (QChar ch : text) {
        const QByteArray b = gbk.encode(QStringView(&ch, 1));
        out.push_back(b.size() == 1 ? static_cast<std::uint8_t>(b[0]) : 0);
    }
}

std::vector<std::uint8_t> message(int step) {
    if (step == 1) return {5, 2, 0, 2};
    if (step == 3) {
        std::vector<std::uint8_t> m{1, static_cast<std::uint8_t>(g_proxyLogin.userLen)};
        appendText(m, g_proxyLogin.user);
        m.push_back(static_cast<std::uint8_t>(g_proxyLogin.passwordLen));
        appendText(m, g_proxyLogin.password);
        return m;
    }
    std::vector<std::uint8_t> m{5, 1, 0, 1};
    const QStringList parts = g_server.host.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = parts.value(i).toInt(&ok);
        m.push_back(ok && v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : 0);
    }
    m.push_back(static_cast<std::uint8_t>((g_server.port >> 8) & 0xFF));
    m.push_back(static_cast<std::uint8_t>(g_server.port & 0xFF));
    return m;
}

// Length of the CONNECT reply, once its address type is known; 0 while unknown.
int connectReplyLength() {
    if (g_proxyBufPos < 5) return 0;
    switch (g_proxyBuf[3]) {
    case 1: return 10;
    case 3: return 7 + g_proxyBuf[4];
    case 4: return 22;
    default: return 2;  // a refusal may carry nothing more
    }
}

// The connection ends before the box appears, and the box does not block: a modal box
// opened inside the socket's arrival handler would hold back every later arrival, and so
// every later attempt's negotiation.
void fail(const QString& text) {
    stopNegotiation();
    Winsock1().Close();
    dialogs().notice(text, QString());
}

// The refusal of the step a negotiation stopped at.
const QString& refusalAt(int step) {
    if (step == 4) return kLoginRefused;
    if (step == 6) return kConnectRefused;
    return kMethodRefused;  // the proxy was not reached, or did not answer the greeting
}

// The proxy's connection stands.
void sendGreeting() {
    g_loginPending = true;
    g_socksStep = 1;
    ProxySend(g_socksStep);
    g_linkWatch = true;
    g_linkWatchTicks = 0;
}

void connectedToServer() {
    stopNegotiation();
    // A refusal met by an earlier attempt is over.
    for (const QString& text : {kMethodRefused, kLoginRefused, kConnectRefused}) dialogs().closeNotice(text);
    g_recvDirect = true;
    PostToHall(HallMsgConnected);
    SetSysmsgLine(0, QStringLiteral("连接代理服务器成功！"));
    SendLoginPacket();
    StartPump();
}

}  // namespace

void ResetProxyBuffer() { g_proxyBufPos = 0; }

void ProxySend(int& step) {
    if (step != 1 && step != 3 && step != 5) {
        ResetProxyBuffer();
        return;
    }
    const std::vector<std::uint8_t> m = message(step);
    ++step;
    ResetProxyBuffer();
    Winsock1().SendData(m.data(), static_cast<int>(m.size()));
}

void ProxyReply(int& step) {
    if (g_proxyBufPos < 2) return;  // judged only once both bytes it reads are in
    const std::uint8_t b0 = g_proxyBuf[0], b1 = g_proxyBuf[1];
    switch (step) {
    case 2:
        if (b0 == 5 && (b1 == 0 || b1 == 2)) {
            step = b1 == 0 ? 5 : 3;
            ProxySend(step);
        } else {
            fail(kMethodRefused);
        }
        return;
    case 4:
        if (b0 == 1 && b1 == 0) {
            step = 5;
            ProxySend(step);
        } else {
            fail(kLoginRefused);
        }
        return;
    case 6:
        if (b0 != 5 || b1 != 0) {
            fail(kConnectRefused);
            return;
        }
        if (connectReplyLength() == 0 || g_proxyBufPos < connectReplyLength()) return;
        step = 7;  // done: later arrivals are the game's
        connectedToServer();
        return;
    default:
        return;
    }
}

void ProxyDataArrival(const std::uint8_t* data, int size) {
    // Judged byte by byte: once the CONNECT reply is whole, the rest of the arrival is the
    // game server's and goes to the receive ring, however long it is.
    for (int i = 0; i < size; ++i) {
        if (g_recvDirect) {
            if (!RecvRingStore(data + i, static_cast<std::size_t>(size - i))) {
                RestoreHall();
                EndProgram(ExitLinkLost);
            }
            return;
        }
        if (!connected()) return;  // refused: nothing more of this arrival counts
        g_proxyBuf[static_cast<std::size_t>(g_proxyBufPos)] = data[i];
        g_proxyBufPos = (g_proxyBufPos + 1) % static_cast<int>(g_proxyBuf.size());
        if (g_proxyBufPos == 0) {
            RestoreHall();
            EndProgram(ExitLinkLost);
        }
        ProxyReply(g_socksStep);
    }
}

void ProxyConnect() {
    g_recvDirect = false;
    g_socksStep = 0;
    ResetProxyBuffer();
    g_negotiating = true;
    g_negotiationDeadline = clock().nowMs() + ProxyNegotiationWaitMs;
    Winsock1().Connect(g_proxy.host, g_proxy.port);
    watchTimer().start();
    ProxyWatch_Timer();  // a refusal may be known at once
}

void ProxyWatch_Timer() {
    if (!g_negotiating) {
        watchTimer().stop();
        return;
    }
    const int state = Winsock1().State();
    if (g_socksStep == 0 && state == GameSocket::StateConnected) {
        sendGreeting();
        return;
    }
    // Refused, or closed by the proxy part-way, or silent past the bound.
    const bool gone = state == GameSocket::StateClosed || (g_socksStep != 0 && state != GameSocket::StateConnected);
    if (gone || clock().nowMs() >= g_negotiationDeadline) fail(refusalAt(g_socksStep));
}

bool ProxyNegotiating() { return g_negotiating; }

void AbandonProxyNegotiation() { stopNegotiation(); }

}  // namespace tavlo
