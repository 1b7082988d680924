// The relay protocol and the relay link on loopback: messages cut from a stream, broken
// messages ending only the link that carried them, the proof of the credential, two
// clients that ask for each other linked through the relay with a test-picture frame
// going across and painted, and the relay's stand-in peers.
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

// The stream is built once and fed to a fresh reader for every piece size, so each pass must give
// back the same messages in the same order whatever the cuts are. The comparison goes field by
// field, including the fields a type does not use.
TEST(RelayProtocol, MessagesSurviveAnyCutOfTheStream) {
    // The initialisers run in the order type, slot, state, value, name, bytes. The setting's -2
    // checks that a value keeps its sign, and the two-character name checks that multi-byte UTF-8
    // survives being cut between its bytes. The frame's 5000 bytes exceed the largest piece below,
    // so even the coarsest cut splits a message.
    const RelayMessage sent[] = {
        {RelayType::Login, 3, 0, 0, QStringLiteral("阿明"), {}},
        {RelayType::Slot, 2, 15, 0, QString(), {}},
        {RelayType::PeerSetting, 1, 0, -2, {}, {}},
        {RelayType::Frame, 3, 0, 0, {}, QByteArray(5000, 'x')},
        {RelayType::Challenge, 0, 0, 4096, {}, QByteArray(RelaySaltBytes + RelayNonceBytes, 's')},
        {RelayType::Proof, 0, 0, 0, {}, QByteArray(RelayKeyBytes, 'p')},
        {RelayType::KeepAlive, 0, 0, 0, {}, {}},
    };
    QByteArray stream;
    for (const auto& m : sent) stream += EncodeRelayMessage(m);
    // With pieces of 1, every boundary inside a message is a cut. With 4096, the first piece holds
    // the three short messages and the start of the frame, and the second holds everything else.
    for (int piece : {1, 3, 7, 4096}) {
        RelayReader reader;
        std::vector<RelayMessage> got;
        for (int at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            // One piece may complete several messages or none, so the reader is drained after each
            // append.
            RelayMessage m;
            while (reader.next(m)) got.push_back(m);
        }
        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // both lists and a surplus message would read past the end of sent.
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

// RawMessage takes the announced length apart from the payload, so a case can announce more than
// it carries: "longer than the bound" announces RelayMaxMessage + 1 and brings one byte. The
// reader has to reject that from the length alone, without waiting for the rest.
TEST(RelayProtocol, BrokenMessagesMakeTheReaderBad) {
    const QByteArray challenge = QByteArray("\x83", 1);
    // Payload literals that may hold zero bytes are given an explicit size; without it QByteArray
    // would end at the first NUL and the slot 0 case would lose its slot byte. Lengths add up from
    // the parts: a whole challenge is 1 type byte, 4 for the iterations and 48 of salt and nonce,
    // so 53.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty message", RawMessage(0, {})},
        {"longer than the bound", RawMessage(RelayMaxMessage + 1, "x")},
        {"unknown type", RawMessage(2, QByteArray("\x09\x01", 2))},
        {"slot 0", RawMessage(2, QByteArray("\x03\x00", 2))},
        {"slot above the bound", RawMessage(2, QByteArray("\x03\x09", 2))},
        {"login without a name", RawMessage(2, QByteArray("\x01\x03", 2))},
        {"name too long", RawMessage(2 + 65, QByteArray("\x02\x01", 2) + QByteArray(65, 'a'))},
        {"name not UTF-8", RawMessage(4, QByteArray("\x02\x01\xff\xfe", 4))},
        {"name with a NUL", RawMessage(4, QByteArray("\x02\x01" "a\0", 4))},
        {"close with extra bytes", RawMessage(3, QByteArray("\x03\x01\x01", 3))},
        {"setting cut short", RawMessage(4, QByteArray("\x05\x01\x00\x00", 4))},
        {"proof cut short", RawMessage(1 + 31, QByteArray("\x07", 1) + QByteArray(31, 'p'))},
        {"keep-alive with a payload", RawMessage(2, QByteArray("\x08\x00", 2))},
        {"challenge without a nonce",
         RawMessage(1 + 4 + 16, challenge + QByteArray("\0\0\x10\0", 4) + QByteArray(16, 's'))},
        {"challenge of 0 iterations", RawMessage(53, challenge + QByteArray(4, '\0') + QByteArray(48, 's'))},
        {"challenge of too many iterations",
         RawMessage(53, challenge + QByteArray("\x7f\xff\xff\xff", 4) + QByteArray(48, 's'))},
    };
    for (const Case& c : cases) {
        RelayReader reader;
        // A well-formed Close follows each broken message. The second next() therefore has
        // something it could return, and its failure shows that the reader does not pick up again
        // at the next message.
        reader.append(c.bytes + EncodeRelayMessage({RelayType::Close, 1, 0, 0, {}, {}}));
        RelayMessage m;
        EXPECT_FALSE(reader.next(m)) << c.what;
        // next() also returns false when it merely needs more bytes; only bad() tells a broken
        // stream from an incomplete one.
        EXPECT_TRUE(reader.bad()) << c.what;
        EXPECT_FALSE(reader.next(m)) << c.what;  // nothing after a broken message is trusted
    }
}

// The credential, salt and iteration count give the client key, and the stored key is derived from
// that. A proof is made with the client key but checked with the stored key, so the checking side
// needs neither the credential nor the client key. Each refusal below changes a single input and
// keeps the others.
TEST(RelayProtocol, AProofHoldsForItsCredentialNonceAndNameOnly) {
    const QByteArray salt(RelaySaltBytes, 's'), nonce(RelayNonceBytes, 'n');
    const QByteArray key = RelayClientKey(QStringLiteral("密码-pw"), salt, 64);
    const QByteArray stored = RelayStoredKey(key);
    const QByteArray proof = RelayProof(key, nonce, QStringLiteral("alice"));
    EXPECT_TRUE(RelayProofValid(stored, nonce, QStringLiteral("alice"), proof));
    EXPECT_FALSE(RelayProofValid(stored, QByteArray(RelayNonceBytes, 'm'), QStringLiteral("alice"), proof));
    EXPECT_FALSE(RelayProofValid(stored, nonce, QStringLiteral("bob"), proof));
    // Same salt, iterations, nonce and name as above, so only the credential can make this proof
    // fail.
    const QByteArray other = RelayClientKey(QStringLiteral("guess"), salt, 64);
    EXPECT_FALSE(RelayProofValid(stored, nonce, "alice", RelayProof(other, nonce, "alice")));
    // Neither the proof nor the stored key carries the credential or the client key.
    EXPECT_FALSE(proof.contains("pw"));
    EXPECT_NE(stored, key);
}

// Per-address limits count a host once: an IPv6 host picks its addresses from a whole /64.
TEST(RelayGuard, AnAddressKeyIsTheIPv4AddressOrTheIPv6Slash64) {
    // The fourth group is the last one inside the /64: addresses under 2001:db8:1:2 share a key
    // whatever follows, while 2001:db8:1:3 gets its own. A scope such as %lo does not enter the
    // key.
    const struct {
        const char* address;
        const char* key;
    } cases[] = {
        {"127.0.0.5", "127.0.0.5"},
        {"::ffff:192.0.2.7", "192.0.2.7"},  // IPv4 arriving on an IPv6 socket
        {"::1", "::/64"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"fe80::1%lo", "fe80::/64"},
    };
    for (const auto& c : cases) EXPECT_EQ(RelayAddressKey(QHostAddress(c.address)), c.key) << c.address;
}

// The two sides use different slots for each other, 2 at alice and 1 at bob. A slot number means
// something only to the client that chose it, so the frame alice sends must reach bob under his
// own slot 1.
TEST_F(RelayLoopback, TwoPlayersWhoAskForEachOtherAreLinkedAndAPictureIsPaintedAcross) {
    Client alice(port(), "alice"), bob(port(), "bob");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    // Alice asks alone first, so that the one-sided state can be seen before bob's request
    // completes the link.
    alice.socket.RequestVideo(2, "bob");
    ASSERT_TRUE(WaitUntil([&] { return !alice.notes.empty(); }));
    EXPECT_EQ(alice.notes.back(), std::make_pair(2, PeerStateAsked));  // bob has not asked yet
    bob.socket.RequestVideo(1, "alice");
    ASSERT_TRUE(WaitUntil([&] { return alice.linkedTo("bob") && bob.linkedTo("alice"); }));
    EXPECT_EQ(alice.notes.back(), std::make_pair(2, PeerStateFullRate));
    EXPECT_EQ(bob.notes.back(), std::make_pair(1, PeerStateFullRate));

    TestPictureCapture camera("alice");
    // The handler is set before tick() is called by hand, which sends the picture on to bob. The
    // camera is already stopped by then, and the checks below count on exactly one frame: a second
    // one would break both the count and the slot list.
    camera.onFrameCaptured = [&](const QByteArray& f) { alice.sendToLinked(f); };
    ASSERT_EQ(camera.StartCapture(), 0);
    camera.StopCapture();
    camera.tick();
    ASSERT_TRUE(WaitUntil([&] { return bob.display.FramesShown() == 1; }));
    EXPECT_EQ(bob.frameSlots, std::vector<int>{1});
    EXPECT_EQ(bob.display.Picture().size(), QSize(FrameWidth, FrameHeight));

    // Closing takes the link down on both sides; bob's own request stands. Asked again
    // within a second, bob hears of the link once that second is over.
    alice.socket.CloseSlot(2);
    ASSERT_TRUE(WaitUntil([&] { return bob.socket.SlotState(1) == PeerStateAsked; }));
    EXPECT_EQ(bob.socket.UserID(1), "alice");
    alice.socket.RequestVideo(2, "bob");
    // Alice's round trip comes first so that the relay has handled her request, then bob's so that
    // whatever the relay had sent him has arrived. Without both, the check that he is not linked
    // could pass just because it ran too early.
    ASSERT_TRUE(alice.roundTrip());
    ASSERT_TRUE(bob.roundTrip());
    EXPECT_FALSE(bob.linkedTo("alice"));
    // The test clock moves by exactly the hold-back time and sweep() is called directly, so the
    // delayed report goes out without a real second passing.
    time.clock.advance(RelayLimits{}.relinkReportMs);
    relay->sweep();
    EXPECT_TRUE(WaitUntil([&] { return bob.linkedTo("alice"); }));
}

// Alice and bob are logged in before the rogue connects, so their connections have to live through
// its removal and still be able to link and carry a frame.
TEST_F(RelayLoopback, ABrokenClientIsDroppedAndTheOthersGoOn) {
    Client alice(port(), "alice"), bob(port(), "bob");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn() && bob.loggedIn(); }));
    QTcpSocket rogue;
    rogue.connectToHost(QStringLiteral("127.0.0.1"), port());
    ASSERT_TRUE(rogue.waitForConnected(WaitMs));
    // A valid login and the broken message go out in one write, so the relay has to deal with a
    // bad length that follows a good message. 0xFFFFFFFF is the largest 32-bit length, announced
    // for four bytes of payload.
    rogue.write(EncodeRelayMessage({RelayType::Login, 3, 0, 0, "mallory", {}}) + RawMessage(0xFFFFFFFF, "junk"));
    ASSERT_TRUE(WaitUntil([&] { return rogue.state() == QAbstractSocket::UnconnectedState; }));

    AskEachOther(bob, 1, alice, 1);
    ASSERT_TRUE(WaitUntil([&] { return bob.linkedTo("alice") && alice.linkedTo("bob"); }));
    alice.sendToLinked(picture(1));
    EXPECT_TRUE(WaitUntil([&] { return bob.display.FramesShown() == 1; }));
}

TEST_F(RelayLoopback, StandInPeersAskBackAndSendTheirTestPicture) {
    relay->addStandIn("bob");
    Client alice(port(), "alice");
    ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
    alice.socket.RequestVideo(1, "bob");
    testing::RealPace pace(time.clock);
    ASSERT_TRUE(WaitUntil([&] {
        pace();
        return alice.display.FramesShown() >= 2;
    }));
    EXPECT_EQ(alice.frameSlots.front(), 1);
    EXPECT_EQ(alice.socket.SlotState(1), PeerStateFullRate);
}

}  // namespace
}  // namespace tavlo
