/*
 * Runs the two hint functions on hands written as card names and compares the slots they raise
 * with the expected cards. RunHints deals a hand, asks ChuPaiTishi for a lead or YaPaiTishi for a
 * follow, and puts the returned mask back into the same Deal, so the play check judges exactly
 * what the hint chose. The last test calls the hints directly with odd leads and empty hands and
 * looks only at the mask bits.
 */
#include "deck.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::Deal;

LeadState Lead(int num, int type, int hs, bool trump, int shape = 0, int singles = 0) {
    return LeadState{num, type, hs, trump, shape, singles};
}

struct HintCase {
    const char* name;
    int level, zhu;
    LeadState lead;  // num 0: the hint for a lead
    const char* hand;
    const char* raised;  // in hand order
    bool accepted;       // the play check takes the hint's choice
};

void RunHints(const std::vector<HintCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deal deal(c.level, c.zhu, "", c.hand);
        const bool leads = c.lead.num == 0;
        const int n = static_cast<int>(deal.hand.size());
        const SlotMask mask = leads ? ChuPaiTishi(deal.hand.data(), n) : YaPaiTishi(deal.hand.data(), n, c.lead, deal.rules);
        EXPECT_EQ(deal.raisedNames(mask), c.raised) << "hand " << test::Names(deal.hand);
        // check takes no mask argument and works from the slots raised in the deal, so the hint's
        // mask has to be stored here before the call.
        deal.raised = mask;
        EXPECT_EQ(deal.check(c.lead, leads).legal(), c.accepted);
    }
}

// The last two cards are expected when they are a pair, otherwise the last card. A hand of two
// different cards is the exception and gives its first.
TEST(Hints, Leads) {
    RunHints({
        {"last pair", 5, 8, {}, "AS 9H 7D 7D", "7D 7D", true},
        {"last card", 5, 8, {}, "AS 9H 8D 7D", "7D", true},
        {"two cards: the first", 5, 8, {}, "AS 3D", "AS", true},
        {"one card", 5, 8, {}, "3D", "3D", true},
    });
}

// Spades are trump at level 5, so 5H counts as a trump and not as a heart. AS 5H AH 9H 3D
// therefore answers a heart single with AH, and AS 5H 3D 2D, which has no heart, gives its last
// card.
TEST(Hints, FollowSingleAndPair) {
    const LeadState heartSingle = Lead(1, CpSingle, 4, false), trumpSingle = Lead(1, CpSingle, 8, true);
    const LeadState clubPair = Lead(2, CpPair, 2, false), heartPair = Lead(2, CpPair, 4, false);
    RunHints({
        {"highest of the led suit", 5, 8, heartSingle, "AS 5H AH 9H 3D", "AH", true},
        {"no hearts: the last card", 5, 8, heartSingle, "AS 5H 3D 2D", "2D", true},
        {"first trump", 5, 8, trumpSingle, "BJ 5H AS AH 3D", "BJ", true},
        {"the one club and the last card", 5, 8, clubPair, "AS KC 7D 3D", "KC 3D", true},
        {"the one club is the last card", 5, 8, clubPair, "AS 9H KC", "9H KC", true},
        {"no clubs", 5, 8, clubPair, "AS 9H 7D 3D", "7D 3D", true},
        {"lowest pair", 5, 8, heartPair, "AS AH QH QH 9H 9H 2D", "9H 9H", true},
        {"no pair: the first two", 5, 8, heartPair, "AS AH KH QH 2D", "AH KH", true},
        {"exactly two led cards", 5, 8, heartPair, "AS AH 3H 2D", "AH 3H", true},
        {"hand as long as the lead", 5, 8, heartPair, "AS 2D", "AS 2D", true},
    });
}

TEST(Hints, FollowTractorAndThrow) {
    const LeadState heartTractor = Lead(4, CpTractor, 4, false, ShapeTractors);
    const LeadState threeSpades = Lead(3, CpThrow, 8, false, ShapeSingles, 3);
    const LeadState spadePairSingle = Lead(3, CpThrow, 8, false, ShapeSingles | ShapePairs, 1);
    RunHints({
        {"the led tractor's match", 5, 8, heartTractor, "JH 9H 9H 4H 4H 3H 3H 2D", "4H 4H 3H 3H", true},
        {"three hearts and the last other card", 5, 8, heartTractor, "AS JH 9H 3H 7D", "JH 9H 3H 7D", true},
        {"three highest spades", 5, 4, threeSpades, "AS KS 9S 7S 3S 2D", "AS KS 9S", true},
        {"pair then single", 5, 4, spadePairSingle, "KS KS 9S 7S 7S 2D", "9S 7S 7S", true},
        {"hand as long as the lead", 5, 8, heartTractor, "AS 3H 2D 2C", "AS 3H 2C 2D", true},
    });
}

// In the third row QH QH JH JH gives 4 cards and 7H 7H makes 6; 9H 9H would make 8 against a lead
// of 7, so 3H fills the last place.
TEST(Hints, FollowsThatTheCheckTakes) {
    RunHints({
        // A tractor in hand longer than the lead's: its lowest pairs, never pairs from
        // different runs that the check refuses.
        {"longer tractor", 5, 8, Lead(4, CpTractor, 4, false, ShapeTractors), "KH KH QH QH JH JH 2H 2H",
         "QH QH JH JH", true},
        {"longer trump tractor", 5, 8, Lead(4, CpTractor, 8, true, ShapeTractors), "SJ SJ 5S 5S 5H 5H AS AS 3S 3S",
         "5H 5H AS AS", true},
        // Tractor and one single led (7 cards); the hand's tractor is shorter. The pairs
        // stop before passing the lead's count and the singles stage completes it.
        {"pairs stop before the count", 5, 8, Lead(7, CpThrow, 4, false, ShapeSingles | ShapeTractors, 1),
         "QH QH JH JH 9H 9H 7H 7H 3H", "QH QH JH JH 7H 7H 3H", true},
        {"pairs stop, singles take the rest", 5, 8, Lead(5, CpThrow, 4, false, ShapeSingles | ShapeTractors, 1),
         "QH QH JH JH 9H 9H 7H 7H 3H", "QH QH JH JH 3H", true},
    });
}

TEST(Hints, NeverTouchOutsideTheHand) {
    const auto hand = test::Cards("AS 3H");
    const RuleContext rules{5, 8};
    // The counts run from negative to far above the two cards held, and no legality is asked for.
    // What must hold is that only bits 0 and 1, the two slots of this hand, can be set.
    for (int num : {-5, 0, 1, 2, 3, 30, 1000})
        for (int type = 0; type <= 5; ++type)
            for (int shape = 0; shape <= 8; ++shape) {
                const SlotMask m = YaPaiTishi(hand.data(), 2, Lead(num, type, 4, false, shape, 3), rules);
                EXPECT_EQ(m & ~SlotMask{3}, 0u);
            }
    EXPECT_EQ(ChuPaiTishi(hand.data(), 0), 0u);
    EXPECT_EQ(YaPaiTishi(hand.data(), 0, Lead(1, CpSingle, 4, false), rules), 0u);
}

}  // namespace
}  // namespace tavlo
