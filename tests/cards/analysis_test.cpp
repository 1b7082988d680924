#include "cards/analysis.h"

#include "card_notation.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::Cards;

PaiDetail Analyse(const std::string& cards, int level, int zhu, int suit) {
    const auto c = Cards(cards);
    PaiDetail d;
    newchupaidetail(c.data(), static_cast<int>(c.size()), suit, RuleContext{level, zhu}, d);
    return d;
}

struct AnalysisCase {
    const char* cards;
    int level, zhu, suit;
    int ldLength, shape;
    std::vector<std::pair<int, int>> structure;  // rank -> structure length
};

TEST(Analysis, RanksRunsAndShapes) {
    const AnalysisCase cases[] = {
        // Level 5, trump spades, trump sets.
        {"4S 4S 6S 6S", 5, 8, 8, 4, 4, {{4, 4}, {5, 4}, {6, 4}}},
        {"5S 5S SJ SJ", 5, 8, 8, 4, 4, {{18, 4}, {19, 4}}},
        {"SJ SJ BJ BJ", 5, 8, 8, 4, 4, {{19, 4}, {20, 4}}},
        {"AS AS 5H 5H 5S 5S", 5, 8, 8, 6, 4, {{14, 6}, {15, 6}, {16, 6}, {17, 6}, {18, 6}}},
        {"AS AS 5S 5S", 5, 8, 8, 2, 2, {{14, 2}, {18, 2}}},
        {"5H 5H 5C 5C", 5, 8, 8, 2, 2, {{16, 2}, {17, 2}}},
        {"AS AS 5H 5H 5C 5C", 5, 8, 8, 4, 6, {{14, 4}, {15, 4}, {16, 2}, {17, 4}}},
        {"AS AS 5H 5H 5C", 5, 8, 8, 4, 5, {{14, 4}, {15, 4}, {16, 1}, {17, 4}}},
        // Level ace, trump hearts: king and ace pair meet only through an off-suit level pair.
        {"KH KH AH AH", 14, 4, 4, 2, 2, {{13, 2}, {18, 2}}},
        {"KH KH AS AS AH AH", 14, 4, 4, 6, 4, {{13, 6}, {17, 6}, {18, 6}}},
        // No trump suit, the trump set: level cards stand alone, the jokers link.
        {"SJ SJ BJ BJ", 5, 0, 0, 4, 4, {{19, 4}, {20, 4}}},
        {"5H 5H SJ SJ", 5, 0, 0, 2, 2, {{17, 2}, {19, 2}}},
        {"5D 5S", 5, 0, 0, 0, 1, {{18, 1}, {15, 1}}},
        // Side suit hearts, level 5, trump spades.
        {"3H 3H 4H 4H 7H 9H 9H", 5, 8, 4, 4, 7, {{3, 4}, {4, 4}, {7, 1}, {9, 2}}},
        {"4H 4H 6H 6H", 5, 8, 4, 4, 4, {{4, 4}, {5, 4}, {6, 4}}},  // the level face is skipped
        // Mixed set, no trump suit: level cards and jokers take no structure.
        {"5H SJ 3C", 5, 0, 9, 0, 1, {{3, 1}, {17, 0}, {19, 0}}},
        // Three equal cards (only in a mixed set) hold no pair and break a run.
        {"3H 3H 3H 4H 4H", 5, 8, 9, 2, 2, {{3, 0}, {4, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        const PaiDetail d = Analyse(c.cards, c.level, c.zhu, c.suit);
        EXPECT_EQ(d.LDlength, c.ldLength);
        EXPECT_EQ(d.paiShape, c.shape);
        for (auto [rank, st] : c.structure) EXPECT_EQ(d.structure[rank], st) << "rank " << rank;
    }
}

TEST(Analysis, CountsAndPositionsPerRank) {
    const PaiDetail d = Analyse("AS AS 5H 5C 5C BJ", 5, 8, 8);
    EXPECT_EQ(d.count[14], 2);
    EXPECT_EQ(d.first[14], 0);
    EXPECT_EQ(d.second[14], 1);
    EXPECT_EQ(d.count[17], 1);  // heart level card with trump spades
    EXPECT_EQ(d.first[17], 2);
    EXPECT_EQ(d.count[16], 2);
    EXPECT_EQ(d.first[16], 3);
    EXPECT_EQ(d.second[16], 4);
    EXPECT_EQ(d.first[20], 5);
    // Trump hearts: the heart level card takes 18, the spade one 17.
    const PaiDetail h = Analyse("5H 5S", 5, 4, 4);
    EXPECT_EQ(h.count[18], 1);
    EXPECT_EQ(h.first[18], 0);
    EXPECT_EQ(h.count[17], 1);
    EXPECT_EQ(h.first[17], 1);
}

TEST(Analysis, TwoTractorsGiveTheLongerWhateverTheirOrder) {
    for (const char* cards : {"3H 3H 4H 4H 9H 9H 10H 10H JH JH", "9H 9H 10H 10H JH JH 3H 3H 4H 4H",
                              "JH 3H 9H JH 4H 10H 3H 9H 4H 10H"})
        EXPECT_EQ(Analyse(cards, 5, 8, 4).LDlength, 6) << cards;
}

TEST(Analysis, FacesTheGameDoesNotDealAreNotCounted) {
    std::vector<CardCode> odd = {MakeCard(4, 0), MakeCard(4, 1), MakeCard(4, 17), MakeCard(4, 255),
                                 MakeCard(15, 200), MakeCard(4, 3), MakeCard(4, 3)};
    PaiDetail d;
    for (int zhu : {0, 4, 8, 9, 10, 15, -1, 4000})
        for (int suit : {0, 4, 9, zhu}) {
            newchupaidetail(odd.data(), static_cast<int>(odd.size()), suit, RuleContext{3, zhu}, d);
            int counted = 0;
            for (int r = RankLow; r <= RankHigh; ++r) counted += d.count[r];
            EXPECT_LE(counted, 2);
        }
}

TEST(Analysis, CommonSuit) {
    const struct {
        const char* cards;
        int level, zhu, suit;
    } cases[] = {
        {"5H", 5, 8, 8},         // a level card alone is trump
        {"SJ", 5, 8, 8},         // so is a joker
        {"5H 3H", 5, 8, 9},      // a level card is no heart
        {"SJ 3H 4H", 5, 8, 9},   // nor is a joker
        {"3H 4H AH", 5, 8, 4},
        {"AS 5C BJ 3S", 5, 8, 8},
        {"5H SJ", 5, 0, 0},      // all trump without a trump suit
        {"3S 5H", 5, 0, 9},
        {"3D 3C", 5, 8, 9},
    };
    for (const auto& c : cases) {
        const auto cards = Cards(c.cards);
        EXPECT_EQ(GetHuaSe(cards.data(), static_cast<int>(cards.size()), RuleContext{c.level, c.zhu}), c.suit)
            << c.cards;
    }
}

TEST(Analysis, PlayType) {
    const struct {
        const char* cards;
        int level, zhu, type;
    } cases[] = {
        {"3H", 5, 8, CpSingle},
        {"3H 3H", 5, 8, CpPair},
        {"3H 4H", 5, 8, CpThrow},
        {"3H 3D", 5, 8, CpThrow},  // equal face, other suit
        {"3H 3H 4H", 5, 8, CpThrow},
        {"3H 3H 4H 4H", 5, 8, CpTractor},
        {"3H 3H 6H 6H", 5, 8, CpThrow},
        {"4H 4H 6H 6H", 5, 8, CpTractor},
        {"5H 5H 6S 6S", 2, 1, CpTractor},  // of two suits: classified a tractor, refused by its suit
        {"SJ SJ BJ BJ", 5, 0, CpTractor},
    };
    for (const auto& c : cases) {
        const auto cards = Cards(c.cards);
        PaiDetail d;
        EXPECT_EQ(ClassifyChuPai(static_cast<int>(cards.size()), cards.data(), RuleContext{c.level, c.zhu}, d), c.type)
            << c.cards;
    }
}

}  // namespace
}  // namespace tavlo

namespace tavlo {
namespace {

// The analysis runs for four cards or more: a smaller play leaves the last one as it was.
TEST(Analysis, PlayTypeOfASmallSetLeavesTheLastAnalysis) {
    const RuleContext rules{5, HsSpade};
    PaiDetail d;
    const auto tractor = test::Cards("3H 3H 4H 4H");
    EXPECT_EQ(ClassifyChuPai(4, tractor.data(), rules, d), CpTractor);
    EXPECT_EQ(d.LDlength, 4);
    const auto pair = test::Cards("9D 9D");
    EXPECT_EQ(ClassifyChuPai(2, pair.data(), rules, d), CpPair);
    EXPECT_EQ(d.LDlength, 4);
    EXPECT_EQ(d.paiShape, ShapeTractors);
}

}  // namespace
}  // namespace tavlo
