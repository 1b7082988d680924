// The own hand's row and the deal positions, asserted on the stored double values.
#include "table/hand_geometry.h"

#include "cards/cardcode.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo {
namespace {

// Checks the horizontal geometry of the own hand on plain numbers, with no window built. A hand
// and its card widths are packed into one input, ComputeHandLefts turns that into one left edge
// per card, and HandGroupEnds tells where the groups stop. The expected values count units of one
// card step: each card takes a unit and each recorded group end adds another, so 25 cards in five
// groups span 30.
CardCode C(int hs, int pm) { return MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(pm)); }

// 25 cards, level 2, no trump suit, as the sorts leave them: the trump block (a joker and
// two level cards), then spades, hearts, clubs and diamonds.
std::vector<CardCode> FiveGroupHand() {
    std::vector<CardCode> h = {C(0, 16), C(8, 2), C(4, 2)};               // trumps: 3
    for (int f : {14, 13, 12, 11, 10, 9}) h.push_back(C(8, f));        // spades: 6
    for (int f : {14, 12, 9, 7, 5}) h.push_back(C(4, f));             // hearts: 5
    for (int f : {13, 11, 8, 6, 4, 3}) h.push_back(C(2, f));          // clubs: 6
    for (int f : {14, 10, 8, 6, 3}) h.push_back(C(1, f));             // diamonds: 5
    return h;
}

// The input keeps pointers into both vectors and copies nothing, so they must outlive its use. The
// count comes from the codes alone, so w needs at least as many entries as h.
HandRowInput Row(const std::vector<CardCode>& h, const std::vector<double>& w, bool full, int offset,
                 double screen, int level, int zhu) {
    HandRowInput in;
    in.codes = h.data();
    in.widths = w.data();
    in.count = static_cast<int>(h.size());
    in.offset = offset;
    in.screenWidth = screen;
    in.fullSize = full;
    in.scaleX = full ? 1.0 : 0.78125;
    in.level = level;
    in.zhu = zhu;
    return in;
}

TEST(HandLayout, WorkedExampleFullSize) {
    const auto h = FiveGroupHand();
    ASSERT_EQ(h.size(), 25u);
    // Each end is the index of a group's last card: 3 trumps end at 2, then 6 spades at 2 + 6 = 8.
    ASSERT_EQ(HandGroupEnds(h.data(), 25, 2, 0), (std::vector<int>{2, 8, 13, 19, 24}));
    const std::vector<double> w(25, 90.0);
    const auto lefts = ComputeHandLefts(Row(h, w, true, 0, 1024, 2, 0));
    // 30 units of 90 x 0.22 = 19.8 make 594, and (1024 - 594) / 2 = 215.
    EXPECT_DOUBLE_EQ(lefts[0], 215.0);
    EXPECT_DOUBLE_EQ(lefts[1], 215.0 + 19.8);
    EXPECT_DOUBLE_EQ(lefts[3], 215.0 + 90 * 0.22 * 4);  // one gap after the trumps
    EXPECT_DOUBLE_EQ(lefts[24], 215.0 + 90 * 0.22 * 28);
    EXPECT_NEAR(lefts[24], 769.4, 1e-9);
}

TEST(HandLayout, WorkedExampleSmallLayout) {
    const auto h = FiveGroupHand();
    const std::vector<double> w(25, 70.3125);
    const auto lefts = ComputeHandLefts(Row(h, w, false, -100, 800, 2, 0));
    // 143.5 is -100 + (800 - 313) / 2, while neighbours in a group stand 70.3125 x 0.22 = 15.46875
    // apart.
    EXPECT_DOUBLE_EQ(lefts[0], 143.5);
    EXPECT_DOUBLE_EQ(lefts[24], 576.625);
    EXPECT_DOUBLE_EQ(lefts[9], 143.5 + 15.46875 * 11);  // two gaps before the hearts
}

TEST(HandLayout, GroupCounts) {
    struct Case {
        const char* name;
        std::vector<CardCode> hand;
        int level, zhu;
        int units;
    };
    // A hand of trumps alone records its last index twice, so five cards count 7 units, while one
    // plain suit records it once: 3 + 1 = 4.
    const std::vector<Case> cases = {
        {"trumps only: last slot twice", {C(0, 16), C(0, 15), C(8, 2), C(4, 9), C(4, 3)}, 2, 4, 5 + 2},
        {"no trump, four suits", {C(8, 9), C(8, 3), C(4, 9), C(2, 9), C(1, 9), C(1, 4)}, 2, 0, 6 + 4},
        {"trumps then four suits", {C(0, 16), C(8, 9), C(4, 9), C(2, 9), C(1, 9)}, 2, 0, 5 + 5},
        {"one plain suit", {C(8, 9), C(8, 7), C(8, 3)}, 2, 4, 3 + 1},
    };
    for (const auto& c : cases) {
        const auto ends = HandGroupEnds(c.hand.data(), static_cast<int>(c.hand.size()), c.level, c.zhu);
        EXPECT_EQ(static_cast<int>(c.hand.size() + ends.size()), c.units) << c.name;
    }
}

// The doubled end shifts the whole row but opens no space inside it: 6 x 19.8 = 118.8 rounds to
// 119, so the first card stands at 452.5.
TEST(HandLayout, TrumpsOnlyHasNoVisibleGap) {
    const std::vector<CardCode> h = {C(0, 16), C(0, 15), C(8, 2), C(4, 9)};
    const std::vector<double> w(4, 90.0);
    const auto lefts = ComputeHandLefts(Row(h, w, true, 0, 1024, 2, 4));
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(lefts[i] - lefts[i - 1], 19.8, 1e-9);
    // centred on 4 + 2 units
    EXPECT_DOUBLE_EQ(lefts[0], (1024 - RoundHalfEven(6 * 90 * 0.22)) / 2.0);
}

TEST(HandLayout, EmptyAndSingleCard) {
    const std::vector<CardCode> one = {C(8, 9)};
    const std::vector<double> w = {90.0};
    EXPECT_TRUE(ComputeHandLefts(Row({}, {}, true, 0, 1024, 2, 0)).empty());
    // A single card skips the unit rule, which would give (1024 - 40) / 2 = 492 here instead of
    // 452.
    EXPECT_DOUBLE_EQ(ComputeHandLefts(Row(one, w, true, 0, 1024, 2, 0))[0], 1024 / 2.0 - 60);
    EXPECT_DOUBLE_EQ(ComputeHandLefts(Row(one, w, false, -100, 800, 2, 0))[0], -100 + 400.0 - 60);
}

TEST(HandLayout, UnsortedHandNeverOverrunsItsGroups) {
    // Alternating suits record more than five ends; every card still gets a place.
    std::vector<CardCode> h;
    for (int i = 0; i < 12; ++i) h.push_back(C(i % 2 ? 8 : 1, 9));
    const std::vector<double> w(h.size(), 90.0);
    const auto lefts = ComputeHandLefts(Row(h, w, true, 0, 1024, 2, 0));
    ASSERT_EQ(lefts.size(), h.size());
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_GT(lefts[i], lefts[i - 1]);
}

TEST(HandLayout, OffsetRule) {
    EXPECT_EQ(HandLayoutOffset(true), 0);
    EXPECT_EQ(HandLayoutOffset(false), -100);
}

TEST(DealPositions, GoldenPerLayout) {
    // Full size: hand left 160, cards 90 wide; small: hand left 141, cards 70.3125 wide.
    const double full[] = {160.0, 179.8, 199.6, 219.4, 239.2};
    // The small layout deals at 70.3125 x 0.19 = 13.359375 per card, a narrower step than the
    // 15.46875 of its laid-out row.
    const double small[] = {141.0, 154.359375, 167.71875, 181.078125, 194.4375};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(DealCardLeft(160, i, 90.0, true), full[i]) << i;
        EXPECT_DOUBLE_EQ(DealCardLeft(141, i, 70.3125, false), small[i]) << i;
    }
    EXPECT_DOUBLE_EQ(DealCardLeft(160, 24, 90.0, true), 160 + 24 * 0.22 * 90);
    EXPECT_DOUBLE_EQ(DealCardLeft(141, 24, 70.3125, false), 141 + 24 * 0.19 * 70.3125);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Rounding halves up would give 313 here and move a row centred on that width by half a pixel.
    EXPECT_EQ(RoundHalfEven(312.5), 312);
    EXPECT_EQ(RoundHalfEven(313.5), 314);
    EXPECT_EQ(RoundHalfEven(313.11), 313);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

}  // namespace
}  // namespace tavlo
