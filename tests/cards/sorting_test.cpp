/*
 * Checks the two-step hand sort, first against fixed orders and then on random hands. sortbyhs
 * puts jokers and level cards in front and groups the rest by suit; sortbyval, run after it,
 * brings the trump suit forward. The random test compares the result with OrderKey, which states
 * the same order as a single number.
 */
#include "cards/sorting.h"

#include "card_notation.h"
#include "deck.h"

#include <gtest/gtest.h>

#include <random>

namespace tavlo {
namespace {

using test::Cards;
using test::Names;

std::string SortHs(const std::string& hand, int level) {
    auto cards = Cards(hand);
    sortbyhs(cards.data(), static_cast<int>(cards.size()), level);
    return Names(cards);
}

std::string SortBoth(const std::string& hand, int level, int zhu) {
    auto cards = Cards(hand);
    sortbyhs(cards.data(), static_cast<int>(cards.size()), level);
    sortbyval(cards.data(), static_cast<int>(cards.size()), level, zhu);
    return Names(cards);
}

const char* kHand = "7D 5C KS BJ 3H 5H SJ AH 6D BJ";

TEST(Sorting, SuitOrderThenTrumpSuitForward) {
    EXPECT_EQ(SortHs(kHand, 5), "BJ BJ SJ 5H 5C KS AH 3H 7D 6D");
    EXPECT_EQ(SortBoth(kHand, 5, HsHeart), "BJ BJ SJ 5H 5C AH 3H KS 7D 6D");
    // Trump clubs: the club level card moves ahead; no plain club to move.
    EXPECT_EQ(SortBoth(kHand, 5, HsClub), "BJ BJ SJ 5C 5H KS AH 3H 7D 6D");
}

TEST(Sorting, NoTrumpSuitKeepsTheSuitOrder) {
    for (int zhu : {0, 9, 10}) EXPECT_EQ(SortBoth(kHand, 5, zhu), SortHs(kHand, 5)) << zhu;
}

TEST(Sorting, LevelAceLeavesEachSuitFromKingDown) {
    // At level 14 the aces are the level cards and go to the front, so each suit starts at its
    // king. AS leads them because spades are trump.
    EXPECT_EQ(SortBoth("2S AS KS 3C AC QC AH", 14, HsSpade), "AS AH AC KS 2S QC 3C");
}

TEST(Sorting, EmptyAndOutOfRangeCountsDoNothing) {
    // The cards start in the wrong order, 3S before 4S, so a sort that ignored the count would
    // show.
    auto cards = Cards("3S 4S");
    sortbyhs(cards.data(), 0, 5);
    sortbyval(cards.data(), -4, 5, HsSpade);
    EXPECT_EQ(Names(cards), "3S 4S");
}

// The combined order as a key: jokers, the trump suit's level cards, other level cards,
// the trump suit, the other suits, each from high to low.
int OrderKey(CardCode c, int level, int zhu) {
    const int face = CardFace(c), suit = CardSuit(c);
    const int suitPlace = suit == HsSpade ? 0 : suit == HsHeart ? 1 : suit == HsClub ? 2 : 3;
    if (face == PmBigJoker) return 0;
    if (face == PmSmallJoker) return 1;
    if (face == level) return suit == zhu ? 2 : 3 + suitPlace;
    const int block = suit == zhu ? 0 : 1 + suitPlace;
    return 10 + block * 20 + (PmAce - face);
}

TEST(Sorting, RandomHandsComeOutInTheCombinedOrderAndResortUnchanged) {
    std::mt19937 rng(7);
    auto deck = test::TwoDecks();
    for (int round = 0; round < 300; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        const int level = 2 + static_cast<int>(rng() % 13);
        const int zhu = std::array{0, 1, 2, 4, 8}[rng() % 5];
        const int n = 1 + static_cast<int>(rng() % HandSlots);
        std::vector<CardCode> hand(deck.begin(), deck.begin() + n);
        auto multiset = hand;
        sortbyhs(hand.data(), n, level);
        sortbyval(hand.data(), n, level, zhu);
        // Neighbours may have equal keys, because two decks hold each card twice.
        for (int i = 1; i < n; ++i)
            ASSERT_LE(OrderKey(hand[i - 1], level, zhu), OrderKey(hand[i], level, zhu)) << Names(hand);
        std::sort(multiset.begin(), multiset.end());
        auto sortedCopy = hand;
        std::sort(sortedCopy.begin(), sortedCopy.end());
        ASSERT_EQ(sortedCopy, multiset);  // the same cards, none lost or doubled
        auto again = hand;
        sortbyhs(again.data(), n, level);
        sortbyval(again.data(), n, level, zhu);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(SameCard(again[i], hand[i]));
    }
}

}  // namespace
}  // namespace tavlo
