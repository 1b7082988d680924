#include "link/socks5.h"

#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/leave.h"
#include "link/watchdogs.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

#include <QApplication>
#include <QMessageBox>

namespace tavlo {
namespace {

using testing::LinkTest;

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out.append(static_cast<char>(b));
    return out;
}

class Socks5Test : public LinkTest {
protected:
    Socks5Test() {
        g_proxyType = ProxyTypeSocks5;
        g_proxy = {QStringLiteral("10.1.1.1"), 1080};
        g_server = {QStringLiteral("192.168.3.4"), 8080};
        const std::uint8_t name[] = {'a'}, cred[] = {'b'};
        BuildLoginPacket(g_loginPacket, name, 1, cred, 1);
        p.socket.connectResult = GameSocket::StateConnected;
    }
    const QByteArray kConnect = B({5, 1, 0, 1, 192, 168, 3, 4, 0x1F, 0x90});
    const QByteArray kConnectOk = B({5, 0, 0, 1, 0, 0, 0, 0, 0, 0});
};

TEST_F(Socks5Test, MethodZeroGoesStraightToConnect) {
    ConnectGameServer();
    EXPECT_EQ(p.socket.host, QStringLiteral("10.1.1.1"));
    EXPECT_EQ(p.socket.port, 1080);
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], B({5, 2, 0, 2}));
    EXPECT_TRUE(g_loginPending);
    p.socket.arrive(B({5, 0}));
    ASSERT_EQ(p.socket.sent.size(), 2u);
    EXPECT_EQ(p.socket.sent[1], kConnect);
}

TEST_F(Socks5Test, EmptyUserAndPasswordAreThreeBytes) {
    ConnectGameServer();
    p.socket.arrive(B({5, 2}));
    ASSERT_EQ(p.socket.sent.size(), 2u);
    EXPECT_EQ(p.socket.sent[1], B({1, 0, 0}));
    p.socket.arrive(B({1, 0}));
    EXPECT_EQ(p.socket.sent.back(), kConnect);
}

TEST_F(Socks5Test, UserAndPasswordOneBytePerCharacter) {
    g_proxyLogin = {QStringLiteral("u1"), QStringLiteral("p中"), 2, 2};
    ConnectGameServer();
    p.socket.arrive(B({5, 2}));
    EXPECT_EQ(p.socket.sent[1], B({1, 2, 'u', '1', 2, 'p', 0}));
}

TEST_F(Socks5Test, RefusalsShowTheirMessageAndClose) {
    struct Case { QByteArray method, auth, connect; const char* text; };
    const Case cases[] = {
        {B({5, 0xFF}), {}, {}, "请求代理失败！"},
        {B({5, 2}), B({1, 1}), {}, "代理服务器用户验证失败！"},
        {B({5, 0}), {}, B({5, 1}), "通过代理连接主站失败！"},
    };
    for (const auto& c : cases) {
        p.dialogs.shown.clear();
        p.socket.closes = 0;
        ConnectGameServer();
        for (const QByteArray& reply : {c.method, c.auth, c.connect})
            if (!reply.isEmpty()) p.socket.arrive(reply);
        ASSERT_EQ(p.dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(p.dialogs.shown[0].text, QString::fromUtf8(c.text));
        // A blocking box inside the arrival handler would hold back the next attempt's replies.
        EXPECT_FALSE(p.dialogs.shown[0].blocking) << c.text;
        EXPECT_EQ(p.socket.closes, 1) << c.text;
        EXPECT_FALSE(PumpTimer().isActive());
    }
}

TEST_F(Socks5Test, SuccessTellsTheHallThenLogsInThenStartsThePump) {
    ConnectGameServer();
    p.socket.arrive(B({5, 0}));
    EXPECT_FALSE(PumpTimer().isActive());
    // The reply comes in two pieces: nothing happens until it is whole.
    p.socket.arrive(kConnectOk.left(1));
    p.socket.arrive(kConnectOk.mid(1, 4));
    EXPECT_FALSE(g_recvDirect);
    GamePacket first{};
    first[CmdCodeByte] = 0x7E;
    p.socket.arrive(kConnectOk.mid(5) + QByteArray(reinterpret_cast<const char*>(first.data()), 100));
    EXPECT_EQ(toHall(), std::vector<std::uint32_t>{HallMsgConnected});
    ASSERT_EQ(p.socket.sent.size(), 3u);
    EXPECT_EQ(p.socket.sent[2], QByteArray(reinterpret_cast<const char*>(g_loginPacket.data()), PktSize));
    EXPECT_TRUE(PumpTimer().isActive());
    EXPECT_TRUE(g_recvDirect);
    EXPECT_EQ(RecvWaiting(), 100);  // the game's first bytes, not the proxy's
}

TEST_F(Socks5Test, ALongArrivalWithTheConnectReplyGoesToTheRing) {
    ConnectGameServer();
    p.socket.arrive(B({5, 0}));
    // Far more than the proxy buffer holds arrives together with the reply.
    const QByteArray game(5 * PktSize + 100, '\x42');
    EXPECT_NO_THROW(p.socket.arrive(kConnectOk + game));
    EXPECT_FALSE(p.end.ended);
    EXPECT_TRUE(g_recvDirect);
    EXPECT_EQ(RecvWaiting(), game.size());
}

TEST_F(Socks5Test, ARefusalEndsTheArrivalAndALaterAttemptStartsOver) {
    ConnectGameServer();
    p.socket.arrive(B({5, 0xFF, 5, 0}));  // the rest of a refused arrival is not judged
    EXPECT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.socket.sent.size(), 1u);
    ConnectGameServer();
    p.socket.arrive(B({5, 0}));
    EXPECT_EQ(p.socket.sent.back(), kConnect);
    p.socket.arrive(kConnectOk);
    EXPECT_TRUE(g_recvDirect);
}

TEST_F(Socks5Test, AProxyThatRefusesTheConnectionIsNotWaitedFor) {
    p.socket.connectResult = GameSocket::StateClosed;  // refused at once
    const std::int64_t start = p.clock.clock.nowMs();
    ConnectGameServer();
    EXPECT_LT(p.clock.clock.nowMs() - start, 100);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_FALSE(g_loginPending);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, QStringLiteral("请求代理失败！"));
    EXPECT_FALSE(ProxyNegotiating());
}

// The connect request returns at once: a proxy still being reached holds nothing up, and
// one not reached within the bound fails as a refused greeting does.
TEST_F(Socks5Test, AnUnreachableProxyIsGivenUpAtTheBound) {
    p.socket.connectResult = GameSocket::StateConnecting;
    const std::int64_t start = p.clock.clock.nowMs();
    ConnectGameServer();
    EXPECT_EQ(p.clock.clock.nowMs(), start);
    EXPECT_TRUE(ProxyNegotiating());
    p.clock.clock.advance(ProxyNegotiationWaitMs - 1);
    ProxyWatch_Timer();
    EXPECT_EQ(p.socket.closes, 0);
    p.clock.clock.advance(1);
    ProxyWatch_Timer();
    EXPECT_EQ(p.socket.closes, 1);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_FALSE(g_loginPending);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, QStringLiteral("请求代理失败！"));
}

// A proxy reached late still gets the greeting, from the watch.
TEST_F(Socks5Test, TheGreetingLeavesOnceTheConnectionStands) {
    p.socket.connectResult = GameSocket::StateConnecting;
    ConnectGameServer();
    EXPECT_TRUE(p.socket.sent.empty());
    p.socket.state = GameSocket::StateConnected;
    ProxyWatch_Timer();
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], B({5, 2, 0, 2}));
    EXPECT_TRUE(g_loginPending);
    ProxyWatch_Timer();
    EXPECT_EQ(p.socket.sent.size(), 1u);
}

// The hall's leave during a negotiation ends it without a refusal box.
TEST_F(Socks5Test, LeavingTheTableEndsANegotiationQuietly) {
    ConnectGameServer();
    ResetUnseated();
    p.clock.clock.advance(ProxyNegotiationWaitMs);
    ProxyWatch_Timer();
    EXPECT_FALSE(ProxyNegotiating());
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// A reconnection attempt refused by the proxy shows its box; a later attempt that gets
// through closes it. With the real message boxes, as the player sees them.
TEST_F(Socks5Test, ARefusalBoxClosesWhenALaterAttemptGetsThrough) {
    setDialogs(nullptr);
    const QString refused = QStringLiteral("请求代理失败！");
    const auto boxOpen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible() && box->text() == refused) return true;
        }
        return false;
    };
    hand().setGameRunning(true);
    g_loggedIn = true;
    g_linkWatch = true;
    p.socket.state = GameSocket::StateClosed;  // the link is lost during a hand
    ticks(2);
    ASSERT_TRUE(ReconnectionRunning());
    TimerReconnect_Timer();
    TimerCount_Timer();  // the first attempt: the proxy refuses
    p.socket.arrive(B({5, 0xFF}));
    EXPECT_TRUE(boxOpen());
    TimerCount_Timer();  // the second attempt gets through
    p.socket.arrive(B({5, 0}));
    p.socket.arrive(kConnectOk);
    EXPECT_TRUE(g_recvDirect);
    EXPECT_FALSE(boxOpen());
}

}  // namespace
}  // namespace tavlo
