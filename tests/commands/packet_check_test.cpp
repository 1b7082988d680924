#include "commands/dispatch.h"
#include "commands/packet_check.h"
#include "play/settle_board.h"
#include "common/state_commands.h"
#include "packet_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace tavlo {
namespace {

using test::MakePacket;

constexpr std::uint8_t Spade = HsSpade;
constexpr std::uint8_t Heart = HsHeart;

// A card list (deal or kitty) of `count` nines of spades; `ind` on every card. Seat byte 0
// names the own seat while the own seat bit is still 0: the own client is the dealer.
GamePacket CardList(std::uint8_t code, int count, std::uint8_t ind = 5) {
    GamePacket p = MakePacket(code, {{8, static_cast<std::uint8_t>(count)}});
    for (int i = 0; i < count && 16 + 4 * i + 3 < PktSize; ++i) {
        p[16 + 4 * i] = Spade;
        p[17 + 4 * i] = 9;
        p[19 + 4 * i] = ind;
    }
    return p;
}

// A play of `count` cards; `bytes` from byte 22 on.
GamePacket Play(int count, int type, int suit, std::initializer_list<std::uint8_t> bytes, int turnFlag = 0) {
    GamePacket p = MakePacket(CmdDaPai, {{PlayTurnFlagByte, static_cast<std::uint8_t>(turnFlag)},
                                         {PlayCountByte, static_cast<std::uint8_t>(count)},
                                         {PlayTypeByte, static_cast<std::uint8_t>(type)},
                                         {PlaySuitByte, static_cast<std::uint8_t>(suit)}});
    int at = PlayCardsByte;
    for (std::uint8_t b : bytes) p[static_cast<std::size_t>(at++)] = b;
    return p;
}

// Plain (face, suit) pairs: `count` tens of hearts.
GamePacket PairPlay(int count, int type = CpSingle, int suit = Heart) {
    GamePacket p = Play(count, type, suit, {});
    for (int k = 0; k < count && PlayCardsByte + 2 * k + 1 < PktSize; ++k) {
        p[static_cast<std::size_t>(PlayCardsByte + 2 * k)] = 10;
        p[static_cast<std::size_t>(PlayCardsByte + 2 * k + 1)] = Heart;
    }
    return p;
}

// Two singles, a pair and a tractor of two pairs: 8 cards of spades.
GamePacket GoodThrow(int turnFlag = 0) {
    return Play(8, CpThrow, Spade,
                {1, 3, Spade, 0, 1, 5, Spade, 0, 2, 7, Spade, 7, Spade, 0, 4, 2, 9, Spade, 9, Spade, 10,
                 Spade, 10, Spade, 0},
                turnFlag);
}

// The failed form of GoodThrow: `forced` single threes forced, the other cards returned.
GamePacket FailedThrow(int forced, int returned) {
    GamePacket p = GoodThrow(TurnFlagFailedThrow);
    p[ForcedCountByte] = static_cast<std::uint8_t>(forced);
    for (int k = 0; k < forced; ++k) {
        p[static_cast<std::size_t>(ForcedCardsByte + 2 * k)] = 3;
        p[static_cast<std::size_t>(ForcedCardsByte + 2 * k + 1)] = Spade;
    }
    for (int j = 0; j < returned; ++j) {
        const int at = ForcedCardsByte + 2 * forced + 1 + 4 * j;
        p[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(40 + j);  // ind
        p[static_cast<std::size_t>(at + 2)] = 9;                             // face
        p[static_cast<std::size_t>(at + 3)] = Spade;                         // suit
    }
    return p;
}

// A settlement whose kitty holds `count` kings of hearts, face and suit from byte 20.
GamePacket SettleKitty(int count) {
    GamePacket p = MakePacket(CmdSettle, {{SettleKittyCountByte, static_cast<std::uint8_t>(count)}});
    for (int i = 0; i < count && i < KittyCards; ++i) {
        p[static_cast<std::size_t>(20 + 2 * i)] = PmKing;
        p[static_cast<std::size_t>(21 + 2 * i)] = Heart;
    }
    return p;
}

struct Case {
    std::string what;
    GamePacket packet;
    bool fits;
};

GamePacket With(GamePacket p, std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
    for (auto [at, value] : bytes) p[static_cast<std::size_t>(at)] = value;
    return p;
}

std::vector<Case> Cases() {
    return {
        {"deal of 33", CardList(CmdFaPai, HandSlots), true},
        {"deal of 34", CardList(CmdFaPai, HandSlots + 1), false},
        {"deal of 255", CardList(CmdFaPai, 255), false},
        {"deal with ind 200", CardList(CmdFaPai, DealtCards, 200), true},
        {"deal with a face of 99", With(CardList(CmdFaPai, DealtCards), {{17 + 4 * 24, 99}}), false},
        {"deal with a face of 1", With(CardList(CmdFaPai, DealtCards), {{17, 1}}), false},
        {"deal with a blank card", With(CardList(CmdFaPai, DealtCards), {{16, 0}, {17, 0}}), false},
        {"kitty of 8", CardList(CmdDiPai, KittyCards), true},
        {"kitty of 9", CardList(CmdDiPai, KittyCards + 1), false},
        {"kitty with a face of 0", With(CardList(CmdDiPai, KittyCards), {{17, 0}}), false},
        // Seat byte 4 names the opposite seat as dealer: this client reads no kitty.
        {"another dealer's kitty of 255", With(CardList(CmdDiPai, 255), {{SeatByteOffset, 4}}), true},
        {"another dealer's blank kitty", With(CardList(CmdDiPai, KittyCards), {{SeatByteOffset, 4}, {17, 0}}), true},
        {"turn without play", With(PairPlay(0), {{22, 0xFF}, {23, 0xFF}}), true},
        {"25 singles", PairPlay(MaxPlayCards), true},
        {"26 cards", PairPlay(MaxPlayCards + 1), false},
        {"255 cards", PairPlay(255, CpThrow, HsMixed), false},
        {"mixed throw as pairs", PairPlay(4, CpThrow, HsMixed), true},
        {"play with a face of 17", With(PairPlay(2, CpPair), {{24, 17}}), false},
        {"one-suit throw", GoodThrow(), true},
        {"element code 3", With(GoodThrow(), {{22, 3}}), false},
        {"element code 0", With(GoodThrow(), {{22, 0}}), false},
        {"tractor of no pairs", With(GoodThrow(), {{37, 0}}), false},
        {"tractor past PlayCount", With(GoodThrow(), {{37, 3}}), false},
        {"elements short of PlayCount", With(GoodThrow(), {{PlayCountByte, 9}}), false},
        {"element card without picture", With(GoodThrow(), {{31, 0}}), false},
        {"failed throw, one forced", FailedThrow(1, 7), true},
        {"failed throw, all forced", FailedThrow(8, 0), true},
        {"failed throw, more forced than thrown", FailedThrow(9, 0), false},
        {"failed throw, forced card without picture", With(FailedThrow(1, 7), {{ForcedCardsByte, 1}}), false},
        {"failed throw, returned card without picture",
         With(FailedThrow(1, 7), {{ForcedCardsByte + 2 + 1 + 4 * 6 + 2, 0}}), false},
        {"failed mixed throw read as elements", With(FailedThrow(1, 7), {{PlaySuitByte, HsMixed}}),
         true},
        {"settlement, kitty of 8", SettleKitty(KittyCards), true},
        // The settlement's kitty is only shown: never a reason to drop the hand's end.
        {"settlement, kitty of 9", SettleKitty(KittyCards + 1), true},
        {"settlement, kitty of 255", SettleKitty(255), true},
        {"settlement, no kitty", SettleKitty(0), true},
        {"settlement, blank kitty card", With(SettleKitty(KittyCards), {{20 + 2 * 7, 0}}), true},
        // Codes whose picture would be another card's, or none of the decks'.
        {"deal, a face without a suit", With(CardList(CmdFaPai, DealtCards), {{16, 0}, {17, 9}}), false},
        {"deal, suit bits 3", With(CardList(CmdFaPai, DealtCards), {{16, 3}}), false},
        {"deal, suit bits 12", With(CardList(CmdFaPai, DealtCards), {{16, 12}}), false},
        {"deal, a face of 18", With(CardList(CmdFaPai, DealtCards), {{16, 0}, {17, 18}}), false},
        {"deal, a joker with a suit", With(CardList(CmdFaPai, DealtCards), {{17, PmBigJoker}}), false},
        {"deal, the big joker", With(CardList(CmdFaPai, DealtCards), {{16, 0}, {17, PmBigJoker}}), true},
        {"deal, a two of diamonds", With(CardList(CmdFaPai, DealtCards), {{16, HsDiamond}, {17, 2}}), true},
        {"play, the small joker", With(PairPlay(1), {{22, PmSmallJoker}, {23, 0}}), true},
        {"play, a face without a suit", With(PairPlay(1), {{23, 0}}), false},
        {"settlement, kitty card of suit bits 3", With(SettleKitty(KittyCards), {{21, 3}}), true},
    };
}

TEST(PacketCheck, CountsAndCardsAgainstTheTables) {
    for (const Case& c : Cases()) EXPECT_EQ(PacketFits(c.packet, 0), c.fits) << c.what;
    // The kitty is checked where the own seat bit names the dealer.
    const GamePacket bigKitty = With(CardList(CmdDiPai, 255), {{SeatByteOffset, 4}});
    EXPECT_TRUE(PacketFits(bigKitty, 1));
    EXPECT_FALSE(PacketFits(bigKitty, 4));
}

// The failed form fits only with the forced and returned cards it announces.
TEST(PacketCheck, FailedThrowNeedsItsForcedAndReturnedCards) {
    EXPECT_TRUE(PacketFits(FailedThrow(1, 7), 0));
    EXPECT_FALSE(PacketFits(FailedThrow(1, 6), 0));  // the last returned card is blank
}

TEST(PacketCheck, PlayCardsAreReadInPacketOrder) {
    PlayCards cards;
    ASSERT_TRUE(ReadPlayCards(GoodThrow(), cards));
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
    ASSERT_TRUE(ReadPlayCards(mixed, cards));
    EXPECT_EQ(cards.count, 3);
    EXPECT_EQ(cards.singles, 0);
    EXPECT_EQ(cards.pm[1], PmBigJoker);
}

// A packet that does not fit leaves even the server tag as it was.
TEST(PacketCheck, DispatchDropsEveryMisfitWhole) {
    for (const Case& c : Cases()) {
        if (c.fits) continue;
        g_serverTag = {7, 9};
        GamePacket p = c.packet;
        p[ServerTagOffset] = 1;
        p[ServerTagOffset + 1] = 2;
        DispatchCommand(p);
        EXPECT_EQ(g_serverTag[0], 7) << c.what;
        EXPECT_EQ(g_serverTag[1], 9) << c.what;
    }
}

}  // namespace
}  // namespace tavlo
