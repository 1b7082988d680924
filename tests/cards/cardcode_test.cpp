/*
 * Pins down the card code's packing and the values derived from it: picture codes, suit bits and
 * their indexes, trump and points. Most cards are written as text through Card; the packing test
 * calls MakeCard directly to choose the inds. The edge inputs matter most, since codes can be
 * negative and the conversions answer out-of-range values with a fixed result.
 */
#include "cards/cardcode.h"

#include "card_notation.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::Card;

TEST(CardCode, FieldsAreMaskedSoAHighIndDoesNotDisturbThem) {
    for (int ind : {0, 1, 127, 128, 200, 255}) {
        // The third argument is non-zero so that a reader taking in too many bits would return a
        // wrong suit, face or ind.
        const CardCode c = MakeCard(HsHeart, PmKing, 0x5A, static_cast<std::uint8_t>(ind));
        EXPECT_EQ(CardSuit(c), HsHeart) << ind;
        EXPECT_EQ(CardFace(c), PmKing) << ind;
        EXPECT_EQ(CardInd(c), ind);
    }
    EXPECT_LT(MakeCard(HsSpade, 2, 0, 200), 0);  // negative as a signed code, read the same
    EXPECT_EQ(CardFace(MakeCard(HsSpade, 2, 0, 200)), 2);
}

// A suit card's code is 16 times the suit's place (diamonds 0, clubs 1, hearts 2, spades 3) plus
// its face, with a two counted as 15: KH is 32 + 13 = 45, 2S is 48 + 15 = 63. The jokers take 16
// and 17, between diamonds and clubs.
TEST(CardCode, PictureCodes) {
    const struct {
        const char* card;
        int pic;
    } cases[] = {{"SJ", 16}, {"BJ", 17}, {"2S", 63}, {"AD", 14}, {"KH", 45}, {"3D", 3},
                 {"2D", 15}, {"3C", 19}, {"2C", 31}, {"AH", 46}, {"3S", 51}};
    for (const auto& c : cases) EXPECT_EQ(CardPicCode(Card(c.card)), c.pic) << c.card;
}

TEST(CardCode, ExactlyFiftyFivePictureCodesAreValid) {
    int valid = 0;
    for (int code = -300; code < 300; ++code) valid += IsValidPicCode(code) ? 1 : 0;
    // Thirteen codes for each suit (3-15, 19-31, 35-47, 51-63) make 52; 16, 17 and 18 bring it to
    // 55.
    EXPECT_EQ(valid, 55);
    for (int bad : {0, 1, 2, 32, 33, 34, 48, 49, 50, 64, 80, 127, 128, -16}) EXPECT_FALSE(IsValidPicCode(bad)) << bad;
    for (int good : {3, 15, 16, 17, 18, 19, 31, 35, 47, 51, 63}) EXPECT_TRUE(IsValidPicCode(good)) << good;
}

TEST(CardCode, BitAndIndexConversions) {
    const struct {
        int x, index;
    } bits[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {15, 3}, {-8, 0}, {32767, 14}, {-32768, 0}};
    for (const auto& b : bits) EXPECT_EQ(BitToIndex(static_cast<std::int16_t>(b.x)), b.index) << b.x;
    EXPECT_EQ(IndexToBit(0), 1);
    EXPECT_EQ(IndexToBit(3), 8);
    EXPECT_EQ(IndexToBit(14), 16384);
    EXPECT_EQ(IndexToBit(-2), 1);
    EXPECT_EQ(IndexToBit(15), 1);  // beyond the 16-bit range: no overflow
}

TEST(CardCode, TrumpAndPoints) {
    EXPECT_TRUE(IsZhu(Card("5H"), 5, HsSpade));   // level card
    EXPECT_TRUE(IsZhu(Card("SJ"), 5, HsSpade));   // joker, suit bits 0
    EXPECT_TRUE(IsZhu(Card("3S"), 5, HsSpade));   // trump suit
    EXPECT_FALSE(IsZhu(Card("AH"), 5, HsSpade));
    EXPECT_FALSE(IsZhu(Card("3S"), 5, 0));  // no trump suit: a joker's suit bits 0 do not make plain cards trump
    // Points take neither level nor trump suit: a five counts 5 even when fives are the level
    // cards.
    EXPECT_EQ(CardPoints(Card("5D")), 5);
    EXPECT_EQ(CardPoints(Card("10C")), 10);
    EXPECT_EQ(CardPoints(Card("KS")), 10);
    EXPECT_EQ(CardPoints(Card("AS")), 0);
    EXPECT_EQ(CardPoints(Card("BJ")), 0);
}

}  // namespace
}  // namespace tavlo
