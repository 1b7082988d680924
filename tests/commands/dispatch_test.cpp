/*
 * Feeds built packets to DispatchCommand and checks what they change in the global state. The
 * server tag at bytes 260 and 261 is followed apart from the rest, because even an unknown or
 * dropped packet stores it. CaptureState is therefore called without the tag wherever a packet
 * must leave the state as it was.
 */
#include "commands/dispatch.h"

#include "packet_builder.h"
#include "protocol/fit_cases.h"
#include "state_snapshot.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::CaptureState;
using test::MakePacket;
using test::SeedState;

TEST(Dispatch, ServerTagIsKeptForEveryCodeButTheReconnectReply) {
    for (std::uint8_t code : {0, 1, 5, 7, 19, 24, 28, 255}) {
        // Cleared for each code, so that the tag of the previous packet cannot satisfy the checks.
        g_serverTag = {0, 0};
        DispatchCommand(MakePacket(code, {{260, 0x12}, {261, 0x34}}));
        EXPECT_EQ(g_serverTag[0], 0x12) << int(code);
        EXPECT_EQ(g_serverTag[1], 0x34) << int(code);
    }
    // Differs from the 0x12 and 0x34 in the packet, so 7 and 9 afterwards show that nothing was
    // copied.
    g_serverTag = {7, 9};
    DispatchCommand(MakePacket(CmdReconnectReply, {{15, 1}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(g_serverTag[0], 7);
    EXPECT_EQ(g_serverTag[1], 9);
}

TEST(Dispatch, UnknownCodesChangeNothingButTheTag) {
    testing::FakePlatform fake;
    fake.link.windows.insert(g_hallTitle);
    fake.socket.state = GameSocket::StateConnected;
    SeedState();
    const auto before = CaptureState(/*withTag=*/false);
    for (std::uint8_t code : {0, 4, 5, 7, 8, 17, 24, 28, 30, 128, 255}) {
        GamePacket p = MakePacket(code, {{260, 1}, {261, 2}});
        // Starts after the command code in byte 3 and stops before the tag.
        for (int i = 4; i < 260; ++i) p[i] = static_cast<std::uint8_t>(i * 7 + code);
        DispatchCommand(p);
        EXPECT_EQ(CaptureState(false), before) << int(code);
        EXPECT_EQ(g_serverTag[0], 1);
    }
    EXPECT_TRUE(fake.link.posted.empty());
    EXPECT_TRUE(fake.socket.sent.empty());
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

TEST(Dispatch, APacketThatDoesNotFitIsDroppedWhole) {
    SeedState();
    const auto before = CaptureState(/*withTag=*/false);
    // A deal of more cards than the hand has slots.
    DispatchCommand(MakePacket(CmdFaPai, {{8, HandSlots + 1}, {260, 1}, {261, 2}}));
    DispatchCommand(MakePacket(CmdFaPai, {{8, 255}, {260, 1}, {261, 2}}));
    EXPECT_EQ(CaptureState(false), before);

    // The largest deal that fits is taken.
    GamePacket deal = MakePacket(CmdFaPai, {{8, HandSlots}, {260, 3}, {261, 4}});
    for (int i = 0; i < HandSlots; ++i) {
        // A card takes four bytes from offset 16; its second byte runs from 2 to 14 and starts
        // again at 2 when i is 13.
        deal[16 + 4 * i] = HsClub;
        deal[17 + 4 * i] = 2 + i % 13;
    }
    DispatchCommand(deal);
    EXPECT_EQ(g_serverTag[0], 3);
}

// A packet that does not fit still leaves its server tag for the next reconnection.
TEST(PacketCheck, DispatchKeepsTheTagOfEveryMisfit) {
    for (const test::Case& c : test::Cases()) {
        if (c.fits) continue;
        g_serverTag = {7, 9};
        GamePacket p = c.packet;
        p[ServerTagOffset] = 1;
        p[ServerTagOffset + 1] = 2;
        DispatchCommand(p);
        EXPECT_EQ(g_serverTag[0], 1) << c.what;
        EXPECT_EQ(g_serverTag[1], 2) << c.what;
    }
}

}  // namespace
}  // namespace tavlo
