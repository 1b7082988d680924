// The relay link comes back by itself: after the relay restarts, after a broken message
// and after a refused login it logs in again with a growing wait (1 s, doubling, at most
// 30 s) and binds its slots again. Its login proves the credential without sending it.
#include "relay_fixture.h"

#include <QTcpServer>

namespace tavlo {
namespace {

using testing::AskEachOther;
using testing::Client;
using testing::RawMessage;
using testing::RelayLoopback;
using testing::WaitMs;
using testing::WaitUntil;

// Reads messages from a fake relay's end of a link.
struct RelayEnd {
    explicit RelayEnd(QTcpSocket* s) : socket(s) {}
    bool next(RelayMessage& m) {
        return WaitUntil([&] {
                const QByteArray bytes = socket->readAll();
                seen += bytes;
                reader.append(bytes);
                return reader.next(m);
            },
            WaitMs);
    }
    QTcpSocket* socket;
    RelayReader reader;
    QByteArray seen;
};

class RelayLink : public RelayLoopback {
protected:
    RelayLink() { EXPECT_TRUE(fake.listen(QHostAddress::LocalHost)); }
    QTcpSocket* nextConnection() {
        return fake.waitForNewConnection(WaitMs) ? fake.nextPendingConnection() : nullptr;
    }
    QTcpServer fake;
};

TEST_F(RelayLink, ABrokenRelayMessageEndsTheLinkAndItLogsInAgainASecondLater) {
    Client alice(fake.serverPort(), "alice");
    QTcpSocket* s = nextConnection();
    ASSERT_TRUE(s);
    RelayEnd end(s);
    RelayMessage m;
    ASSERT_TRUE(end.next(m));
    EXPECT_EQ(m.type, RelayType::Login);
    s->write(EncodeRelayMessage({RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}}));
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
    // A frame on a slot the client does not have, then garbage.
    s->write(EncodeRelayMessage({RelayType::PeerFrame, 7, 0, 0, {}, "x"}) + RawMessage(1, "\x66"));
    ASSERT_TRUE(WaitUntil([&] { return alice.states.back() == 0; }));
    EXPECT_TRUE(alice.frameSlots.empty());
    EXPECT_TRUE(WaitUntil([&] { return s->state() == QAbstractSocket::UnconnectedState; }));

    EXPECT_EQ(alice.socket.retryInMs(), RelaySocket::RetryFirstMs);
    time.clock.advance(RelaySocket::RetryFirstMs - 1);
    alice.socket.tick();
    EXPECT_FALSE(fake.waitForNewConnection(0));
    time.clock.advance(1);
    alice.socket.tick();
    QTcpSocket* again = nextConnection();
    ASSERT_TRUE(again);
    RelayEnd end2(again);
    ASSERT_TRUE(end2.next(m));
    EXPECT_EQ(m.type, RelayType::Login);
    EXPECT_EQ(m.name, "alice");
}

TEST_F(RelayLink, ARefusedLoginIsTriedAgain) {
    Client alice(fake.serverPort(), "alice");
    QTcpSocket* s = nextConnection();
    ASSERT_TRUE(s);
    RelayEnd end(s);
    RelayMessage m;
    ASSERT_TRUE(end.next(m));
    s->write(EncodeRelayMessage({RelayType::LoginState, 0, RelayLoginRefused, 0, {}, {}}));
    ASSERT_TRUE(WaitUntil([&] { return alice.states.back() == RelayLoginRefused; }));
    EXPECT_EQ(alice.socket.retryInMs(), RelaySocket::RetryFirstMs);
    time.clock.advance(RelaySocket::RetryFirstMs);
    alice.socket.tick();
    EXPECT_TRUE(nextConnection());
}

TEST_F(RelayLink, TheCredentialIsProvedAndNeverSent) {
    const QString credential = QStringLiteral("s3cret-凭证");
    Client alice(fake.serverPort(), "alice", credential);
    QTcpSocket* s = nextConnection();
    ASSERT_TRUE(s);
    RelayEnd end(s);
    RelayMessage m;
    ASSERT_TRUE(end.next(m));
    ASSERT_EQ(m.type, RelayType::Login);

    const QByteArray salt(RelaySaltBytes, 'S'), nonce(RelayNonceBytes, 'N');
    const QByteArray stored = RelayStoredKey(RelayClientKey(credential, salt, 100));
    s->write(EncodeRelayMessage({RelayType::Challenge, 0, 0, 100, {}, salt + nonce}));
    ASSERT_TRUE(end.next(m));
    ASSERT_EQ(m.type, RelayType::Proof);
    EXPECT_TRUE(RelayProofValid(stored, nonce, "alice", m.bytes));
    EXPECT_FALSE(end.seen.contains(credential.toUtf8()));
    EXPECT_FALSE(end.seen.contains("s3cret"));
    EXPECT_FALSE(alice.loggedIn());  // not before the relay says so

    // A second challenge on the same link is not the relay's to send.
    s->write(EncodeRelayMessage({RelayType::Challenge, 0, 0, 100, {}, salt + nonce}));
    EXPECT_TRUE(WaitUntil([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(alice.states.back(), 0);
}

class RelayRestart : public RelayLoopback {
protected:
    RelayRestart() { start({}, RestartablePort); }
    void restart() {
        const quint16 p = port();
        relay.reset();
        start({}, p);
    }
};

TEST_F(RelayRestart, TheLinkWaitsLongerEachTimeUpTo30sThenLogsInAndRebindsItsSlots) {
    Client alice(port(), "alice"), bob(port(), "bob");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    AskEachOther(alice, 2, bob, 1);
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob") && bob.linkedTo("alice"); }));

    const quint16 p = port();
    relay.reset();
    ASSERT_TRUE(WaitUntil([&] { return alice.states.back() == 0 && bob.states.back() == 0; }));
    EXPECT_EQ(alice.socket.SlotState(2), PeerStateAsked);  // kept, waiting for the next login
    EXPECT_EQ(alice.socket.UserID(2), "bob");
    // With the relay away every attempt fails and the wait grows.
    for (std::int64_t wait : {1000, 2000, 4000, 8000, 16000, 30000, 30000}) {
        ASSERT_TRUE(WaitUntil([&] { return alice.socket.retryInMs() == wait; })) << wait;
        time.clock.advance(wait);
        alice.socket.tick();
    }
    ASSERT_TRUE(WaitUntil([&] { return alice.socket.retryInMs() == 30000; }));

    start({}, p);
    time.clock.advance(30000);
    alice.socket.tick();
    bob.socket.tick();
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    // Nobody asked again: the links bound their slots by themselves.
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob") && bob.linkedTo("alice"); }));
    alice.sendToLinked(picture(1));
    EXPECT_TRUE(WaitUntil([&] { return bob.display.FramesShown() == 1; }));

    // A login that held starts the waits over.
    restart();
    ASSERT_TRUE(WaitUntil([&] { return alice.socket.retryInMs() == RelaySocket::RetryFirstMs; }));
}

}  // namespace
}  // namespace tavlo
