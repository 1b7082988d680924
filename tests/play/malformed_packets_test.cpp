// Packets whose counts or cards do not fit are dropped whole: nothing of the table changes,
// not even the server tag.
#include "play_fixture.h"
#include "server_packets.h"

#include "commands/dispatch.h"
#include "commands/state_snapshot.h"

namespace tavlo {
namespace {

using namespace testing;

// One packet to be refused. An empty before means the packet is wrong whatever the table holds.
struct Malformed {
    const char* name;
    GamePacket packet;
    std::function<void()> before;  // the table state that makes the packet not fit
};

class MalformedPackets : public PlayTable {};

// The tag is set to nonzero bytes so that a packet refused only after its tag was stored can show
// up as a change.
GamePacket WithTag(GamePacket p) {
    p[ServerTagOffset] = 0x11;
    p[ServerTagOffset + 1] = 0x22;
    return p;
}

TEST_F(MalformedPackets, AreDroppedWhole) {
    std::vector<CardCode> hand(25, Card(HsClub, 9));
    std::vector<CardCode> tooMany(34, Card(HsClub, 9));
    GamePacket noPicture = DealPacket(hand, 5, 0);
    // Cards take four bytes each from byte 16, suit first and then face, so card 7 sits at bytes
    // 44 and 45.
    noPicture[16 + 4 * 7] = HsDiamond;
    noPicture[16 + 4 * 7 + 1] = 1;  // face 1: no such card
    GamePacket kitty9 = KittyPacket(1, std::vector<CardCode>(9, Card(HsClub, 9)));
    // Eight cards are a valid kitty; it fails only because the case below already has 33 in hand.
    GamePacket kitty8 = KittyPacket(1, std::vector<CardCode>(8, Card(HsClub, 9)));
    Play two;
    two.seat = 2;
    two.cards = {Card(HsHeart, 3), Card(HsHeart, 4)};
    GamePacket badElement = PlayPacket({2, 4, 0, 0, CpThrow, HsHeart, 0, 1, {}});
    badElement[17] = 2;
    badElement[22] = 3;  // no element has code 3
    GamePacket forcedTooMany = PlayPacket({2, 4, 2, 0, CpThrow, HsHeart, 0, 1, {}});
    forcedTooMany[17] = 1;
    forcedTooMany[22] = 1;
    forcedTooMany[23] = 9;
    forcedTooMany[24] = HsHeart;
    // Byte 17 gives the throw one card, while this asks for two.
    forcedTooMany[144] = 2;

    // Both plays come from seat bit 2, which is index 1 here. Two cards on top of 24 make 26, past
    // the limit of 25.
    const Malformed cases[] = {
        {"a deal of 34 cards", DealPacket(tooMany, 5, 0), {}},
        {"a dealt card without a picture", noPicture, {}},
        {"a kitty of 9 cards", kitty9, {}},
        {"a second kitty past 33 cards", kitty8, [] { g_seat[0].cardCount = 33; }},
        {"a play past the seat's 25 cards", PlayPacket(two), [] { g_playedPm[1][27] = 24; }},
        {"a play past the seat's row", PlayPacket(two), [] { g_tableRowStart[1] = 24; }},
        {"an unknown element code", badElement, {}},
        {"a forced play larger than the throw", forcedTooMany, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        destroyMainForm();
        build();
        test::SeedState();
        g_seat[0].seatBit = 1;
        // Runs before the snapshot, so the prepared state belongs to the baseline and is not taken
        // for a change.
        if (c.before) c.before();
        const test::StateSnapshot before = test::CaptureState();
        const int played = g_playedPm[1][27];
        DispatchCommand(WithTag(c.packet));
        EXPECT_EQ(test::CaptureState(), before);
        EXPECT_EQ(g_playedPm[1][27], played);
        // A refused deal must not start the dealing timer either.
        EXPECT_FALSE(form->tmrJiePai.isActive());
    }
}

}  // namespace
}  // namespace tavlo
