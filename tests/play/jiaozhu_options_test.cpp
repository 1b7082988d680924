// Which declare buttons the hand offers, by situation.
#include "game/jiaozhu_options.h"

#include "cards/cardcode.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tavlo {
namespace {

// Jokers are made with suit 0 and pm 15 for the small one or 16 for the big one.
CardCode C(int hs, int pm) { return MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(pm)); }
constexpr int S = HsSpade, H = HsHeart, Cl = HsClub, D = HsDiamond;

// button -> picture of every offered button
std::map<int, int> Offers(const std::vector<CardCode>& hand, JiaoZhuSituation s, int n = -1) {
    // A negative n means the whole hand, so the tests of the card limit can pass their own.
    // Buttons that are not offered hold a negative picture and are left out of the map.
    const auto pic = ComputeJiaoZhuOffers(hand.data(), n < 0 ? static_cast<int>(hand.size()) : n, s);
    std::map<int, int> out;
    for (int k = 0; k < JiaoZhuButtons; ++k)
        if (pic[k] >= 0) out[k] = pic[k];
    return out;
}

JiaoZhuSituation Open(int level) { return {level, 0, 0, 0, 0}; }
// The struct takes rel before count and face, while this helper takes it last so that it can
// default to 1, another player's declaration. Passing 0 makes the declaration the hand's own.
JiaoZhuSituation Standing(int level, int zhu, int count, int face, int rel = 1) { return {level, zhu, rel, count, face}; }

// Each suit has three buttons, one for the single and two for the pair, from spades at 0 to
// diamonds at 9. Pictures run in blocks of 16 per suit with diamonds lowest: the heart 7 is 32 + 7
// = 39, and a 2 comes last in its block, so the spade 2 is 48 + 15 = 63.
TEST(JiaoZhuOffers, NoDeclarationStanding) {
    struct Case {
        const char* name;
        std::vector<CardCode> hand;
        int level;
        std::map<int, int> want;
    };
    const std::vector<Case> cases = {
        {"one level heart", {C(H, 7), C(S, 9)}, 7, {{3, 39}}},
        {"both level hearts", {C(H, 7), C(S, 9), C(H, 7)}, 7, {{3, 39}, {4, 39}, {5, 39}}},
        {"level 2 spade picture", {C(S, 2)}, 2, {{0, 63}}},
        {"level 2 diamond picture", {C(D, 2)}, 2, {{9, 15}}},
        {"jokers are never offered", {C(0, 16), C(0, 16), C(0, 15), C(0, 15)}, 7, {}},
        {"a third level card changes nothing", {C(Cl, 7), C(Cl, 7), C(Cl, 7)}, 7, {{6, 23}, {7, 23}, {8, 23}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Offers(c.hand, Open(c.level)), c.want) << c.name;
}

TEST(JiaoZhuOffers, OnlyTheFirstNCardsCount) {
    const std::vector<CardCode> hand = {C(H, 7), C(S, 9), C(H, 7)};
    EXPECT_TRUE(Offers(hand, Open(7), 0).empty());
    // The second heart 7 lies at index 2, outside the first two cards, so only the single is
    // offered.
    EXPECT_EQ(Offers(hand, Open(7), 2), (std::map<int, int>{{3, 39}}));
    // n past the slots is clamped, never read beyond the hand's 33 slots
    std::vector<CardCode> full(HandSlots, C(S, 9));
    EXPECT_TRUE(Offers(full, Open(7), 500).empty());
}

TEST(JiaoZhuOffers, AnotherPlayersSingleStands) {
    const auto single = Standing(7, Cl, 1, 7);
    // A pair beats a single even in the same suit, but the single button 6 is no longer offered.
    EXPECT_EQ(Offers({C(Cl, 7), C(Cl, 7)}, single), (std::map<int, int>{{7, 23}, {8, 23}}));
    EXPECT_TRUE(Offers({C(S, 7)}, single).empty());
    // The two jokers of a pair need not lie side by side in the hand.
    EXPECT_EQ(Offers({C(0, 15), C(S, 3), C(0, 15)}, single), (std::map<int, int>{{14, 16}, {15, 16}}));
    EXPECT_EQ(Offers({C(0, 16), C(0, 16)}, single), (std::map<int, int>{{12, 17}, {13, 17}}));
}

TEST(JiaoZhuOffers, AnotherPlayersPairStands) {
    const auto heartsPair = Standing(7, H, 2, 7);
    EXPECT_EQ(Offers({C(S, 7), C(S, 7)}, heartsPair), (std::map<int, int>{{1, 55}, {2, 55}}));
    // Against a pair of hearts, an equal suit is not enough and clubs and diamonds rank lower; of
    // the suits only spades get through.
    for (int suit : {H, Cl, D}) EXPECT_TRUE(Offers({C(suit, 7), C(suit, 7)}, heartsPair).empty()) << suit;
    EXPECT_EQ(Offers({C(0, 15), C(0, 15)}, heartsPair), (std::map<int, int>{{14, 16}, {15, 16}}));
    EXPECT_EQ(Offers({C(0, 16), C(0, 16)}, heartsPair), (std::map<int, int>{{12, 17}, {13, 17}}));

    // From here on suit pairs no longer count: big jokers beat small ones, and nothing tried here
    // beats the big ones.
    const auto smallJokers = Standing(7, ZhuSmallJokers, 2, 15);
    EXPECT_TRUE(Offers({C(S, 7), C(S, 7)}, smallJokers).empty());
    EXPECT_EQ(Offers({C(0, 16), C(0, 16)}, smallJokers), (std::map<int, int>{{12, 17}, {13, 17}}));

    const auto bigJokers = Standing(7, ZhuBigJokers, 2, 16);
    EXPECT_TRUE(Offers({C(0, 15), C(0, 15), C(S, 7), C(S, 7)}, bigJokers).empty());
}

TEST(JiaoZhuOffers, OwnDeclarationOrUnknownCountOffersNothing) {
    // This hand holds a spade pair and both big jokers, either of which would beat hearts declared
    // by another player, so an empty result can only come from rel 0 or from the count of 3.
    const std::vector<CardCode> strong = {C(S, 7), C(S, 7), C(0, 16), C(0, 16)};
    EXPECT_TRUE(Offers(strong, Standing(7, H, 1, 7, 0)).empty());
    EXPECT_TRUE(Offers(strong, Standing(7, H, 3, 7)).empty());
}

// First and last give the buttons that share one declaration: a single stands alone, a pair covers
// two. Trump codes are 8, 4, 2 and 1 from spades to diamonds, 10 for big jokers and 9 for small
// ones.
TEST(JiaoZhuOffers, OptionTable) {
    struct Row {
        int index, cards, trump, first, last;
    };
    const Row rows[] = {{0, 1, 8, 0, 0},   {2, 2, 8, 1, 2},   {3, 1, 4, 3, 3},    {5, 2, 4, 4, 5},
                        {6, 1, 2, 6, 6},   {7, 2, 2, 7, 8},   {9, 1, 1, 9, 9},    {11, 2, 1, 10, 11},
                        {12, 2, 10, 12, 13}, {15, 2, 9, 14, 15}};
    for (const auto& r : rows) {
        const JiaoZhuOption* o = JiaoZhuOptionOf(r.index);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->cards, r.cards) << r.index;
        EXPECT_EQ(o->trumpCode, r.trump) << r.index;
        EXPECT_EQ(o->first, r.first) << r.index;
        EXPECT_EQ(o->last, r.last) << r.index;
    }
    EXPECT_EQ(JiaoZhuOptionOf(13)->face, 16);
    EXPECT_EQ(JiaoZhuOptionOf(14)->face, 15);
    EXPECT_EQ(JiaoZhuOptionOf(-1), nullptr);
    EXPECT_EQ(JiaoZhuOptionOf(16), nullptr);
    // Rows count upwards from diamonds: row 0 gives code 1 and row 3 gives 8, spades.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(JiaoZhuOptionOf(JiaoZhuSingleButton(row))->trumpCode, 1 << row);
}

}  // namespace
}  // namespace tavlo
