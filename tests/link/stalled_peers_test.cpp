// Peers that take the connection and then stay silent or close part-way, through real
// sockets: the SOCKS5 proxy at start-up and during a reconnection, the game server after
// the reconnect request, the hall gone and the hall hung. Every such wait ends within its
// bound, and the person learns how: the step's refusal box, the link-lost notice after the
// reconnection's 21 attempts, or the end of a table whose hall has gone. Time moves on the
// fake clock; the real sockets run on loopback with the program's own timers held still,
// and the test runs their handlers itself.
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/socks5.h"
#include "link/watchdogs.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "side/exit_dialogs.h"
#include "support/window_sockets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <ostream>

namespace tavlo {
namespace {

using testing::kHall;
using testing::LinkTest;

// Handles socket events, never timers, until done() holds; bounded for safety only.
template <class Done>
bool Settle(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.hasExpired(10000)) return false;
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        QThread::yieldCurrentThread();
    }
    return true;
}

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out.append(static_cast<char>(b));
    return out;
}

// A peer on loopback: for each connection it reads the script's messages, answers each,
// and then stays silent or closes.
class ScriptedPeer {
public:
    struct Step {
        int read;          // bytes of the client's message
        QByteArray reply;  // sent once they are in (nothing: none)
    };
    ScriptedPeer(std::vector<Step> script, bool closeAtEnd) : script_(std::move(script)), closeAtEnd_(closeAtEnd) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                current_ = s;
                got_.clear();
                step_ = 0;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // The script has run to its end on the latest connection.
    bool done() const { return current_ && step_ == script_.size(); }
    bool clientGone() const { return !current_ || current_->state() == QAbstractSocket::UnconnectedState; }
    int connections = 0;

private:
    void read(QTcpSocket* s) {
        if (s != current_) return;
        got_ += s->readAll();
        while (step_ < script_.size() && got_.size() >= script_[step_].read) {
            got_.remove(0, script_[step_].read);
            if (!script_[step_].reply.isEmpty()) s->write(script_[step_].reply);
            ++step_;
            if (step_ == script_.size() && closeAtEnd_) s->disconnectFromHost();
        }
    }

    QTcpServer server_;
    std::vector<Step> script_;
    bool closeAtEnd_;
    QPointer<QTcpSocket> current_;
    QByteArray got_;
    std::size_t step_ = 0;
};

enum class Waits { ProxyAtStart, ProxyOnReconnect, ServerOnReconnect, HallGone, HallKilled, HallHung };

struct StalledCase {
    const char* name;
    Waits waits;
    std::vector<ScriptedPeer::Step> script;
    bool closes;          // the peer closes at the script's end, else it stays silent
    const char* outcome;  // the box of a failed negotiation
    bool midHand = false;
};

void PrintTo(const StalledCase& c, std::ostream* os) { *os << c.name; }

const QByteArray kGreeting = B({5, 2, 0, 2});
constexpr int GreetingSize = 4;
constexpr int ConnectSize = 10;

class StalledPeer : public LinkTest, public ::testing::WithParamInterface<StalledCase> {
protected:
    StalledPeer() {
        setWinsock1(nullptr);  // the real TCP socket
        WireGameSocket();
        const std::uint8_t name[] = {'a'}, cred[] = {'b'};
        BuildLoginPacket(g_loginPacket, name, 1, cred, 1);
    }
    ~StalledPeer() override {
        Winsock1().Close();
        setWindowLink(&p.link);
    }
    LocalWindowLink realLink;  // the hall's cases

    // One 50 ms step of the program's timers that a negotiation or a reconnection runs.
    void step() {
        tick();
        ProxyWatch_Timer();
    }
    bool socketClosed() const { return Winsock1().State() == GameSocket::StateClosed; }

    // The client's side of one negotiation at start-up, up to the peer's stall.
    void negotiateAtStart(ScriptedPeer& peer, const StalledCase& c) {
        g_proxyType = ProxyTypeSocks5;
        g_proxy = {QStringLiteral("127.0.0.1"), peer.port()};
        g_server = {QStringLiteral("127.0.0.1"), 4000};
        ConnectGameServer();
        // The greeting leaves once the connection stands, and each reply is answered.
        ASSERT_TRUE(Settle([&] {
            ProxyWatch_Timer();
            return peer.done() && (!c.closes || socketClosed());
        }));
        if (!c.closes) {
            p.clock.clock.advance(ProxyNegotiationWaitMs - 1);
            ProxyWatch_Timer();
            EXPECT_TRUE(p.dialogs.shown.empty()) << "before the bound";
            EXPECT_FALSE(socketClosed());
            p.clock.clock.advance(1);
        }
        ProxyWatch_Timer();
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].text, QString::fromUtf8(c.outcome));
        EXPECT_TRUE(socketClosed());
        EXPECT_TRUE(Settle([&] { return peer.clientGone(); }));
        EXPECT_FALSE(PumpTimer().isActive());
        EXPECT_FALSE(ProxyNegotiating());
    }

    // A link lost during a hand, and every attempt reaching the stalled peer: each counts
    // as failed at the next attempt's time, and the notice follows the 21st.
    void reconnect(ScriptedPeer& peer, const StalledCase& c) {
        g_proxyType = c.waits == Waits::ProxyOnReconnect ? ProxyTypeSocks5 : ProxyTypeDirect;
        g_proxy = {QStringLiteral("127.0.0.1"), peer.port()};
        g_server = {QStringLiteral("127.0.0.1"), peer.port()};
        hand().setGameRunning(g_loggedIn = g_linkWatch = true);
        g_seatedCount = 4;
        ticks(2);  // the socket is not connected: the link was lost
        ASSERT_TRUE(ReconnectionRunning());
        TimerReconnect_Timer();
        const std::int64_t start = p.clock.clock.nowMs();
        for (int i = 1; i <= ReconnectAttempts; ++i) {
            TimerCount_Timer();
            ASSERT_EQ(g_reconnectTries, i);
            // Up to the next attempt's time the pump runs, and the peer takes the
            // attempt's connection and its message and says no more.
            ASSERT_TRUE(Settle([&] {
                if (Winsock1().State() == GameSocket::StateConnected && p.clock.clock.nowMs() - start < i * ReconnectEveryMs) step();
                return peer.connections == i && peer.done();
            })) << "attempt " << i;
            while (p.clock.clock.nowMs() - start < i * ReconnectEveryMs) step();
            EXPECT_FALSE(otherExitFormLoaded()) << "attempt " << i;
        }
        TimerCount_Timer();
        EXPECT_EQ(p.clock.clock.nowMs() - start, ReconnectAttempts * ReconnectEveryMs);
        EXPECT_EQ(peer.connections, ReconnectAttempts);
        EXPECT_FALSE(ReconnectionRunning());
        ASSERT_TRUE(otherExitFormLoaded());
        EXPECT_EQ(otherExitForm().Label1->text().remove(QLatin1Char('\n')), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
        EXPECT_TRUE(p.dialogs.shown.empty());  // no refusal box on the way
        EXPECT_TRUE(Settle([&] { return peer.clientGone(); }));
    }
};

TEST_P(StalledPeer, EndsWithinItsBoundAndSaysHow) {
    const StalledCase& c = GetParam();
    switch (c.waits) {
    case Waits::ProxyAtStart: {
        ScriptedPeer peer(c.script, c.closes);
        negotiateAtStart(peer, c);
        return;
    }
    case Waits::ProxyOnReconnect:
    case Waits::ServerOnReconnect: {
        ScriptedPeer peer(c.script, c.closes);
        reconnect(peer, c);
        return;
    }
    default: break;
    }

    // The hall, through the real window link.
    LocalWindowLink& link = realLink;
    link.setBusyWait(20000);  // far beyond any frame: a wait on the hall would show
    setWindowLink(&link);
    hand().setGameRunning(c.midHand);
    g_seatedCount = c.midHand ? 4 : 0;
    auto hall = std::make_unique<testing::ThreadWindow>(kHall);
    ASSERT_TRUE(hall->listening());
    HallWatch_Timer();  // there: nothing happens
    std::unique_ptr<testing::RefusingSocket> killed;
    std::unique_ptr<testing::StalledWindow> hung;
    hall.reset();  // the hall stops listening
    if (c.waits == Waits::HallKilled) killed = std::make_unique<testing::RefusingSocket>(WindowLinkPath(kHall));
    if (c.waits == Waits::HallHung) hung = std::make_unique<testing::StalledWindow>(WindowLinkPath(kHall));
    ASSERT_TRUE(!killed || killed->ok());
    ASSERT_TRUE(!hung || hung->ok());

    if (c.waits != Waits::HallHung) {
        EXPECT_EQ(testing::EndCode([] { HallWatch_Timer(); }), ExitHallGone);
        return;
    }
    // A hung hall is still there; what the table tells it waits in the link's queue, and
    // the window thread goes on at once.
    QElapsedTimer t;
    t.start();
    HallWatch_Timer();
    RestoreHall();
    PostToHall(HallMsgInGame);
    MinimizeHall();
    HallWatch_Timer();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(link.queuedMessages(), 3);
    EXPECT_FALSE(p.end.ended);
}

const std::vector<ScriptedPeer::Step> kAfterGreeting{{GreetingSize, {}}};
const std::vector<ScriptedPeer::Step> kAfterConnect{{GreetingSize, B({5, 0})}, {ConnectSize, {}}};
const std::vector<ScriptedPeer::Step> kPartialReply{{GreetingSize, B({5, 0})}, {ConnectSize, B({5, 0, 0})}};
const std::vector<ScriptedPeer::Step> kAfterRequest{{PktSize, {}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StalledPeer,
    ::testing::Values(
        StalledCase{"ProxySilentAfterGreeting", Waits::ProxyAtStart, kAfterGreeting, false, "请求代理失败！"},
        StalledCase{"ProxyClosesAfterGreeting", Waits::ProxyAtStart, kAfterGreeting, true, "请求代理失败！"},
        StalledCase{"ProxySilentAfterConnect", Waits::ProxyAtStart, kAfterConnect, false, "通过代理连接主站失败！"},
        StalledCase{"ProxyClosesAfterConnect", Waits::ProxyAtStart, kAfterConnect, true, "通过代理连接主站失败！"},
        StalledCase{"ProxySilentAfterPartialReply", Waits::ProxyAtStart, kPartialReply, false, "通过代理连接主站失败！"},
        StalledCase{"ProxyClosesAfterPartialReply", Waits::ProxyAtStart, kPartialReply, true, "通过代理连接主站失败！"},
        StalledCase{"ReconnectProxySilentAfterGreeting", Waits::ProxyOnReconnect, kAfterGreeting, false, ""},
        StalledCase{"ReconnectServerSilentAfterRequest", Waits::ServerOnReconnect, kAfterRequest, false, ""},
        StalledCase{"HallGoneUnseated", Waits::HallGone, {}, false, ""},
        StalledCase{"HallKilledMidHand", Waits::HallKilled, {}, false, "", true},
        StalledCase{"HallHungMidHand", Waits::HallHung, {}, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlo
