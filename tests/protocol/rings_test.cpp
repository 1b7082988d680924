/*
 * Drives the two byte rings between the connection and the packet code. Outgoing packets pass
 * whole from SendRingPush to SendRingTake; incoming bytes enter RecvRingStore in uneven pieces,
 * and RecvRingTake cuts them into 272-byte packets in g_recvPacket. EmptyRings and
 * RecvRingNewConnection are called in mid-packet to see that framing holds. The rings and their
 * positions are globals and no test clears them first, so each one counts on starting empty; the
 * full ring test, for one, leaves 34815 bytes behind.
 */
#include "protocol/rings.h"

#include "protocol/client_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

// The second mark sits in the last byte, so a packet cut short or joined to another compares
// unequal. Marks up to 254 keep both bytes from wrapping.
GamePacket Marked(int mark) {
    GamePacket p = MakePacket(CmdChat, 1);
    p[100] = static_cast<std::uint8_t>(mark);
    p[271] = static_cast<std::uint8_t>(mark + 1);
    return p;
}

TEST(SendRing, KeepsOrderAcrossTheEndAndRefusesWhenFull) {
    GamePacket out{};
    // Move the positions near the end first, so that the packets below wrap.
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(SendRingPush(Marked(0)));
        ASSERT_TRUE(SendRingTake(out));
    }
    // From position 0 the 120 rounds above leave 8 of the 128 packet places before the end, so 119
    // of these 127 packets land at the start.
    for (int i = 0; i < 127; ++i) ASSERT_TRUE(SendRingPush(Marked(i))) << i;
    const auto write = g_sendWrite;
    EXPECT_FALSE(SendRingPush(Marked(200)));  // a 128th packet would read as an empty ring
    // A refused push must leave the position alone, or the 127 packets already queued would be
    // read wrongly.
    EXPECT_EQ(g_sendWrite, write);
    EXPECT_EQ(SendWaiting(), 127 * PktSize);
    for (int i = 0; i < 127; ++i) {
        ASSERT_TRUE(SendRingTake(out));
        EXPECT_EQ(out, Marked(i)) << i;
    }
    EXPECT_FALSE(SendRingTake(out));
}

TEST(SendRing, PushMarksPending) {
    // A nonzero start shows that the push itself sets the count back to 0.
    g_sendTicks = 5;
    ASSERT_TRUE(SendRingPush(Marked(1)));
    EXPECT_TRUE(g_sendPending);
    EXPECT_EQ(g_sendTicks, 0);
}

// Stores bytes from up to but not including to. A failed ASSERT here leaves only this helper, and
// the calling test goes on.
void Arrive(const GamePacket& p, int from = 0, int to = PktSize) {
    ASSERT_TRUE(RecvRingStore(p.data() + from, static_cast<std::size_t>(to - from)));
}

TEST(RecvRing, CutsWholePacketsOnly) {
    const GamePacket a = Marked(7);
    Arrive(a, 0, 100);
    EXPECT_TRUE(g_recvSeen);
    EXPECT_FALSE(RecvRingTake());
    Arrive(a, 100, 271);
    EXPECT_FALSE(RecvRingTake());  // 271 bytes: not yet
    Arrive(a, 271, 272);
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, a);
    EXPECT_EQ(RecvWaiting(), 0);
}

TEST(RecvRing, WrapsWithoutSplittingAPacket) {
    // 200 packets are more than the 128 places, so the positions pass the end of the ring during
    // the loop.
    for (int i = 0; i < 200; ++i) {
        Arrive(Marked(i));
        ASSERT_TRUE(RecvRingTake());
        ASSERT_EQ(g_recvPacket, Marked(i)) << i;
        ASSERT_EQ(g_recvRead % PktSize, 0);
    }
}

TEST(RecvRing, FullRingRefusesTheByteAfter34815) {
    std::vector<std::uint8_t> bytes(PktRingSize - 1, 0x5A);
    EXPECT_TRUE(RecvRingStore(bytes.data(), bytes.size()));
    EXPECT_EQ(RecvWaiting(), PktRingSize - 1);
    const std::uint8_t one = 1;
    EXPECT_FALSE(RecvRingStore(&one, 1));
}

TEST(RecvRing, EmptyingMidPacketDropsTheRestOfThatPacket) {
    const GamePacket cut = Marked(1), next = Marked(2);
    Arrive(Marked(0));
    Arrive(cut, 0, 28);
    EmptyRings();
    EXPECT_EQ(RecvWaiting(), 0);
    // The rest of the cut packet and the next one arrive in one piece.
    std::vector<std::uint8_t> stream(cut.begin() + 28, cut.end());
    // 244 bytes of the cut packet and 272 of the next: the store must drop exactly the first 244,
    // leaving one packet waiting.
    stream.insert(stream.end(), next.begin(), next.end());
    ASSERT_TRUE(RecvRingStore(stream.data(), stream.size()));
    ASSERT_EQ(RecvWaiting(), PktSize);
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, next);
}

TEST(RecvRing, EmptyingOnAPacketBoundaryDropsNothingLater) {
    Arrive(Marked(0));
    EmptyRings();
    Arrive(Marked(3));
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, Marked(3));
}

TEST(RecvRing, NewConnectionDropsThePartialPacketAndKeepsWholeOnes) {
    Arrive(Marked(0));
    Arrive(Marked(1), 0, 100);
    RecvRingNewConnection();
    // Of 372 bytes the 100 of the unfinished packet go, so the new connection's first byte starts
    // a packet.
    EXPECT_EQ(RecvWaiting(), PktSize);
    Arrive(Marked(2));
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, Marked(0));
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, Marked(2));
}

TEST(RecvRing, NewConnectionForgetsBytesStillToDrop) {
    Arrive(Marked(0), 0, 50);
    EmptyRings();
    // 222 bytes are still owed to the drop at this point. If they stayed owed, the new packet
    // would lose its first 222 bytes and nothing could be taken.
    RecvRingNewConnection();  // the old connection's rest will never come
    Arrive(Marked(4));
    ASSERT_TRUE(RecvRingTake());
    EXPECT_EQ(g_recvPacket, Marked(4));
}

}  // namespace
}  // namespace tavlo

namespace tavlo {
namespace {

// Packets numbered n carry n in bytes 0-1 and n's complement in bytes 270-271, so a
// packet cut together from two others shows at once.
GamePacket Numbered(std::uint16_t n) {
    GamePacket p{};
    p[0] = static_cast<std::uint8_t>(n);
    p[1] = static_cast<std::uint8_t>(n >> 8);
    // For n = 300, bytes 0-1 are 2C 01 and bytes 270-271 are D3 FE.
    p[270] = static_cast<std::uint8_t>(~n);
    p[271] = static_cast<std::uint8_t>(~n >> 8);
    return p;
}

std::uint16_t NumberOf(const GamePacket& p) {
    const std::uint16_t n = static_cast<std::uint16_t>(p[0] | p[1] << 8);
    const std::uint16_t c = static_cast<std::uint16_t>(p[270] | p[271] << 8);
    EXPECT_EQ(static_cast<std::uint16_t>(~c), n) << "a packet made of two";
    return n;
}

// A byte stream in random pieces with the ring emptied mid-packet now and then: every
// packet taken is whole, and numbers only go up.
TEST(RecvRing, FramingSurvivesRandomPiecesAndResets) {
    std::uint32_t seed = 12345;
    auto rnd = [&](std::uint32_t n) {
        // The fixed seed repeats the same pieces and resets on each run. The low bits of such a
        // generator repeat quickly, so they are shifted out.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::vector<std::uint8_t> stream;
    for (std::uint16_t n = 0; n < 3000; ++n) {
        const GamePacket p = Numbered(n);
        stream.insert(stream.end(), p.begin(), p.end());
    }
    int last = -1, taken = 0;
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t piece = std::min<std::size_t>(1 + rnd(700), stream.size() - at);
        ASSERT_TRUE(RecvRingStore(stream.data() + at, piece));
        at += piece;
        // Stopping by chance leaves whole packets behind, so resets also meet a ring holding
        // several.
        while (rnd(3) && RecvRingTake()) {
            const int n = NumberOf(g_recvPacket);
            // Greater, not last + 1: a reset throws away whole packets too, which leaves gaps in
            // the numbers.
            ASSERT_GT(n, last);
            last = n;
            ++taken;
        }
        if (rnd(10) == 0) EmptyRings();
        ASSERT_EQ(g_recvRead % PktSize, 0);
    }
    while (RecvRingTake()) {
        ASSERT_GT(NumberOf(g_recvPacket), last);
        last = NumberOf(g_recvPacket);
        ++taken;
    }
    // Guards against a run that passes because the resets dropped nearly everything.
    EXPECT_GT(taken, 100);
    // Depends on the seed: with another one, a reset after the final piece could drop packet 2999.
    EXPECT_EQ(last, 2999);
}

}  // namespace
}  // namespace tavlo
