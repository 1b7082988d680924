// The relay link against a hostile or stalled relay: a stand-in relay on loopback says
// only what each test scripts. Whatever it does, the link's waits, its answers, what it
// queues and what it logs stay bounded, and it logs in again by itself.
#include "common/state_video.h"
#include "platform/relay_pacing.h"
#include "relay_fixture.h"
#include "support/fake_video.h"
#include "video/video.h"

#include <QTcpServer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <mutex>
#include <random>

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

// ---- Socket options ------------------------------------------------------------------------

// The value of an option of this process's socket connected to port.
int OptionTowards(quint16 port, int level, int option) {
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        int value = -1;
        socklen_t valueLen = sizeof value;
        return getsockopt(fd, level, option, &value, &valueLen) == 0 ? value : -1;
    }
    ADD_FAILURE() << "no socket connected to " << port;
    return -1;
}

TEST_F(HostileRelay, TheLinkSendsWithoutNaglesDelay) {
    Client me(relay.port(), "me");
    ASSERT_TRUE(relay.takeConnection());
    EXPECT_GT(OptionTowards(relay.port(), IPPROTO_TCP, TCP_NODELAY), 0);
}

// Left to itself the kernel grows the buffer to megabytes on a slow uplink, all of it
// frames that arrive late; Linux reports twice the size set.
TEST_F(HostileRelay, TheKernelsSendBufferIsSetSmallOnEveryConnection) {
    Client me(relay.port(), "me");
    for (int connection = 0; connection < 2; ++connection) {
        ASSERT_TRUE(relay.takeConnection());
        EXPECT_EQ(OptionTowards(relay.port(), SOL_SOCKET, SO_SNDBUF), 2 * RelaySocket::SendBufferBytes) << connection;
        relay.link->abort();
        ASSERT_TRUE(WaitUntil([&] { return me.socket.retryInMs() >= 0; }));
        advance(me.socket, me.socket.retryInMs());
    }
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

// ---- Frames on a slow uplink --------------------------------------------------------------

// A step: a frame sent to a slot, or (slot 0) a wait until everything sent so far has
// reached the relay, as the kernel takes the socket's buffer on a link that keeps up.
struct FrameStep {
    int slot;
    const char* frame;
};
struct FrameCase {
    const char* name;
    std::vector<FrameStep> steps;
    std::vector<FrameStep> arrive;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SlowUplinkFrames : public HostileRelay, public ::testing::WithParamInterface<FrameCase> {
protected:
    // Logged in, slots 1 and 2 linked at full rate; slot 3 carries the markers of flush().
    void linkUp(Client& me) {
        ASSERT_TRUE(relay.takeConnection());
        relay.logIn();
        for (int slot : {1, 2})
            relay.say({RelayType::Slot, slot, PeerStateFullRate, 0, QStringLiteral("mate%1").arg(slot), {}});
        ASSERT_TRUE(synced(me.socket));
    }
    bool flush(Client& me) {
        static int n = 0;
        const QString marker = QStringLiteral("flushed%1").arg(++n);
        me.socket.RequestVideo(3, marker);
        return WaitUntil([&] {
            relay.read();
            return std::any_of(relay.got.begin(), relay.got.end(),
                               [&](const RelayMessage& m) { return m.name == marker; });
        });
    }
    std::vector<std::pair<int, QByteArray>> framesArrived() const {
        std::vector<std::pair<int, QByteArray>> out;
        for (const RelayMessage& m : relay.got)
            if (m.type == RelayType::Frame) out.emplace_back(m.slot, m.bytes);
        return out;
    }
};

// The event loop does not run between the sends of a step list, so nothing leaves the
// socket's buffer but at a flush.
TEST_P(SlowUplinkFrames, ASlotsFrameIsSkippedWhileItsLastOneWaitsInTheSocket) {
    Client me(relay.port(), "me");
    ASSERT_NO_FATAL_FAILURE(linkUp(me));
    for (const FrameStep& step : GetParam().steps) {
        if (step.slot == 0)
            ASSERT_TRUE(flush(me));
        else
            me.socket.SendFrame(step.slot, step.frame);
    }
    ASSERT_TRUE(flush(me));
    std::vector<std::pair<int, QByteArray>> expected;
    for (const FrameStep& a : GetParam().arrive) expected.emplace_back(a.slot, a.frame);
    EXPECT_EQ(framesArrived(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Relay, SlowUplinkFrames,
    ::testing::Values(
        FrameCase{"OneFramePerSlotWaits",
                  {{1, "1a"}, {2, "2a"}, {1, "1b"}, {2, "2b"}, {1, "1c"}},
                  {{1, "1a"}, {2, "2a"}}},
        FrameCase{"TheNextGoesOnceTheLastHasLeft",
                  {{1, "1a"}, {0, nullptr}, {1, "1b"}, {2, "2b"}, {1, "1c"}, {0, nullptr}, {2, "2d"}, {1, "1d"}},
                  {{1, "1a"}, {1, "1b"}, {2, "2b"}, {2, "2d"}, {1, "1d"}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The frames of a connection that ended say nothing about the next one's buffer.
TEST_F(SlowUplinkFrames, TheNextConnectionSendsAtOnce) {
    Client me(relay.port(), "me");
    ASSERT_NO_FATAL_FAILURE(linkUp(me));
    me.socket.SendFrame(1, QByteArray(4000, 'a'));
    ASSERT_TRUE(flush(me));
    relay.link->abort();
    ASSERT_TRUE(WaitUntil([&] { return me.socket.retryInMs() >= 0; }));
    advance(me.socket, me.socket.retryInMs());
    ASSERT_NO_FATAL_FAILURE(linkUp(me));
    me.socket.SendFrame(1, "b");
    ASSERT_TRUE(flush(me));
    ASSERT_EQ(framesArrived().size(), 1u);
    EXPECT_EQ(framesArrived()[0], std::make_pair(1, QByteArray("b")));
}

// ---- The wait before logging in again ------------------------------------------------------

TEST(RelayRetryJitter, AddsARandomPartOfUpToHalfTheWait) {
    struct Edge {
        std::int64_t wait;
        std::uint32_t draw;
        std::int64_t jittered;
    };
    for (const Edge& e : {Edge{1000, 0, 1000}, Edge{1000, 0x80000000u, 1500 - 250}, Edge{1000, 0xFFFFFFFFu, 1499},
                          Edge{30000, 0xFFFFFFFFu, 44999}})
        EXPECT_EQ(JitteredWaitMs(e.wait, e.draw), e.jittered) << e.wait << " " << e.draw;
    std::mt19937 seeded(20261218);
    for (std::int64_t wait : {RelaySocket::RetryFirstMs, RelaySocket::RetryMaxMs}) {
        std::int64_t low = wait * 2, high = 0;
        for (int i = 0; i < 1000; ++i) {
            const std::int64_t w = JitteredWaitMs(wait, static_cast<std::uint32_t>(seeded()));
            low = std::min(low, w);
            high = std::max(high, w);
        }
        EXPECT_GE(low, wait);
        EXPECT_LT(low, wait + wait / 50) << "spread over the whole range";
        EXPECT_GT(high, wait + wait / 2 - wait / 50);
        EXPECT_LT(high, wait + wait / 2);
    }
}

// Links that lose the relay in the same instant do not all come back in the same instant.
TEST_F(HostileRelay, LinksThatLoseTheRelayTogetherTryAgainAtTheirOwnTimes) {
    Client a(relay.port(), "a"), b(relay.port(), "b");
    std::mt19937 drawsA(1), drawsB(2);
    a.socket.setRandomSource([&] { return static_cast<std::uint32_t>(drawsA()); });
    b.socket.setRandomSource([&] { return static_cast<std::uint32_t>(drawsB()); });
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(relay.takeConnection());
        relay.link->abort();
    }
    ASSERT_TRUE(WaitUntil([&] { return a.socket.retryInMs() >= 0 && b.socket.retryInMs() >= 0; }));
    const std::int64_t waitA = a.socket.retryInMs(), waitB = b.socket.retryInMs();
    for (std::int64_t w : {waitA, waitB}) {
        EXPECT_GE(w, RelaySocket::RetryFirstMs);
        EXPECT_LT(w, RelaySocket::RetryFirstMs * 3 / 2);
    }
    ASSERT_NE(waitA, waitB);
    time.clock.advance(std::min(waitA, waitB));
    a.socket.tick();
    b.socket.tick();
    EXPECT_EQ(a.socket.loginState() == RelayLoginConnecting, waitA < waitB);
    EXPECT_EQ(b.socket.loginState() == RelayLoginConnecting, waitB < waitA);
}

}  // namespace
}  // namespace tavlo
