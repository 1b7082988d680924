// The rules' short forms read the own hand's level and trump.
#include "game/hand_rules.h"

#include "cards/card_notation.h"
#include "game/hand.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::Card;
using test::Cards;

TEST(HandRules, TrumpFollowsTheHandsLevelAndTrump) {
    hand().setJipai(5);
    hand().setZhuhuase(HsSpade);
    EXPECT_TRUE(IsZhu(Card("5H")));   // level card
    EXPECT_TRUE(IsZhu(Card("SJ")));   // joker, suit bits 0
    EXPECT_TRUE(IsZhu(Card("3S")));   // trump suit
    EXPECT_FALSE(IsZhu(Card("AH")));
    hand().setZhuhuase(0);
    EXPECT_FALSE(IsZhu(Card("3S")));  // no trump suit: a joker's suit bits 0 do not make plain cards trump
}

TEST(HandRules, KeepsTheLastAnalysisForSmallSets) {
    hand().setJipai(5);
    hand().setZhuhuase(8);
    const auto tractor = Cards("3H 3H 4H 4H");
    EXPECT_EQ(ClassifyChuPai(0, 4, tractor.data()), CpTractor);
    EXPECT_EQ(m_LDlength, 4);
    const auto pair = Cards("9D 9D");
    EXPECT_EQ(ClassifyChuPai(0, 2, pair.data()), CpPair);
    EXPECT_EQ(m_LDlength, 4);  // no analysis for two cards
    EXPECT_EQ(m_paiShape, ShapeTractors);
}

}  // namespace
}  // namespace tavlo
