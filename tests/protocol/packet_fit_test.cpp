// The decoders are the packet check: a server packet whose counts or cards do not fit the
// client's tables decodes to nothing.
#include "fit_cases.h"
#include "protocol/server_commands.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace test;

bool Fits(const GamePacket& p, std::uint8_t ownSeatBit) { return DecodeServerPacket(p, ownSeatBit).has_value(); }

TEST(PacketCheck, CountsAndCardsAgainstTheTables) {
    for (const Case& c : Cases()) EXPECT_EQ(Fits(c.packet, 0), c.fits) << c.what;
    // The kitty is checked where the own seat bit names the dealer.
    const GamePacket bigKitty = With(ListPacket(CmdDiPai, 255), {{SeatByteOffset, 4}});
    EXPECT_TRUE(Fits(bigKitty, 1));
    EXPECT_FALSE(Fits(bigKitty, 4));
}

// The failed form fits only with the forced and returned cards it announces.
TEST(PacketCheck, FailedThrowNeedsItsForcedAndReturnedCards) {
    EXPECT_TRUE(Fits(test::FailedThrow(1, 7), 0));
    EXPECT_FALSE(Fits(test::FailedThrow(1, 6), 0));  // the last returned card is blank
}

TEST(PacketCheck, PlayCardsAreReadInPacketOrder) {
    std::optional<DaPaiCommand> play = DecodeDaPai(GoodThrow());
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
    play = DecodeDaPai(mixed);
    ASSERT_TRUE(play);
    cards = play->cards;
    EXPECT_EQ(cards.count, 3);
    EXPECT_EQ(cards.singles, 0);
    EXPECT_EQ(cards.pm[1], PmBigJoker);
}

}  // namespace
}  // namespace tavlo
