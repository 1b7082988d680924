// The relay link against a hostile or stalled relay: a stand-in relay on loopback says
// only what each test scripts. Whatever it does, the link's waits, its answers, what it
// queues and what it logs stay bounded, and it logs in again by itself.
#include "relay_fixture.h"

#include "common/state_video.h"
#include "support/fake_video.h"
#include "video/video.h"

#include <QTcpServer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <mutex>

namespace tavlo {
namespace {

using testing::Client;
using testing::WaitUntil;

// The relay's end of the link, driven by hand.
struct StandInRelay {
    StandInRelay() { EXPECT_TRUE(server.listen(QHostAddress::LocalHost)); }
    quint16 port() const { return server.serverPort(); }
    // The link's next connection, up to its login.
    bool takeConnection() {
        if (!WaitUntil([&] { return server.hasPendingConnections(); })) return false;
        link = server.nextPendingConnection();
        reader = RelayReader{};
        got.clear();
        return waitFor(RelayType::Login);
    }
    void read() {
        const QByteArray bytes = link->readAll();
        bytesIn += bytes.size();
        reader.append(bytes);
        RelayMessage m;
        while (reader.next(m)) got.push_back(m);
    }
    bool waitFor(RelayType t, int n = 1) {
        return WaitUntil([&] {
            read();
            return count(t) >= n;
        });
    }
    int count(RelayType t) const {
        return static_cast<int>(std::count_if(got.begin(), got.end(), [t](const RelayMessage& m) { return m.type == t; }));
    }
    void say(const RelayMessage& m) {
        const QByteArray bytes = EncodeRelayMessage(m);
        bytesOut += bytes.size();
        link->write(bytes);
    }
    void logIn() { say({RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}}); }
    bool closed() const { return link->state() == QAbstractSocket::UnconnectedState; }

    QTcpServer server;
    QTcpSocket* link = nullptr;
    RelayReader reader;
    std::vector<RelayMessage> got;
    qint64 bytesIn = 0, bytesOut = 0;
};

class HostileRelay : public ::testing::Test {
protected:
    // Waits until the link has taken everything said so far: a report on a spare slot,
    // which comes after all of it.
    bool synced(RelaySocket& socket, int spareSlot = 3) {
        static int n = 0;
        const QString marker = QStringLiteral("sync%1").arg(++n);
        relay.say({RelayType::Slot, spareSlot, 0, 0, marker, {}});
        return WaitUntil([&] { return socket.UserID(spareSlot) == marker; });
    }
    void advance(RelaySocket& socket, std::int64_t ms) {
        time.clock.advance(ms);
        socket.tick();
    }
    QByteArray picture(int n) const { return EncodeFrame(PaintTestPicture(n, QStringLiteral("t"))); }

    testing::ScopedFakeClock time;
    StandInRelay relay;
};

// ---- A login that is never answered ------------------------------------------------------

struct Stall {
    const char* name;
    std::function<bool(StandInRelay&)> before;  // what the relay says before it falls silent
};
void PrintTo(const Stall& s, std::ostream* os) { *os << s.name; }

class StalledLogin : public HostileRelay, public ::testing::WithParamInterface<Stall> {};

TEST_P(StalledLogin, CountsAsRefusedAfter10sAndTheGrowingRetryGoesOn) {
    Client me(relay.port(), "me", "credential");
    for (std::int64_t retry : {RelaySocket::RetryFirstMs, 2 * RelaySocket::RetryFirstMs}) {
        ASSERT_TRUE(relay.takeConnection());
        ASSERT_TRUE(GetParam().before(relay));
        advance(me.socket, RelaySocket::LoginAnswerMs - 1);
        EXPECT_EQ(me.socket.loginState(), RelayLoginConnecting);
        EXPECT_EQ(me.socket.retryInMs(), -1);
        advance(me.socket, 1);
        EXPECT_EQ(me.socket.loginState(), RelayLoginRefused);
        EXPECT_EQ(me.socket.retryInMs(), retry);
        EXPECT_TRUE(WaitUntil([&] { return relay.closed(); }));
        advance(me.socket, retry);
    }
    ASSERT_TRUE(relay.takeConnection());  // and once more after the doubled wait
}

INSTANTIATE_TEST_SUITE_P(
    Relay, StalledLogin,
    ::testing::Values(Stall{"SilentAfterTheLogin", [](StandInRelay&) { return true; }},
                      Stall{"SilentAfterTheProof",
                            [](StandInRelay& r) {
                                r.say({RelayType::Challenge, 0, 0, 64, {},
                                       QByteArray(RelaySaltBytes, 's') + QByteArray(RelayNonceBytes, 'n')});
                                return r.waitFor(RelayType::Proof);
                            }},
                      Stall{"HalfAnAnswer",
                            [](StandInRelay& r) {
                                r.link->write(EncodeRelayMessage({RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}}).left(3));
                                return true;
                            }}),
    [](const ::testing::TestParamInfo<Stall>& info) { return std::string(info.param.name); });

// ---- Answers to linked reports -------------------------------------------------------------

class LinkedReports : public HostileRelay {
protected:
    // The table's own handlers on the real link, the camera's last frame a test picture.
    LinkedReports() {
        setVideoControls(&camera, nullptr);
        g_frameLocal = picture(1);
        RelayLogin(QStringLiteral("127.0.0.1"), relay.port(), 3, QStringLiteral("victim"));
        EXPECT_TRUE(relay.takeConnection());
        relay.logIn();
        EXPECT_TRUE(WaitUntil([&] { return link().loginState() == RelayLoggedIn; }));
    }
    ~LinkedReports() override { P2PSocket1().RelayLogout(); }
    RelaySocket& link() { return dynamic_cast<RelaySocket&>(P2PSocket1()); }
    void report(int slot, int state) { relay.say({RelayType::Slot, slot, state, 0, "mallory", {}}); }
    int answers() {
        relay.read();
        return relay.count(RelayType::Format);
    }
    testing::FakeCapture camera;
};

// A peer toggling its request makes the relay report the slot linked again and again;
// each answer carries a camera frame. Ten seconds of toggling, as fast as the relay
// reports it, get one answer a second and cost the victim less upload than the toggling
// cost the relay to send.
TEST_F(LinkedReports, AToggledRequestIsAnsweredOnceASecondAndCostsLessUploadThanItSends) {
    relay.read();
    const qint64 uploadBefore = relay.bytesIn, sentBefore = relay.bytesOut;
    for (int step = 0; step < 100; ++step) {
        for (int i = 0; i < 50; ++i) {
            report(1, PeerStateAsked);
            report(1, PeerStateFullRate);
        }
        ASSERT_TRUE(synced(link()));
        advance(link(), 100);
    }
    ASSERT_TRUE(synced(link()));
    relay.read();
    EXPECT_EQ(answers(), 11);  // at 0 s and at the end of each of the ten seconds
    const double amplification =
        static_cast<double>(relay.bytesIn - uploadBefore) / static_cast<double>(relay.bytesOut - sentBefore);
    EXPECT_LT(amplification, 2.0) << "upload per byte of reports";
    ::testing::Test::RecordProperty("upload_per_report_byte", QString::number(amplification, 'f', 3).toStdString());
}

TEST_F(LinkedReports, AReportHeldBackIsAnsweredAtTheIntervalsEndWithTheLastState) {
    report(1, PeerStateFullRate);
    report(2, PeerStateFullRate);
    ASSERT_TRUE(relay.waitFor(RelayType::Format, 2));  // each slot answered at once
    advance(link(), 500);
    report(1, PeerStateAsked);
    report(1, PeerStateWantsStream);
    report(2, PeerStateFullRate);
    report(2, PeerStateAsked);  // ends not linked: nothing to answer
    ASSERT_TRUE(synced(link()));
    EXPECT_EQ(answers(), 2);
    advance(link(), 499);
    ASSERT_TRUE(synced(link()));
    EXPECT_EQ(answers(), 2);
    advance(link(), 1);
    ASSERT_TRUE(relay.waitFor(RelayType::Format, 3));
    ASSERT_TRUE(synced(link()));
    EXPECT_EQ(answers(), 3);
    EXPECT_EQ(relay.got[relay.got.size() - 1].type, RelayType::Frame);
    EXPECT_EQ(relay.got[relay.got.size() - 1].slot, 1);
    advance(link(), 5000);  // nothing more held
    ASSERT_TRUE(synced(link()));
    EXPECT_EQ(answers(), 3);
}

// ---- The send queue --------------------------------------------------------------------------

// A relay that stops reading while the table keeps asking for video: what waits for it
// is capped, and past the cap the link ends and logs in again later.
TEST_F(HostileRelay, ARelayThatStopsReadingEndsTheLinkOnceItsQueuePassesTheCap) {
    Client me(relay.port(), "me");
    ASSERT_TRUE(relay.takeConnection());
    relay.logIn();
    ASSERT_TRUE(WaitUntil([&] { return me.loggedIn(); }));
    relay.link->setReadBufferSize(1);
    const QString name(RelayMaxName, QLatin1Char('x'));
    const qint64 perRequest = EncodeRelayMessage({RelayType::Request, 2, 0, 0, name, {}}).size();
    qint64 pushed = 0;
    while (me.loggedIn() && pushed < (64 << 20)) {
        for (int i = 0; i < 10000; ++i) me.socket.RequestVideo(2, name);
        pushed += 10000 * perRequest;
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(me.socket.loginState(), 0) << pushed << " bytes asked to be sent";
    EXPECT_EQ(me.socket.retryInMs(), RelaySocket::RetryFirstMs);
}

// ---- Nagle's delay ---------------------------------------------------------------------------

// Whether this process's socket connected to port sends without Nagle's delay.
bool NoDelayTowards(quint16 port) {
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        int on = 0;
        socklen_t onLen = sizeof on;
        return getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &onLen) == 0 && on != 0;
    }
    ADD_FAILURE() << "no socket connected to " << port;
    return false;
}

TEST_F(HostileRelay, TheLinkSendsWithoutNaglesDelay) {
    Client me(relay.port(), "me");
    ASSERT_TRUE(relay.takeConnection());
    EXPECT_TRUE(NoDelayTowards(relay.port()));
}

// A relay that hears a second login for this account asks the first whether it is still
// there: the link answers and stays.
TEST_F(HostileRelay, AKeepAliveAskedIsAnsweredAndTheLinkStays) {
    Client me(relay.port(), "me");
    ASSERT_TRUE(relay.takeConnection());
    relay.logIn();
    ASSERT_TRUE(WaitUntil([&] { return me.socket.loginState() == RelayLoggedIn; }));
    relay.say({RelayType::KeepAlive, 0, 0, 0, {}, {}});
    EXPECT_TRUE(relay.waitFor(RelayType::KeepAlive));
    EXPECT_TRUE(synced(me.socket));
    EXPECT_FALSE(relay.closed());
    EXPECT_EQ(me.socket.loginState(), RelayLoggedIn);
}

// Another client of the account took the login over: the link stays out until the table
// logs in again, or the two would take turns for ever. Said before a login, the same word
// breaks the protocol, and the link tries again as after any broken message.
TEST_F(HostileRelay, AReplacedLoginWaitsForTheTablesNextLogin) {
    Client me(relay.port(), "me");
    ASSERT_TRUE(relay.takeConnection());
    relay.say({RelayType::LoginState, 0, RelayLoginReplaced, 0, {}, {}});
    ASSERT_TRUE(WaitUntil([&] { return me.socket.retryInMs() >= 0; }));
    EXPECT_EQ(me.socket.loginState(), 0);
    advance(me.socket, RelaySocket::RetryFirstMs);
    ASSERT_TRUE(relay.takeConnection());
    relay.logIn();
    ASSERT_TRUE(WaitUntil([&] { return me.loggedIn(); }));
    relay.say({RelayType::LoginState, 0, RelayLoginReplaced, 0, {}, {}});
    ASSERT_TRUE(WaitUntil([&] { return me.socket.loginState() == RelayLoginReplaced; }));
    EXPECT_EQ(me.states.back(), RelayLoginReplaced);  // the table hears of it
    EXPECT_EQ(me.socket.retryInMs(), -1);
    advance(me.socket, RelaySocket::RetryMaxMs * 4);
    EXPECT_FALSE(relay.server.hasPendingConnections());
    me.socket.RelayLogin(QStringLiteral("127.0.0.1"), relay.port(), 3, "me");
    EXPECT_TRUE(relay.takeConnection());
}

// ---- Broken frames in the log -----------------------------------------------------------

struct CapturedLog {
    static void take(QtMsgType, const QMessageLogContext& context, const QString& text) {
        const std::lock_guard lock(mutex);
        if (context.category && QByteArray(context.category) == "qt.gui.imageio.jpeg") lines << text;
    }
    static inline std::mutex mutex;
    static inline QStringList lines;
};

// libjpeg warns once per broken frame decoded; a peer sending them by the hundred gets
// one line a second into the log, which says how many it held back.
TEST_F(HostileRelay, BrokenFramesLogOneLineASecondWithTheCountHeldBack) {
    qInstallMessageHandler(CapturedLog::take);
    Client me(relay.port(), "me");
    me.socket.onFrameArrival = [&](int, const QByteArray& frame) {
        me.display.ShowFrame(frame);
        me.display.Picture();  // decoded, as a paint would
    };
    ASSERT_TRUE(relay.takeConnection());
    relay.logIn();
    ASSERT_TRUE(WaitUntil([&] { return me.loggedIn(); }));
    const QByteArray good = picture(1);
    const QByteArray broken = good.left(good.size() - 10);
    const auto sendBroken = [&](int n) {
        for (int i = 0; i < n; ++i) relay.say({RelayType::PeerFrame, 1, 0, 0, {}, broken});
        const int before = me.display.FramesShown();
        return WaitUntil([&] { return me.display.FramesShown() == before + n; });
    };
    ASSERT_TRUE(sendBroken(200));
    {
        const std::lock_guard lock(CapturedLog::mutex);
        ASSERT_EQ(CapturedLog::lines.size(), 1) << CapturedLog::lines.join('\n').toStdString();
    }
    advance(me.socket, 999);
    ASSERT_TRUE(sendBroken(1));
    advance(me.socket, 1);
    ASSERT_TRUE(sendBroken(1));
    const std::lock_guard lock(CapturedLog::mutex);
    ASSERT_EQ(CapturedLog::lines.size(), 2) << CapturedLog::lines.join('\n').toStdString();
    EXPECT_TRUE(CapturedLog::lines[1].contains(QStringLiteral("200 more"))) << CapturedLog::lines[1].toStdString();
}

}  // namespace
}  // namespace tavlo
