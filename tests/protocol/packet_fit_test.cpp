// The decoders are the packet check: a server packet whose counts do not fit the client's
// tables decodes to nothing.
#include "fit_cases.h"
#include "protocol/server_commands.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace test;

bool Fits(const GamePacket& p, std::uint8_t ownSeatBit) { return DecodeServerPacket(p, ownSeatBit).has_value(); }

TEST(PacketCheck, CountsAgainstTheTables) {
    for (const Case& c : Cases()) EXPECT_EQ(Fits(c.packet, 0), c.fits) << c.what;
    // The kitty is checked where the own seat bit names the dealer.
    const GamePacket bigKitty = With(ListPacket(CmdDiPai, 255), {{SeatByteOffset, 4}});
    EXPECT_TRUE(Fits(bigKitty, 1));
    EXPECT_FALSE(Fits(bigKitty, 4));
}

// The returned cards of a failed throw are read by the thrower's own client alone, each as
// its four bytes give it; any other client reads the forced play and nothing after it.
TEST(PacketCheck, ReturnedCardsAreTheThrowersAlone) {
    const GamePacket p = With(test::FailedThrow(1, 6), {{SeatByteOffset, 4}});  // the last returned card left 0
    const auto own = DecodeDaPai(p, 4);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->failed.forcedCount, 1);
    ASSERT_EQ(own->failed.returnedCount, 7);
    EXPECT_EQ(own->failed.returned[0], MakeCard(Spade, 9, 0, 40));
    EXPECT_EQ(own->failed.returned[6], 0);
    const auto other = DecodeDaPai(p, 1);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->failed.forcedCount, 1);
    EXPECT_EQ(other->failed.forcedPm[0], 3);
    EXPECT_EQ(other->failed.returnedCount, 0);
}

TEST(PacketCheck, PlayCardsAreReadInPacketOrder) {
    std::optional<DaPaiCommand> play = DecodeDaPai(GoodThrow(), 0);
    ASSERT_TRUE(play);
    PlayCards cards = play->cards;
    EXPECT_EQ(cards.count, 8);
    EXPECT_EQ(cards.singles, 2);
    const int faces[] = {3, 5, 7, 7, 9, 9, 10, 10};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(cards.pm[static_cast<std::size_t>(k)], faces[k]) << k;
        EXPECT_EQ(cards.hs[static_cast<std::size_t>(k)], Spade) << k;
    }

    // The same bytes as a mixed throw are plain (face, suit) pairs.
    GamePacket mixed = PairPlay(3, CpThrow, HsMixed);
    mixed[24] = PmBigJoker;
    mixed[25] = 0;
    play = DecodeDaPai(mixed, 0);
    ASSERT_TRUE(play);
    cards = play->cards;
    EXPECT_EQ(cards.count, 3);
    EXPECT_EQ(cards.singles, 0);
    EXPECT_EQ(cards.pm[1], PmBigJoker);
}

}  // namespace
}  // namespace tavlo
