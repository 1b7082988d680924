// Properties over many random games: the analysis does not depend on card order, every
// accepted packet carries exactly the played cards, and the follow hint fits the check.
#include "deck.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <random>

namespace tavlo {
namespace {

using test::Names;

// Both hands come from the same shuffled double deck and share no slot of it, so together they
// never hold more copies of a card than two decks have.
struct Game {
    RuleContext rules;
    std::vector<CardCode> leader, follower;
};

Game NewGame(std::mt19937& rng) {
    // The deck is static and shuffled in place, so its order carries over between calls and
    // between tests. A given round depends on the seed and on the games dealt earlier in the same
    // process.
    static auto deck = test::TwoDecks();
    std::shuffle(deck.begin(), deck.end(), rng);
    Game g;
    // Levels run from 2 to 14, the ace. The trump suit is one of the four suit bits or 0, which
    // leaves only jokers and level cards as trumps.
    g.rules.level = 2 + static_cast<int>(rng() % 13);
    g.rules.zhu = std::array{0, 1, 2, 4, 8}[rng() % 5];
    g.leader.assign(deck.begin(), deck.begin() + DealtCards);
    g.follower.assign(deck.begin() + DealtCards, deck.begin() + 2 * DealtCards);
    for (auto* hand : {&g.leader, &g.follower}) {
        // The order of the two sorts matters: sortbyval moves the trump suit forward in a hand
        // that sortbyhs has already grouped by suit. The hints pick by position, such as the last
        // card, so they need this order.
        sortbyhs(hand->data(), DealtCards, g.rules.level);
        sortbyval(hand->data(), DealtCards, g.rules.level, g.rules.zhu);
    }
    return g;
}

PlayVerdict Check(const Game& g, const std::vector<CardCode>& hand, SlotMask raised, bool leads, LeadState lead = {}) {
    return CheckPlay(test::MakeRequest(hand, raised, leads, lead, g.rules));
}

// Slots of one group of the hand: the trumps, or one side suit.
std::vector<int> Group(const Game& g, const std::vector<CardCode>& hand, int suit) {
    std::vector<int> slots;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const CardCode c = hand[i];
        const bool trump = IsZhu(c, g.rules.level, g.rules.zhu);
        // A negative suit asks for the trumps. Asking for the trump suit by its own number gives
        // an empty list, since its cards all count as trumps.
        if (suit < 0 ? trump : (!trump && CardSuit(c) == suit)) slots.push_back(i);
    }
    return slots;
}

// A lead the leader may make: a random part of one group, or that group's longest tractor.
SlotMask RandomLead(const Game& g, std::mt19937& rng) {
    // About half the calls look for a tractor first, because random picks would seldom form one.
    // If no group has a tractor, control falls through to the random part below.
    if (rng() % 2 == 0) {
        for (int suit : {-1, 1, 2, 4, 8}) {
            std::vector<CardCode> cards;
            for (int s : Group(g, g.leader, suit)) cards.push_back(g.leader[s]);
            const int groupSuit = suit < 0 ? g.rules.zhu : suit;
            PaiDetail d;
            newchupaidetail(cards.data(), static_cast<int>(cards.size()), groupSuit, g.rules, d);
            // LDlength counts cards, so 4 is the shortest tractor, two pairs. The search starts
            // with the trumps and takes the first group that has one.
            if (d.LDlength >= 4) {
                // The leader's own hand is asked to follow a made-up tractor of exactly the length
                // found, which makes the hint raise that tractor's slots.
                const LeadState probe{d.LDlength, CpTractor, groupSuit, suit < 0 ? -1 : 0, ShapeTractors, 0};
                return YaPaiTishi(g.leader.data(), DealtCards, probe, g.rules);
            }
        }
    }
    const int suit = std::array{-1, 1, 2, 4, 8}[rng() % 5];
    const auto slots = Group(g, g.leader, suit);
    // An empty mask is no play, and the callers skip the round when the lead is not legal.
    if (slots.empty()) return 0;
    SlotMask mask = 0;
    const int k = 1 + static_cast<int>(rng() % std::min<std::size_t>(slots.size(), 7));
    // The same slot may be drawn twice, so k, from 1 to 7, is an upper limit on the cards led. At
    // least one bit is set.
    for (int pick = 0; pick < k; ++pick) mask |= SlotMask{1} << slots[rng() % slots.size()];
    return mask;
}

std::vector<int> Inds(const std::vector<CardCode>& hand, SlotMask mask) {
    std::vector<int> inds;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i)
        if (mask >> i & 1u) inds.push_back(CardInd(hand[i]));
    return inds;
}

// The packet may list the cards in another order than the hand, so both index lists are sorted
// before they are compared. A failed ASSERT here leaves only this helper; the calling test goes on
// with its next step.
void ExpectCarries(const PlayVerdict& v, const std::vector<CardCode>& hand, SlotMask raised) {
    auto sent = test::DecodeInds(v.packet);
    auto played = Inds(hand, raised);
    ASSERT_EQ(static_cast<int>(played.size()), v.packet[PlayCountByte]);
    std::sort(sent.begin(), sent.end());
    std::sort(played.begin(), played.end());
    ASSERT_EQ(sent, played) << "play " << Names([&] {
        std::vector<CardCode> s;
        for (int i = 0; i < static_cast<int>(hand.size()); ++i)
            if (raised >> i & 1u) s.push_back(hand[i]);
        return s;
    }());
}

TEST(RuleProperties, AnalysisDoesNotDependOnCardOrder) {
    std::mt19937 rng(11);
    for (int round = 0; round < 2000; ++round) {
        Game g = NewGame(rng);
        const int suit = std::array{-1, 1, 2, 4, 8, 9}[rng() % 6];
        std::vector<CardCode> cards;
        if (suit == 9) {
            cards.assign(g.leader.begin(), g.leader.begin() + 1 + static_cast<int>(rng() % DealtCards));
        } else {
            // Joining the group from both hands gives longer runs than one hand would usually
            // hold. When the suit drawn is the trump suit, the list is empty and the analysis runs
            // on zero cards.
            for (int s : Group(g, g.leader, suit)) cards.push_back(g.leader[s]);
            for (int s : Group(g, g.follower, suit)) cards.push_back(g.follower[s]);
            if (cards.size() > DealtCards) cards.resize(DealtCards);
        }
        const int n = static_cast<int>(cards.size());
        const int analysed = suit == 9 ? HsMixed : (suit < 0 ? g.rules.zhu : suit);
        PaiDetail a, b;
        newchupaidetail(cards.data(), n, analysed, g.rules, a);
        // The same cards are analysed twice with only their order changed, so a difference in the
        // compared fields can come from nothing but the order.
        std::shuffle(cards.begin(), cards.end(), rng);
        newchupaidetail(cards.data(), n, analysed, g.rules, b);
        ASSERT_EQ(a.count, b.count);
        ASSERT_EQ(a.structure, b.structure);
        ASSERT_EQ(a.tractorStart, b.tractorStart);
        ASSERT_EQ(a.LDlength, b.LDlength);
        ASSERT_EQ(a.paiShape, b.paiShape);
    }
}

TEST(RuleProperties, AcceptedPacketsCarryExactlyThePlayedCards) {
    std::mt19937 rng(12);
    std::map<int, int> legalByType;
    for (int round = 0; round < 12000; ++round) {
        const Game g = NewGame(rng);
        const SlotMask lead = RandomLead(g, rng);
        const PlayVerdict lv = Check(g, g.leader, lead, true);
        if (!lv.legal()) continue;
        ExpectCarries(lv, g.leader, lead);
        ++legalByType[lv.packet[PlayTypeByte]];
        // The hint's follow, or a random one of the same size, mostly of led cards.
        const LeadState ls = test::LeadOf(lv.packet);
        // The trump flag has to be asked before the suit. A trump pair of level cards such as 5H
        // 5H carries suit 4 in its packet although spades are trump, and its group is the trumps,
        // not the hearts.
        const int groupSuit = ls.zhu ? -1 : ls.hs;
        auto slots = Group(g, g.follower, groupSuit);
        // If the group has fewer than two cards more than the lead, slots from the whole hand are
        // added, each with a chance of one in four. This brings in mixed follows and plays that
        // keep led cards back.
        for (int i = 0; i < DealtCards && static_cast<int>(slots.size()) < ls.num + 2; ++i)
            if (rng() % 4 == 0) slots.push_back(i);
        std::shuffle(slots.begin(), slots.end(), rng);
        SlotMask follow = 0;
        // A slot can be in the list twice, and setting its bit again adds no card, so the bits are
        // counted instead of the steps. The list may still run out early, which gives a follow
        // that is too short.
        for (int k = 0; k < static_cast<int>(slots.size()) && std::popcount(follow) < ls.num; ++k)
            follow |= SlotMask{1} << slots[k];
        if (rng() % 2 == 0) follow = YaPaiTishi(g.follower.data(), DealtCards, ls, g.rules);
        const PlayVerdict fv = Check(g, g.follower, follow, false, ls);
        if (fv.legal()) {
            ExpectCarries(fv, g.follower, follow);
            ++legalByType[10 + fv.packet[PlayTypeByte]];
        }
    }
    // The games reach every lead type and every follow type.
    for (int t : {1, 2, 3, 4, 11, 12, 13, 14}) EXPECT_GT(legalByType[t], 10) << t;
    for (auto [t, k] : legalByType) std::printf("%s type %d: %d\n", t > 10 ? "follow" : "lead", t % 10, k);
}

TEST(RuleProperties, HintsNeverPassTheLeadAndSuitTheCheck) {
    std::mt19937 rng(13);
    std::map<int, std::pair<int, int>> acceptedOf;  // lead type -> (accepted, hints)
    for (int round = 0; round < 12000; ++round) {
        const Game g = NewGame(rng);
        const SlotMask own = ChuPaiTishi(g.leader.data(), DealtCards);
        // The lead hint has to be legal for every hand dealt, without exception.
        ASSERT_TRUE(Check(g, g.leader, own, true).legal());

        const PlayVerdict lv = Check(g, g.leader, RandomLead(g, rng), true);
        if (!lv.legal()) continue;
        const LeadState ls = test::LeadOf(lv.packet);
        const SlotMask hint = YaPaiTishi(g.follower.data(), DealtCards, ls, g.rules);
        // The bound is an upper one, since a hint for a throw may raise fewer cards than were led.
        ASSERT_LE(std::popcount(hint), ls.num);
        const bool accepted = Check(g, g.follower, hint, false, ls).legal();
        // The reference goes into the map, so the additions below are kept; a type seen for the
        // first time starts at zero for both counts.
        auto& [ok, all] = acceptedOf[ls.type];
        ok += accepted ? 1 : 0;
        ++all;
        // Singles, pairs and tractors always get a playable hint; a throw may not.
        if (ls.type != CpThrow) {
            ASSERT_TRUE(accepted) << "lead type " << ls.type << " shape " << ls.shape << " of " << ls.num
                                  << ", hand " << Names(g.follower) << ", hint " << Names([&] {
                                         std::vector<CardCode> s;
                                         for (int i = 0; i < DealtCards; ++i)
                                             if (hint >> i & 1u) s.push_back(g.follower[i]);
                                         return s;
                                     }());
        }
    }
    // Throws are included here for information only. Their share of accepted hints is printed and
    // not asserted.
    for (auto& [type, counts] : acceptedOf)
        std::printf("lead type %d: %d of %d hints accepted\n", type, counts.first, counts.second);
}

}  // namespace
}  // namespace tavlo
