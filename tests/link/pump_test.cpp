#include "commands/packet_builder.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/link_events.h"
#include "link/send_queue.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "support/without_connections.h"

#include <ostream>

namespace tavlo {
namespace {

using testing::LinkTest;

// A packet the command handler ignores apart from its server tag: the tag tells which
// packet was handled last.
GamePacket Unknown(std::uint8_t tag) {
    GamePacket pk{};
    pk[CmdCodeByte] = 0x7E;
    pk[ServerTagOffset] = tag;
    return pk;
}

QByteArray Bytes(const GamePacket& pk, int from = 0, int to = PktSize) {
    return QByteArray(reinterpret_cast<const char*>(pk.data()) + from, to - from);
}

class PumpTest : public LinkTest {
protected:
    // Ticks n times; returns the tick numbers (1-based) at which a packet was handled.
    std::vector<int> dispatchTicks(int n, const std::function<void(int)>& before = {}) {
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            if (before) before(i);
            const auto tagBefore = g_serverTag;
            const auto readBefore = g_recvRead;
            tick();
            if (g_recvRead != readBefore || g_serverTag != tagBefore) at.push_back(i);
        }
        return at;
    }
};

TEST_F(PumpTest, ReceivedPacketsWaitForTwoQuietTicks) {
    const GamePacket a = Unknown(1), b = Unknown(2);
    // 100 + 172 bytes: handled on the second tick after the second piece.
    p.socket.arrive(Bytes(a, 0, 100));
    auto at = dispatchTicks(6, [&](int i) { if (i == 2) p.socket.arrive(Bytes(a, 100)); });
    EXPECT_EQ(at, std::vector<int>{3});
    EXPECT_EQ(g_serverTag[0], 1);

    // 544 bytes at once: the second and the third tick.
    p.socket.arrive(Bytes(a) + Bytes(b));
    at = dispatchTicks(6);
    EXPECT_EQ(at, (std::vector<int>{2, 3}));
    EXPECT_EQ(g_serverTag[0], 2);
}

TEST_F(PumpTest, SteadyTrafficHoldsDispatchBackUntilAGap) {
    const GamePacket a = Unknown(3);
    auto at = dispatchTicks(8, [&](int i) { if (i <= 4) p.socket.arrive(Bytes(a)); });
    // Bytes before ticks 1-4 keep resetting the count; the burst of 4 runs from tick 5.
    EXPECT_EQ(at, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(PumpTest, An271ByteTailIsNeverHandled) {
    const GamePacket a = Unknown(4);
    p.socket.arrive(Bytes(a, 0, 271));
    EXPECT_TRUE(dispatchTicks(20).empty());
    p.socket.arrive(Bytes(a, 271));
    EXPECT_EQ(dispatchTicks(3), std::vector<int>{2});
}

// Without start-up's connections the link runs on alone: each tick reports the packet it
// cut, at most one, before the tick's end, and nothing above handles it.
TEST_F(PumpTest, AloneItReportsEachPacketItCutsThenTheTick) {
    const testing::WithoutConnections alone;
    QObject listener;
    std::vector<int> seen;  // a packet's server tag, or 0 for the tick's end
    QObject::connect(&linkEvents(), &LinkEvents::packetReceived, &listener,
                     [&](const GamePacket& pk) { seen.push_back(pk[ServerTagOffset]); });
    QObject::connect(&linkEvents(), &LinkEvents::ticked, &listener, [&] { seen.push_back(0); });
    const auto tag = g_serverTag;
    p.socket.arrive(Bytes(Unknown(5)) + Bytes(Unknown(6)));
    ticks(4);
    EXPECT_EQ(seen, (std::vector<int>{0, 5, 0, 6, 0, 0}));
    EXPECT_EQ(g_serverTag, tag);
}

TEST_F(PumpTest, FullReceiveRingHandsTheScreenBackAndEnds) {
    p.socket.arrive(QByteArray(PktRingSize - 1, '\0'));
    EXPECT_EQ(testing::EndCode([&] { p.socket.arrive(QByteArray(1, '\0')); }), ExitLinkLost);
    ASSERT_EQ(p.link.posted.size(), 1u);
    EXPECT_EQ(p.link.posted[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(p.link.posted[0].wParam, SC_RESTORE);
}

TEST_F(PumpTest, OnePacketLeavesPerTickInQueueOrder) {
    p.socket.state = GameSocket::StateConnected;
    GamePacket a = MakeKeepAlivePacket(1), b = MakeReadyPacket(1);
    QueueSend(a);
    QueueSend(b);
    tick();
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], Bytes(MakeKeepAlivePacket(1)));
    tick();
    ASSERT_EQ(p.socket.sent.size(), 2u);
    EXPECT_EQ(p.socket.sent[1], Bytes(MakeReadyPacket(1)));
    tick();
    EXPECT_EQ(p.socket.sent.size(), 2u);
    EXPECT_FALSE(g_sendPending);
}

TEST_F(PumpTest, APacketQueuedWhileDisconnectedIsDropped) {
    GamePacket a = MakeKeepAlivePacket(2);
    QueueSend(a);
    tick();
    p.socket.state = GameSocket::StateConnected;
    ticks(3);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_EQ(SendWaiting(), 0);
}

TEST_F(PumpTest, KeepAliveCarriesTheOwnSeat) {
    p.socket.state = GameSocket::StateConnected;
    hand().setSeatBit(0, 4);
    TimerKeepAlive_Timer();
    tick();
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], Bytes(MakeKeepAlivePacket(4)));
}

// The period is checked here, exactly; the end-to-end test keeps only order and count,
// since a busy machine delays a real timer by any amount.
TEST_F(PumpTest, KeepAlivesComeEveryFiveSecondsOnAPreciseTimer) {
    WireLinkTimers();
    const QTimer& t = KeepAliveTimer();
    EXPECT_EQ(t.interval(), 5000);
    EXPECT_EQ(t.timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(t.isSingleShot());
    p.socket.state = GameSocket::StateConnected;
    for (int period = 0; period < 3; ++period) {
        QMetaObject::invokeMethod(&KeepAliveTimer(), "timeout", Qt::DirectConnection);
        ticks(100);  // 5 s of pump ticks: one keep-alive each period, no more
        EXPECT_EQ(p.socket.sent.size(), static_cast<std::size_t>(period + 1));
    }
}

// The timers outlive the window that start-up wires them for: wiring again must not add a
// second handler.
TEST_F(PumpTest, WiringTwiceKeepsOneKeepAlivePerPeriod) {
    WireLinkTimers();
    WireLinkTimers();
    p.socket.state = GameSocket::StateConnected;
    QMetaObject::invokeMethod(&KeepAliveTimer(), "timeout", Qt::DirectConnection);
    ticks(3);
    EXPECT_EQ(p.socket.sent.size(), 1u);
}

TEST_F(PumpTest, TheTickRestartsItsTimerEvenWhenAStepStoppedIt) {
    PumpTimer().stop();
    tick();
    EXPECT_TRUE(PumpTimer().isActive());
}

class LoginStepTest : public LinkTest {
protected:
    LoginStepTest() {
        g_server = {QStringLiteral("127.0.0.1"), 40000};
        const std::uint8_t name[] = {'a', 'b', 'c'}, cred[] = {'x', 'y'};
        BuildLoginPacket(g_loginPacket, name, 3, cred, 2);
    }
};

TEST_F(LoginStepTest, ConnectionThatStandsAtOnceLogsInOnTheFourthTick) {
    p.socket.connectResult = GameSocket::StateConnected;
    ConnectGameServer();
    EXPECT_EQ(p.socket.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.socket.port, 40000);
    EXPECT_TRUE(PumpTimer().isActive());
    ticks(3);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_TRUE(toHall().empty());
    tick();
    EXPECT_EQ(toHall(), (std::vector<std::uint32_t>{HallMsgConnect, HallMsgConnected}));
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], Bytes(g_loginPacket));
    EXPECT_EQ(p.socket.sent[0][CmdCodeByte], CmdLogin);
    EXPECT_TRUE(g_loginPending);
    EXPECT_TRUE(g_linkWatch);
    EXPECT_FALSE(g_connectPending);
}

TEST_F(LoginStepTest, ASlowConnectionIsAwaitedAcrossTicks) {
    ConnectGameServer();
    ticks(10);
    EXPECT_EQ(toHall(), std::vector<std::uint32_t>{HallMsgConnect});
    p.socket.state = GameSocket::StateConnected;
    tick();
    EXPECT_EQ(toHall(), (std::vector<std::uint32_t>{HallMsgConnect, HallMsgConnected}));
    EXPECT_EQ(p.socket.sent.size(), 1u);
}

TEST_F(LoginStepTest, TheWaitForTheConnectionIsBounded) {
    ConnectGameServer();
    ticks(4 + LoginWaitTicks);
    EXPECT_FALSE(g_connectPending);
    EXPECT_TRUE(g_linkWatch);  // the watchdog takes over
    EXPECT_FALSE(g_loginPending);
    EXPECT_TRUE(p.socket.sent.empty());
}

// A server that takes the connection but never answers the login ends it at the bound as
// a connection that never stands does: the table unseated and minimised, the hall given the
// screen, no box, the next connect request of the hall awaited. An answer just inside the
// bound keeps the connection.
struct LoginWait {
    const char* name;
    int connectResult;  // the state the connect request leaves
    bool answered;      // the reply comes 200 ms before the bound
    bool reconnect = false;  // a reconnect request goes out in place of the login
};

void PrintTo(const LoginWait& c, std::ostream* os) { *os << c.name; }

class LoginWaitTest : public LoginStepTest, public ::testing::WithParamInterface<LoginWait> {
protected:
    bool restoredHall() const {
        for (const auto& m : p.link.posted)
            if (m.title == testing::kHall && m.message == WM_SYSCOMMAND && m.wParam == SC_RESTORE) return true;
        return false;
    }
};

TEST_P(LoginWaitTest, EndsAtItsBoundAsAFailedConnection) {
    const LoginWait c = GetParam();
    p.socket.connectResult = c.connectResult;
    g_seatedCount = 1;
    if (c.reconnect) {
        MakeReconnectRequest(g_loginPacket, 1, 2);
        ConnectByProxyType();
    } else {
        ConnectGameServer();
    }
    ticks(4);
    const bool loginSent = !p.socket.sent.empty();
    ASSERT_EQ(loginSent, c.connectResult == GameSocket::StateConnected);
    // The bound runs from the login for a connection that stands, else from the fourth tick.
    const std::int64_t start = p.clock.clock.nowMs();
    const int boundMs = loginSent ? LoginReplyWaitMs : LoginWaitTicks * 50;
    while (p.clock.clock.nowMs() - start < boundMs - 200) tick();
    EXPECT_FALSE(restoredHall());
    EXPECT_EQ(g_seatedCount, 1);
    if (c.answered) p.socket.arrive(Bytes(test::MakePacket(c.reconnect ? CmdReconnectReply : CmdLogin, {{15, 1}})));
    ticks(8);  // past the bound, and the watchdog's next look at the link

    EXPECT_EQ(restoredHall(), !c.answered);
    EXPECT_EQ(mainForm().isMinimized(), !c.answered);
    EXPECT_EQ(g_seatedCount, c.answered ? 1 : 0);
    EXPECT_EQ(p.socket.state, c.answered ? GameSocket::StateConnected : GameSocket::StateClosed);
    EXPECT_TRUE(p.dialogs.shown.empty());
    // Still answered, however long the table then sits.
    if (c.answered) {
        ticks(LoginReplyWaitMs / 50);
        EXPECT_EQ(p.socket.state, GameSocket::StateConnected);
        EXPECT_FALSE(restoredHall());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginWaitTest,
                         ::testing::Values(LoginWait{"NeverConnects", GameSocket::StateConnecting, false},
                                           LoginWait{"SilentAfterTheLogin", GameSocket::StateConnected, false},
                                           LoginWait{"AnswersInsideTheBound", GameSocket::StateConnected, true},
                                           LoginWait{"ReconnectAnswered", GameSocket::StateConnected, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginStepTest, AFreshConnectionLogsInEvenAfterAReconnectRequest) {
    MakeReconnectRequest(g_loginPacket, 9, 9);
    p.socket.connectResult = GameSocket::StateConnected;
    g_proxyType = ProxyTypeDirect;
    MainWindowProc(HallMsgConnect, 0);
    ticks(4);
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0][CmdCodeByte], CmdLogin);
    EXPECT_EQ(p.socket.sent[0][ServerTagOffset], 0);
}

TEST_F(LoginStepTest, ANewConnectionDropsThePartOfAPacketLeftFromTheOldOne) {
    p.socket.arrive(Bytes(Unknown(5), 0, 100));
    ConnectGameServer();
    EXPECT_EQ(RecvWaiting(), 0);
}

}  // namespace
}  // namespace tavlo
