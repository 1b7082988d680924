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

// A play of more cards than a hand holds keeps its first 25 and the rest of the command,
// whichever form its cards take: the next seat named still gets its turn.
TEST(PacketCheck, APlayPastAHandIsDrawnUpToTheHand) {
    GamePacket pairs = PairPlay(30);
    pairs[PlayNextSeatByte] = 4;
    pairs[PlayCardsByte + 2 * 24] = PmAce;  // the 25th card, the last one kept
    GamePacket singles = Play(27, CpThrow, Spade, {});
    for (int k = 0; k < 27; ++k) {
        const std::uint8_t element[] = {ElementSingle, static_cast<std::uint8_t>(k == 24 ? PmAce : 3), Spade, 0};
        std::copy(std::begin(element), std::end(element), singles.begin() + PlayCardsByte + 4 * k);
    }
    singles[PlayNextSeatByte] = 4;
    for (const GamePacket& p : {pairs, singles}) {
        const auto play = DecodeDaPai(p, 1);
        ASSERT_TRUE(play);
        EXPECT_EQ(play->count, MaxPlayCards);
        EXPECT_EQ(play->cards.count, MaxPlayCards);
        EXPECT_EQ(play->cards.pm[MaxPlayCards - 1], PmAce);
        EXPECT_EQ(play->nextSeat, 4);
    }

    // A failed throw of 30 singles: of the 25 kept, the forced cards come first and the
    // thrower's own client fills the rest with returned ones, read after all the forced.
    struct FailedCase {
        int forced, keptForced, keptReturned;
    };
    for (const FailedCase c : {FailedCase{26, 25, 0}, FailedCase{20, 20, 5}}) {
        SCOPED_TRACE(c.forced);
        GamePacket failed = Play(30, CpThrow, Spade, {}, TurnFlagFailedThrow);
        for (int k = 0; k < 30; ++k) failed[static_cast<std::size_t>(PlayCardsByte + 4 * k)] = ElementSingle;
        failed[ForcedCountByte] = static_cast<std::uint8_t>(c.forced);
        failed[static_cast<std::size_t>(ForcedCardsByte + 2 * (c.keptForced - 1))] = PmKing;
        const int returnedAt = ForcedCardsByte + 2 * c.forced + 1;
        for (int j = 0; j < 30 - c.forced; ++j) failed[static_cast<std::size_t>(returnedAt + 4 * j)] = static_cast<std::uint8_t>(40 + j);
        const auto own = DecodeDaPai(failed, 0);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->count, MaxPlayCards);
        EXPECT_EQ(own->failed.forcedCount, c.keptForced);
        EXPECT_EQ(own->failed.forcedPm[static_cast<std::size_t>(c.keptForced - 1)], PmKing);
        ASSERT_EQ(own->failed.returnedCount, c.keptReturned);
        for (int j = 0; j < c.keptReturned; ++j) EXPECT_EQ(CardInd(own->failed.returned[static_cast<std::size_t>(j)]), 40 + j);
    }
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
