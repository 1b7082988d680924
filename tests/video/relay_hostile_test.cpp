// The relay against hostile clients on loopback: each case says what reaches whom and
// that what the relay holds stays bounded.
#include "relay_fixture.h"
#include "video/frame_flow.h"

#include <QRegularExpression>
#include <QTimer>

namespace tavlo {
namespace {

using testing::AskEachOther;
using testing::Client;
using testing::RawPeer;
using testing::RelayLoopback;
using testing::WaitMs;
using testing::WaitUntil;

// The table's own peer slot rule, run on one client's link.
void AskAsTheTableDoes(Client& c, const QString& name, int fallback) {
    setVideoControls(nullptr, &c.socket);
    RequestPeerVideo(name, fallback);
    setVideoControls(nullptr, nullptr);
}

class RelayHostile : public RelayLoopback {
protected:
    // A bound on what the relay may hold at once for n connections: each one's queue and
    // what it has read of one message.
    qint64 heldBound(int n) const { return n * (RelayLimits{}.maxQueuedBytes + 3 * (RelayMaxMessage + 4)); }
};

TEST_F(RelayHostile, AStrangerWhoAsksForAPlayerGetsNothingAndSendsNothing) {
    Client alice(port(), "alice"), bob(port(), "bob");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    AskEachOther(alice, 1, bob, 1);
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob") && bob.linkedTo("alice"); }));

    RawPeer mallory(port());
    ASSERT_TRUE(mallory.login("mallory"));
    mallory.send({RelayType::Request, 1, 0, 0, "alice", {}});
    ASSERT_TRUE(mallory.waitFor([](const RelayMessage& m) { return m.type == RelayType::Slot && m.name == "alice"; }));
    EXPECT_EQ(mallory.got.back().state, PeerStateAsked);
    // What a stranger sends on the slot goes nowhere, however it is labelled.
    for (RelayType t : {RelayType::Format, RelayType::Setting, RelayType::Frame})
        mallory.send({t, 1, 0, 7, {}, picture(99)});

    for (int n = 1; n <= 3; ++n) {  // each arrives before the next is taken, as from a camera
        alice.sendToLinked(picture(n));
        ASSERT_TRUE(WaitUntil([&] { return bob.display.FramesShown() == n; }));
        time.clock.advance(125);  // a camera's pace
    }
    ASSERT_TRUE(mallory.roundTrip());
    ASSERT_TRUE(alice.roundTrip());
    EXPECT_EQ(mallory.count(RelayType::PeerFrame), 0);
    EXPECT_TRUE(alice.frameSlots.empty());
    for (int k = 1; k <= 3; ++k) EXPECT_NE(alice.socket.UserID(k), "mallory") << k;  // no slot of hers taken
}

TEST_F(RelayHostile, ThreeStrangersCannotTakeAPlayersSlotsBeforeTheTableFills) {
    Client alice(port(), "alice");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
    std::vector<std::unique_ptr<RawPeer>> strangers;
    for (int i = 0; i < 3; ++i) {
        strangers.push_back(std::make_unique<RawPeer>(port()));
        ASSERT_TRUE(strangers.back()->login(QStringLiteral("squat%1").arg(i)));
        strangers.back()->send({RelayType::Request, 1, 0, 0, "alice", {}});
        ASSERT_TRUE(strangers.back()->roundTrip());
    }
    ASSERT_TRUE(alice.roundTrip());

    // The table fills; everyone asks for everyone else by the table's slot rule.
    Client bob(port(), "bob"), carol(port(), "carol"), dave(port(), "dave");
    std::vector<Client*> table = {&alice, &bob, &carol, &dave};
    ASSERT_TRUE(WaitUntil([&] { return bob.loggedIn() && carol.loggedIn() && dave.loggedIn(); }));
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t pos = 1; pos < table.size(); ++pos)
            AskAsTheTableDoes(*table[i], table[(i + pos) % table.size()]->name, static_cast<int>(pos));
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob") && alice.linkedTo("carol") && alice.linkedTo("dave"); }));
    alice.sendToLinked(picture(1));
    ASSERT_TRUE(WaitUntil([&] {
        return bob.display.FramesShown() == 1 && carol.display.FramesShown() == 1 && dave.display.FramesShown() == 1;
    }));
    for (auto& s : strangers) {
        ASSERT_TRUE(s->roundTrip());
        EXPECT_EQ(s->count(RelayType::PeerFrame), 0);
    }
}

TEST_F(RelayHostile, ImpersonationWithAnAccountsFileIsRefused) {
    RelayAccounts accounts;
    QString error;
    ASSERT_TRUE(accounts.parse(RelayAccounts::Line("alice", "alice-cred", 64) + '\n' +
                                   RelayAccounts::Line("bob", "bob-cred", 64) + '\n',
                               error))
        << error.toStdString();
    relay->setAccounts(std::move(accounts));

    // Alice is away; someone logs in under her name.
    Client guess(port(), "alice", "alice?");
    ASSERT_TRUE(WaitUntil([&] { return !guess.states.empty() && guess.states.back() == RelayLoginRefused; }));
    // A proof made for another challenge does not answer this one.
    RawPeer replay(port());
    replay.send({RelayType::Login, 3, 0, 0, "alice", {}});
    ASSERT_TRUE(replay.waitFor([](const RelayMessage& m) { return m.type == RelayType::Challenge; }));
    const QByteArray salt = replay.got.back().bytes.left(RelaySaltBytes);
    const QByteArray key = RelayClientKey("alice-cred", salt, 64);
    replay.send({RelayType::Proof, 0, 0, 0, {}, RelayProof(key, QByteArray(RelayNonceBytes, 'o'), "alice")});
    ASSERT_TRUE(replay.waitFor([](const RelayMessage& m) { return m.type == RelayType::LoginState; }));
    EXPECT_EQ(replay.got.back().state, RelayLoginRefused);
    // Skipping the proof, or naming no account of the file: that gets a challenge like any
    // other, and no proof answers it.
    RawPeer skip(port()), unknown(port());
    skip.send({RelayType::Login, 3, 0, 0, "alice", {}});
    skip.send({RelayType::Request, 1, 0, 0, "bob", {}});
    EXPECT_FALSE(unknown.proveLogin("mallory", "alice-cred"));
    ASSERT_EQ(unknown.count(RelayType::Challenge), 1);
    EXPECT_EQ(unknown.got.back().state, RelayLoginRefused);
    EXPECT_TRUE(WaitUntil([&] { return skip.closed() && replay.closed() && unknown.closed(); }));
    EXPECT_EQ(skip.count(RelayType::LoginState), 0);

    // The real players log in and see each other; none of the others got in.
    Client alice(port(), "alice", "alice-cred"), bob(port(), "bob", "bob-cred");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    AskEachOther(alice, 1, bob, 1);
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob"); }));
    alice.sendToLinked(picture(1));
    EXPECT_TRUE(WaitUntil([&] { return bob.display.FramesShown() == 1; }));
    EXPECT_FALSE(guess.loggedIn());
    EXPECT_EQ(relay->connections(), 2);
}

TEST_F(RelayHostile, IdleConnectionsAreCappedPerAddressAndInTotalAndDroppedAtTheLoginDeadline) {
    struct Case {
        const char* what;
        int addresses;  // 127.0.0.2 and on
        int perAddress;
        int maxConnections;
        int kept;
    } cases[] = {
        {"64 from one address", 1, 64, 256, RelayLimits{}.maxPerAddress},
        {"8 each from 8 addresses", 8, 8, 32, 32},
    };
    for (const Case& c : cases) {
        RelayLimits limits;
        limits.maxConnections = c.maxConnections;
        start(limits);
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int a = 0; a < c.addresses; ++a)
            for (int i = 0; i < c.perAddress; ++i)
                idle.push_back(std::make_unique<RawPeer>(port(), QHostAddress(0x7F000002u + static_cast<quint32>(a))));
        const auto closedCount = [&] {
            return std::count_if(idle.begin(), idle.end(), [](auto& p) { return p->closed(); });
        };
        ASSERT_TRUE(WaitUntil([&] {
            return relay->connections() == c.kept && closedCount() == std::ssize(idle) - c.kept;
        }))
            << c.what << ": " << relay->connections();

        time.clock.advance(limits.loginDeadlineMs);
        relay->sweep();
        EXPECT_EQ(relay->connections(), c.kept) << c.what;  // not before the deadline
        time.clock.advance(1);
        relay->sweep();
        EXPECT_EQ(relay->connections(), 0) << c.what;
        EXPECT_TRUE(WaitUntil([&] { return closedCount() == std::ssize(idle); })) << c.what;
        Client alice(port(), "alice");
        EXPECT_TRUE(WaitUntil([&] { return alice.loggedIn(); })) << c.what;
    }
}

TEST_F(RelayHostile, ALoggedInConnectionThatFallsSilentIsDroppedAtTheIdleDeadline) {
    RawPeer quiet(port()), talking(port());
    ASSERT_TRUE(quiet.login("quiet"));
    ASSERT_TRUE(talking.login("talking"));
    const std::int64_t idle = RelayLimits{}.idleDeadlineMs;
    time.clock.advance(idle / 2);
    talking.send({RelayType::KeepAlive, 0, 0, 0, {}, {}});
    ASSERT_TRUE(talking.roundTrip());
    time.clock.advance(idle / 2 + 1);
    relay->sweep();
    EXPECT_TRUE(WaitUntil([&] { return quiet.closed(); }));
    EXPECT_FALSE(talking.closed());
    EXPECT_EQ(relay->connections(), 1);
}

TEST_F(RelayHostile, AFloodToAReceiverThatDoesNotReadStaysWithinItsCap) {
    const QByteArray big(RelayMaxMessage - 64, 'f');
    struct Case {
        const char* what;
        RelayMessage message;
        int count;
    } cases[] = {
        {"formats", {RelayType::Format, 1, 0, 0, {}, big}, 800},
        {"frames", {RelayType::Frame, 1, 0, 0, {}, big}, 800},
        {"settings", {RelayType::Setting, 1, 0, 5, {}, {}}, 1000000},
    };
    for (const Case& c : cases) {
        start();
        RawPeer victim(port()), flooder(port());
        ASSERT_TRUE(victim.login("victim"));
        ASSERT_TRUE(flooder.login("flooder"));
        victim.send({RelayType::Request, 1, 0, 0, "flooder", {}});
        flooder.send({RelayType::Request, 1, 0, 0, "victim", {}});
        ASSERT_TRUE(flooder.waitFor(
            [](const RelayMessage& m) { return m.type == RelayType::Slot && m.state >= PeerStateLinked; }));
        victim.stopReading();
        const QByteArray one = EncodeRelayMessage(c.message);
        QByteArray batch;
        for (int i = 0; i < c.count; ++i) {
            batch += one;
            if (batch.size() > (4 << 20) || i == c.count - 1) {
                flooder.socket.write(batch);
                batch.clear();
            }
        }
        // The relay has handled the whole flood (tens of megabytes: a generous bound).
        ASSERT_TRUE(flooder.roundTrip(3, 6 * WaitMs)) << c.what;
        EXPECT_LE(relay->heldBytes(), heldBound(2)) << c.what;
        EXPECT_EQ(relay->connections(), 2) << c.what;  // skipped, not dropped: the victim did nothing wrong
    }
}

// Its answers wait as one report per slot, however many requests come; once it has taken
// nothing for the idle deadline it is dropped.
TEST_F(RelayHostile, AClientThatFloodsRequestsAndReadsNothingStaysBoundedAndIsDropped) {
    RawPeer flooder(port());
    ASSERT_TRUE(flooder.login("flooder"));
    flooder.stopReading();
    QByteArray batch;
    for (int i = 0; i < 200000; ++i)
        batch += EncodeRelayMessage({RelayType::Request, 1 + i % 3, 0, 0, QStringLiteral("n%1").arg(i % 50), {}});
    flooder.socket.write(batch);
    qint64 most = 0;
    ASSERT_TRUE(WaitUntil([&] {
        most = std::max(most, relay->heldBytes());
        return flooder.socket.bytesToWrite() == 0;
    }, 6 * WaitMs));
    EXPECT_EQ(relay->connections(), 1);
    time.clock.advance(RelayLimits{}.idleDeadlineMs + 1);
    EXPECT_TRUE(WaitUntil([&] {
        most = std::max(most, relay->heldBytes());
        relay->sweep();
        return flooder.closed();
    }));
    EXPECT_EQ(relay->connections(), 0);
    EXPECT_LE(most, heldBound(1));
}

// A receiver whose link takes nothing more while frames for it are due: the relay waits
// for the link to call for more, with no timer running at once again and again.
TEST_F(RelayHostile, AFullLinkWithFramesDueLeavesNoTimerSpinning) {
    RawPeer slow(port()), sender(port());
    ASSERT_TRUE(slow.login("slow") && sender.login("sender"));
    slow.send({RelayType::Request, 1, 0, 0, "sender", {}});
    sender.send({RelayType::Request, 1, 0, 0, "slow", {}});
    ASSERT_TRUE(sender.waitFor([](const RelayMessage& m) { return m.type == RelayType::Slot && m.state >= PeerStateLinked; }));
    slow.stopReading();
    slow.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 << 10);
    const int frame = 60000;
    for (int n = 1; relay->heldBytes() <= frame; ++n) {
        ASSERT_LT(n, 2000);
        sender.send({RelayType::Frame, 1, 0, 0, {}, QByteArray(frame, 'f')});
        ASSERT_TRUE(sender.roundTrip());
        time.clock.advance(40);
        relay->sweep();
    }
    time.clock.advance(1000);
    relay->sweep();
    ASSERT_TRUE(sender.roundTrip());
    for (const QTimer* t : relay->findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive() && t->interval() == 0) << "a timer due at once";
}

TEST_F(RelayHostile, ARequestFloodUsesUpOnlyItsOwnLogBudgetAndIsCountedOnceAMinute) {
    RawPeer flooder(port());
    ASSERT_TRUE(flooder.login("flooder"));
    QByteArray batch;
    for (int i = 0; i < 10000; ++i)
        batch += EncodeRelayMessage({RelayType::Request, 1, 0, 0, QStringLiteral("n%1").arg(i), {}});
    flooder.socket.write(batch);
    ASSERT_TRUE(flooder.roundTrip());
    const RelayLog::Limits limits;
    EXPECT_EQ(logLines.size(), 1 + limits.burst);  // the login, then the requests' budget
    RawPeer bob(port());
    ASSERT_TRUE(bob.login("bob"));
    EXPECT_EQ(logLines.back(), "login bob");
    time.clock.advance(limits.countEveryMs - 1);
    relay->sweep();
    EXPECT_EQ(logLines.back(), "login bob");
    time.clock.advance(1);
    relay->sweep();
    // The flood's own sync request is one more than the batch.
    EXPECT_EQ(logLines.back(), QStringLiteral("left out in the last 60 s: %1 request").arg(10001 - limits.burst));
    time.clock.advance(limits.countEveryMs);
    relay->sweep();  // nothing left out since: no count
    EXPECT_EQ(logLines.filter(QRegularExpression("^left out")).size(), 1);
}

}  // namespace
}  // namespace tavlo
