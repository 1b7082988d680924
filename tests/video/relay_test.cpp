// The relay protocol and the relay link on loopback: messages cut from a stream, broken
// messages ending only the link that carried them, two clients linked through the relay
// with a test-picture frame going across and painted, and the relay's stand-in peers.
#include <gtest/gtest.h>

#include "platform/video_real.h"
#include "platform/video_relay_protocol.h"
#include "relay_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace tavlo {
namespace {

constexpr int WaitMs = 10000;  // an upper bound for loopback traffic, not a timing margin

QByteArray raw(std::uint32_t length, const QByteArray& body) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((length >> shift) & 0xFF));
    return out + body;
}

TEST(RelayProtocol, MessagesSurviveAnyCutOfTheStream) {
    const RelayMessage sent[] = {
        {RelayType::Login, 3, 0, 0, QStringLiteral("阿明"), {}},
        {RelayType::Slot, 2, 15, 0, QString(), {}},
        {RelayType::PeerSetting, 1, 0, -2, {}, {}},
        {RelayType::Frame, 3, 0, 0, {}, QByteArray(5000, 'x')},
    };
    QByteArray stream;
    for (const auto& m : sent) stream += EncodeRelayMessage(m);
    for (int piece : {1, 3, 7, 4096}) {
        RelayReader reader;
        std::vector<RelayMessage> got;
        for (int at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            RelayMessage m;
            while (reader.next(m)) got.push_back(m);
        }
        ASSERT_EQ(got.size(), std::size(sent)) << piece;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, sent[i].type);
            EXPECT_EQ(got[i].slot, sent[i].slot);
            EXPECT_EQ(got[i].state, sent[i].state);
            EXPECT_EQ(got[i].value, sent[i].value);
            EXPECT_EQ(got[i].name, sent[i].name);
            EXPECT_EQ(got[i].bytes, sent[i].bytes);
        }
        EXPECT_FALSE(reader.bad());
    }
}

TEST(RelayProtocol, BrokenMessagesMakeTheReaderBad) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty message", raw(0, {})},
        {"longer than the bound", raw(RelayMaxMessage + 1, "x")},
        {"unknown type", raw(2, QByteArray("\x07\x01", 2))},
        {"slot 0", raw(2, QByteArray("\x03\x00", 2))},
        {"slot above the bound", raw(2, QByteArray("\x03\x09", 2))},
        {"login without a name", raw(2, QByteArray("\x01\x03", 2))},
        {"name too long", raw(2 + 65, QByteArray("\x02\x01", 2) + QByteArray(65, 'a'))},
        {"name not UTF-8", raw(4, QByteArray("\x02\x01\xff\xfe", 4))},
        {"name with a NUL", raw(4, QByteArray("\x02\x01" "a\0", 4))},
        {"close with extra bytes", raw(3, QByteArray("\x03\x01\x01", 3))},
        {"setting cut short", raw(4, QByteArray("\x05\x01\x00\x00", 4))},
    };
    for (const Case& c : cases) {
        RelayReader reader;
        reader.append(c.bytes + EncodeRelayMessage({RelayType::Close, 1, 0, 0, {}, {}}));
        RelayMessage m;
        EXPECT_FALSE(reader.next(m)) << c.what;
        EXPECT_TRUE(reader.bad()) << c.what;
        EXPECT_FALSE(reader.next(m)) << c.what;  // nothing after a broken message is trusted
    }
}

struct Client {
    explicit Client(quint16 port, const QString& name) {
        socket.onLoginState = [this](int s) { states.push_back(s); };
        socket.onPeerNotify = [this](int slot, int s) { notes.push_back({slot, s}); };
        socket.onFrameArrival = [this](int slot, const QByteArray& f) {
            frameSlots.push_back(slot);
            display.ShowFrame(f);
        };
        socket.RelayLogin(QStringLiteral("127.0.0.1"), port, 3, name);
    }
    bool loggedIn() const { return socket.loginState() == RelayLoggedIn; }
    RelaySocket socket;
    DisplayControl display;
    std::vector<int> states;
    std::vector<std::pair<int, int>> notes;
    std::vector<int> frameSlots;
};

class RelayLoopback : public ::testing::Test {
protected:
    RelayLoopback() { EXPECT_TRUE(relay.listen(0)); }
    RelayServer relay;
};

TEST_F(RelayLoopback, OneRequestLinksBothWaysAndATestPictureIsPaintedAcross) {
    Client alice(relay.port(), "alice"), bob(relay.port(), "bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loggedIn() && bob.loggedIn(); }, WaitMs));
    alice.socket.RequestVideo(2, "bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.socket.SlotState(2) >= PeerStateLinked && bob.socket.SlotCount() > 0 &&
                                             bob.socket.SlotState(1) >= PeerStateLinked; },
                                WaitMs));
    EXPECT_EQ(alice.socket.UserID(2), "bob");
    EXPECT_EQ(bob.socket.UserID(1), "alice");  // the relay gave bob his first free slot
    EXPECT_EQ(bob.notes.back(), std::make_pair(1, PeerStateFullRate));

    TestPictureCapture camera("alice");
    camera.onFrameCaptured = [&](const QByteArray& f) { alice.socket.SendFrame(2, f); };
    ASSERT_EQ(camera.StartCapture(), 0);
    camera.StopCapture();
    camera.tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.display.FramesShown() == 1; }, WaitMs));
    EXPECT_EQ(bob.frameSlots, std::vector<int>{1});
    EXPECT_EQ(bob.display.Picture().size(), QSize(FrameWidth, FrameHeight));

    // Closing drops the pair on both sides.
    alice.socket.CloseSlot(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.socket.UserID(1).isEmpty(); }, WaitMs));
    EXPECT_EQ(bob.socket.SlotState(1), 0);
}

TEST_F(RelayLoopback, ABrokenClientIsDroppedAndTheOthersGoOn) {
    Client alice(relay.port(), "alice"), bob(relay.port(), "bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loggedIn() && bob.loggedIn(); }, WaitMs));
    QTcpSocket rogue;
    rogue.connectToHost(QStringLiteral("127.0.0.1"), relay.port());
    ASSERT_TRUE(rogue.waitForConnected(WaitMs));
    rogue.write(EncodeRelayMessage({RelayType::Login, 3, 0, 0, "mallory", {}}) + raw(0xFFFFFFFF, "junk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rogue.state() == QAbstractSocket::UnconnectedState; }, WaitMs));

    bob.socket.RequestVideo(1, "alice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.socket.SlotState(1) >= PeerStateLinked; }, WaitMs));
    EXPECT_EQ(alice.socket.UserID(1), "bob");
    alice.socket.SendFrame(1, EncodeFrame(PaintTestPicture(1, "a")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bob.display.FramesShown() == 1; }, WaitMs));
}

TEST_F(RelayLoopback, AnAccountOnlineIsNotTakenOver) {
    Client alice(relay.port(), "alice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loggedIn(); }, WaitMs));
    Client impostor(relay.port(), "alice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !impostor.states.empty() && impostor.states.back() != 1; }, WaitMs));
    EXPECT_FALSE(impostor.loggedIn());
    Client bob(relay.port(), "bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob.loggedIn(); }, WaitMs));
    bob.socket.RequestVideo(1, "alice");
    EXPECT_TRUE(QTest::qWaitFor([&] { return alice.socket.SlotState(1) >= PeerStateLinked; }, WaitMs));
    EXPECT_TRUE(alice.loggedIn());
}

TEST(RelayLink, ABrokenRelayMessageEndsOnlyTheLink) {
    QTcpServer fakeRelay;
    ASSERT_TRUE(fakeRelay.listen(QHostAddress::LocalHost));
    Client alice(fakeRelay.serverPort(), "alice");
    ASSERT_TRUE(fakeRelay.waitForNewConnection(WaitMs));
    QTcpSocket* s = fakeRelay.nextPendingConnection();
    s->write(EncodeRelayMessage({RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loggedIn(); }, WaitMs));
    // A frame on a slot the client does not have, then garbage.
    s->write(EncodeRelayMessage({RelayType::PeerFrame, 7, 0, 0, {}, "x"}) + raw(1, "\x66"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.states.back() == 0; }, WaitMs));
    EXPECT_TRUE(alice.frameSlots.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->state() == QAbstractSocket::UnconnectedState; }, WaitMs));
}

TEST_F(RelayLoopback, StandInPeersSendTheirTestPicture) {
    relay.addStandIn("bob");
    Client alice(relay.port(), "alice");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loggedIn(); }, WaitMs));
    alice.socket.RequestVideo(1, "bob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.display.FramesShown() >= 2; }, WaitMs));
    EXPECT_EQ(alice.frameSlots.front(), 1);
    EXPECT_EQ(alice.socket.SlotState(1), PeerStateFullRate);
}

}  // namespace
}  // namespace tavlo
