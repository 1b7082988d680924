/*
 * Tests CheckPlay with tables of plays and with hand-made requests. RunCases deals the played and
 * the kept cards into one hand, runs the check, and for a legal play compares the whole packet
 * with one built from the expected fields. What stays in the hand matters as much as the play,
 * because most refusals of a follow come from led cards, pairs or tractors kept back. The later
 * tests bypass the tables to reach card codes, counts and masks that a dealt hand would not have,
 * and the packet writer's end limit.
 */
#include "deck.h"
#include "protocol/client_packets.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::Deal;
using test::ExpectedChuPai;

constexpr LeadState NoLead{};
LeadState Lead(int num, int type, int hs, bool trump, int shape = 0, int singles = 0) {
    return LeadState{num, type, hs, trump, shape, singles};
}

// The suit is 1 for diamonds, 2 for clubs, 4 for hearts, 8 for spades and 9 for a mixed play. The
// shape adds up bits: 1 for singles, 2 for pairs and 4 for tractors, so 7 means that a throw holds
// all three.
struct Accepted {
    int count, type, suit, trump, shape;
    // A throw in one suit is written as elements: a type, for a tractor also its number of pairs,
    // the cards, then a closing 0. In "4 3 AS AS 5H 5H 5S 5S 0 1 5C 0" the 4 is the tractor type
    // and the 3 its pairs, followed by one single. Other plays, mixed ones included, list just the
    // cards.
    const char* cards;  // bytes from 22
};

// play holds the cards raised and rest those kept back; together they form the hand that the
// follow rules look at. packet is read only for legal rows, so refused rows leave it empty.
struct PlayCase {
    const char* name;
    int level, zhu;
    bool leads;
    LeadState lead;
    const char* play;
    const char* rest;
    bool legal;
    Accepted packet;
};

void RunCases(const std::vector<PlayCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Deal deal(c.level, c.zhu, c.play, c.rest);
        const PlayVerdict v = deal.check(c.lead, c.leads);
        ASSERT_EQ(v.legal(), c.legal) << "hand " << test::Names(deal.hand);
        if (!c.legal) {
            // A refusal must be told apart from NothingRaised, which is not legal play either but
            // has its own outcome.
            EXPECT_EQ(v.outcome, PlayOutcome::Refused);
            continue;
        }
        const auto& e = c.packet;
        EXPECT_EQ(v.packet, ExpectedChuPai(deal.selection(), c.leads, e.count, e.type, e.suit, e.trump, e.shape, e.cards));
    }
}

// Level cards leave their suit and join the trumps. With level 5, 4H 4H 6H 6H is a tractor because
// no plain heart stands between 4 and 6. With spades as trump, AS, 5H and 5S are neighbours, so
// three pairs of them form one run and the odd 5C stays a single. A tractor sent alone lists its
// high pair first, while inside a throw the low pair comes first.
TEST(PlayCheck, Leads) {
    RunCases({
        {"single", 5, 8, true, NoLead, "AH", "3S 7D", true, {1, 1, 4, 0, 0, "AH"}},
        {"single level card is trump", 5, 8, true, NoLead, "5H", "3S", true, {1, 1, 8, 1, 0, "5H"}},
        {"pair", 5, 8, true, NoLead, "9H 9H", "3S", true, {2, 2, 4, 0, 0, "9H 9H"}},
        {"two cards of one suit throw as singles", 5, 8, true, NoLead, "9H 3H", "AS 7D", true,
         {2, 3, 4, 0, 1, "1 3H 0 1 9H 0"}},
        {"two cards of two side suits", 5, 8, true, NoLead, "9H 3D", "AS", false, {}},
        {"side throw", 5, 8, true, NoLead, "3H 3H 4H 4H 7H 9H 9H", "AS", true,
         {7, 3, 4, 0, 7, "4 2 3H 3H 4H 4H 0 1 7H 0 2 9H 9H 0"}},
        {"trump throw across the level cards", 5, 8, true, NoLead, "AS AS 5H 5H 5C 5S 5S", "3D", true,
         {7, 3, 8, 1, 5, "4 3 AS AS 5H 5H 5S 5S 0 1 5C 0"}},
        {"tractor", 5, 8, true, NoLead, "3H 3H 4H 4H", "AS", true, {4, 4, 4, 0, 4, "4H 4H 3H 3H"}},
        {"tractor over the level face", 5, 8, true, NoLead, "4H 4H 6H 6H", "", true, {4, 4, 4, 0, 4, "6H 6H 4H 4H"}},
        {"tractor of two suits", 2, 1, true, NoLead, "5H 5H 6S 6S", "AC", false, {}},
        {"jokers without trump suit", 5, 0, true, NoLead, "SJ SJ BJ BJ", "3C", true, {4, 4, 0, 1, 4, "BJ BJ SJ SJ"}},
        {"mixed throw", 5, 8, true, NoLead, "AS 3H 3D", "", false, {}},
    });
}

// A follow must match the lead's count and use as many led cards as the hand can give. With two
// hearts led and only 9H held, 9H 3C passes and 3C 4D does not. If the hand holds a pair of the
// led suit, as with 7H 7H kept behind 9H 3H, two different led cards are refused. A kept 5H does
// not bind a heart follow, since at level 5 it is a trump.
TEST(PlayCheck, FollowSingleAndPair) {
    const LeadState trumpSingle = Lead(1, CpSingle, 8, true), heartSingle = Lead(1, CpSingle, 4, false);
    const LeadState heartPair = Lead(2, CpPair, 4, false), trumpPair = Lead(2, CpPair, 8, true);
    RunCases({
        {"side card on a trump single while holding trump", 5, 8, false, trumpSingle, "AH", "3S", false, {}},
        {"any card without trump, its own suit", 5, 8, false, trumpSingle, "AH", "KD", true, {1, 1, 4, 0, 0, "AH"}},
        {"trump on a heart single while holding hearts", 5, 8, false, heartSingle, "3S", "AH", false, {}},
        {"level heart is no heart", 5, 8, false, heartSingle, "9C", "5H", true, {1, 1, 2, 0, 0, "9C"}},
        {"other pair while holding a led card", 5, 8, false, heartPair, "9C 9C", "3H", false, {}},
        {"other pair without led cards", 5, 8, false, heartPair, "9C 9C", "3D", true, {2, 2, 2, 0, 0, "9C 9C"}},
        {"two cards while holding a led pair", 5, 8, false, heartPair, "9H 3H", "7H 7H", false, {}},
        {"two led cards", 5, 8, false, heartPair, "9H 3H", "KD", true, {2, 3, 4, 0, 1, "1 9H 0 1 3H 0"}},
        {"the one led card and another", 5, 8, false, heartPair, "9H 3C", "4D", true, {2, 3, 9, 0, 1, "9H 3C"}},
        {"the one led card kept back", 5, 8, false, heartPair, "3C 4D", "9H", false, {}},
        {"two led cards of three kept back", 5, 8, false, heartPair, "9H 3C", "7H 4H", false, {}},
        {"joker and side card while holding trump", 5, 8, false, trumpPair, "SJ 4D", "3S", false, {}},
        {"two different trumps", 5, 8, false, trumpPair, "SJ 3S", "4D", true, {2, 3, 8, 1, 1, "1 SJ 0 1 3S 0"}},
        {"side pair on trump pair without trump", 5, 8, false, trumpPair, "4D 4D", "7H", true,
         {2, 2, 1, 0, 0, "4D 4D"}},
        {"side pair on trump pair holding trump", 5, 8, false, trumpPair, "4D 4D", "3S", false, {}},
        {"trump pair", 5, 8, false, trumpPair, "5H 5H", "3S", true, {2, 2, 4, 1, 0, "5H 5H"}},
        {"count differs from the lead", 5, 8, false, heartPair, "9H", "3H", false, {}},
    });
}

// The longest run held decides what a lead of tractors demands. Against eight cards, AH AH KH KH
// with 9H 9H 8H 8H passes when the hand has nothing better, but is refused when QH QH JH JH is
// also held, because A, K, Q and J then make one run of eight. Without any led card, a whole throw
// in trumps is accepted.
TEST(PlayCheck, FollowThrow) {
    const LeadState heartFour = Lead(4, CpThrow, 4, false, ShapeSingles, 4);
    const LeadState twoTractors = Lead(8, CpThrow, 4, false, ShapeTractors);
    const LeadState pairAndSingle = Lead(3, CpThrow, 4, false, ShapeSingles | ShapePairs, 1);
    const LeadState tractorAndSingles = Lead(6, CpThrow, 4, false, ShapeSingles | ShapeTractors, 2);
    RunCases({
        {"mixed with both led cards", 5, 8, false, heartFour, "AH 3H 4D 4C", "KD", true, {4, 3, 9, 0, 0, "AH 3H 4C 4D"}},
        {"mixed keeping a led card back", 5, 8, false, heartFour, "AH 4D 4C 6C", "3H", false, {}},
        {"mixed while the hand holds enough led cards", 5, 8, false, heartFour, "AH 3H 9H 4C", "8H", false, {}},
        {"two tractors answered by two tractors", 5, 8, false, twoTractors, "AH AH KH KH 9H 9H 8H 8H", "2D", true,
         {8, 3, 4, 0, 4, "4 2 8H 8H 9H 9H 0 4 2 KH KH AH AH 0"}},
        {"not one run while the hand holds a run of eight", 5, 8, false, twoTractors, "AH AH KH KH 9H 9H 8H 8H",
         "QH QH JH JH", false, {}},
        {"one run of eight", 5, 8, false, twoTractors, "AH AH KH KH QH QH JH JH", "9H 9H", true,
         {8, 4, 4, 0, 4, "AH AH KH KH QH QH JH JH"}},
        {"pair withheld", 5, 8, false, pairAndSingle, "AH 9H 7H", "9H", false, {}},
        {"pair and single", 5, 8, false, pairAndSingle, "9H 9H 7H", "AH", true, {3, 3, 4, 0, 3, "1 7H 0 2 9H 9H 0"}},
        {"tractor withheld", 5, 8, false, tractorAndSingles, "QH 9H 9H 7H 7H JH", "QH JH", false, {}},
        {"tractor and singles", 5, 8, false, tractorAndSingles, "QH QH JH JH 9H 7H", "2H", true,
         {6, 3, 4, 0, 5, "1 7H 0 1 9H 0 4 2 JH JH QH QH 0"}},
        {"trumping a throw", 5, 8, false, pairAndSingle, "3S 3S 7S", "9D", true, {3, 3, 8, 1, 3, "2 3S 3S 0 1 7S 0"}},
        {"one suit other than the lead while holding it", 5, 8, false, pairAndSingle, "3C 3C 7C", "9H", false, {}},
    });
}

// A tractor of two pairs asks for a tractor if one is held, otherwise for as many pairs as the
// hand has, up to two. With three trump pairs in hand, one pair played is refused and two are
// enough. A longer run may be cut: from K, Q and J pairs, QH QH JH JH answers a lead of four. Only
// a hand with too few led cards may mix suits, and it must then give up every led card.
TEST(PlayCheck, FollowTractor) {
    const LeadState trumpTractor = Lead(4, CpTractor, 8, true, ShapeTractors);
    const LeadState heartTractor = Lead(4, CpTractor, 4, false, ShapeTractors);
    RunCases({
        {"four trumps, no trump pair in hand", 5, 8, false, trumpTractor, "AS KS 9S 7S", "2S 3D", true,
         {4, 3, 8, 1, 1, "1 7S 0 1 9S 0 1 KS 0 1 AS 0"}},
        {"the one trump pair left out", 5, 8, false, trumpTractor, "AS KS 9S 7S", "2S 2S 3D", false, {}},
        {"the one trump pair played", 5, 8, false, trumpTractor, "AS KS 2S 2S", "9S 7S 3D", true,
         {4, 3, 8, 1, 3, "2 2S 2S 0 1 KS 0 1 AS 0"}},
        {"one of three trump pairs", 5, 8, false, trumpTractor, "AS 9S 9S 2S", "2S 7S 7S 3D", false, {}},
        {"two of three trump pairs", 5, 8, false, trumpTractor, "9S 9S 2S 2S", "7S 7S AS 3D", true,
         {4, 3, 8, 1, 2, "2 2S 2S 0 2 9S 9S 0"}},
        {"exactly four trumps", 5, 8, false, trumpTractor, "AS KS 9S 7S", "3D 4D", true,
         {4, 3, 8, 1, 1, "1 7S 0 1 9S 0 1 KS 0 1 AS 0"}},
        {"trump tractor held back", 5, 8, false, trumpTractor, "AS KS 9S 7S", "3S 3S 4S 4S", false, {}},
        {"side cards while holding trump", 5, 8, false, trumpTractor, "3H 3H 4H 4H", "2S", false, {}},
        {"side tractor without trump", 5, 8, false, trumpTractor, "3H 3H 4H 4H", "2D", true,
         {4, 4, 4, 0, 4, "4H 4H 3H 3H"}},
        {"lowest of a longer tractor", 5, 8, false, heartTractor, "JH JH QH QH", "KH KH 2H 2H", true,
         {4, 4, 4, 0, 4, "QH QH JH JH"}},
        {"pairs while a longer tractor is held", 5, 8, false, heartTractor, "JH JH 2H 2H", "KH KH QH QH", false, {}},
        {"both pairs of the hand", 5, 8, false, heartTractor, "JH JH 7H 7H", "2H AD", true,
         {4, 3, 4, 0, 2, "2 7H 7H 0 2 JH JH 0"}},
        {"a pair held back", 5, 8, false, heartTractor, "JH JH 7H 2H", "2H", false, {}},
        {"mixed with every led card", 5, 8, false, heartTractor, "JH 7H 3D 3D", "4C", true,
         {4, 3, 9, 0, 3, "JH 7H 3D 3D"}},
        {"mixed keeping a led card back", 5, 8, false, heartTractor, "JH 3D 3D 4C", "7H", false, {}},
        {"mixed without led cards", 5, 8, false, heartTractor, "3C 3D 3D 4C", "AS", true,
         {4, 3, 9, 0, 0, "4C 3C 3D 3D"}},
        {"trump tractor on a side tractor", 5, 8, false, heartTractor, "3S 3S 4S 4S", "2D", true,
         {4, 4, 8, 1, 4, "4S 4S 3S 3S"}},
        {"trump pairs on a side tractor", 5, 8, false, heartTractor, "3S 3S 7S 7S", "2D", true,
         {4, 3, 8, 1, 2, "2 3S 3S 0 2 7S 7S 0"}},
    });
}

// Passes the codes straight through, without card names or a Deal, so the tests below can hand
// over codes and masks of their own choice. Level 5 with spades as trump is fixed for all of them.
PlayRequest Request(const std::vector<CardCode>& hand, SlotMask raised, bool leads, LeadState lead = {}) {
    return test::MakeRequest(hand, raised, leads, lead, RuleContext{5, HsSpade});
}

// Both values lie above 127, where a signed byte would turn negative. The two cards also differ in
// their third argument, 0x33 and 0, and still count as a pair, so that part must stay out of the
// comparison.
TEST(PlayCheck, IndexIsSentAsItsUnsignedByte) {
    const std::vector<CardCode> hand = {MakeCard(HsHeart, PmAce, 0x33, 200), MakeCard(HsHeart, PmAce, 0, 255)};
    const PlayVerdict v = CheckPlay(Request(hand, 0b11, true));
    ASSERT_TRUE(v.legal());
    EXPECT_EQ(v.packet[PlayTypeByte], CpPair);
    EXPECT_EQ(v.packet[22], 200);
    EXPECT_EQ(v.packet[23], 255);
}

// Callers can tell an empty selection from a bad one by the outcome, and the count is 0 so that no
// slot is taken as played.
TEST(PlayCheck, NothingRaisedIsNoPlayAndNoRefusal) {
    const auto hand = test::Cards("AH 3S");
    const PlayVerdict v = CheckPlay(Request(hand, 0, true));
    EXPECT_EQ(v.outcome, PlayOutcome::NothingRaised);
    EXPECT_EQ(v.count, 0);
}

TEST(PlayCheck, DataNoHandCanHoldIsRefused) {
    auto deck = test::TwoDecks();
    std::vector<CardCode> big(deck.begin(), deck.begin() + HandSlots);
    EXPECT_EQ(CheckPlay(Request(big, (SlotMask{1} << 26) - 1, true)).outcome, PlayOutcome::Refused);  // 26 raised
    EXPECT_EQ(CheckPlay(Request(big, ~SlotMask{0}, false, Lead(33, CpThrow, 9, false))).outcome, PlayOutcome::Refused);
    PlayRequest tooLong = Request(big, 1, true);
    // Only slot 0 is raised, so the refusal cannot come from the number of raised cards; the hand
    // count itself is over the limit.
    tooLong.handCount = HandSlots + 1;
    EXPECT_EQ(CheckPlay(tooLong).outcome, PlayOutcome::Refused);

    // These are faces outside the deck, suits that are not among 1, 2, 4 and 8, a joker carrying
    // the heart suit, and two equal codes that would look like a pair if only equality were
    // tested.
    const std::vector<std::vector<CardCode>> odd = {
        {MakeCard(HsHeart, 0)}, {MakeCard(HsHeart, 1)}, {MakeCard(HsHeart, 17)}, {MakeCard(HsHeart, 255)},
        {MakeCard(3, 9)}, {MakeCard(0, 9)}, {MakeCard(HsHeart, PmSmallJoker)}, {MakeCard(15, 200), MakeCard(15, 200)}};
    // The mask raises the entire hand: 1 for one card, 0b11 for the pair. No card is left behind
    // that could be the reason for a refusal.
    for (const auto& hand : odd)
        EXPECT_EQ(CheckPlay(Request(hand, (SlotMask{1} << hand.size()) - 1, true)).outcome, PlayOutcome::Refused)
            << std::hex << hand[0];

    // A lead count larger than the hand: the counts can never match.
    const auto small = test::Cards("AH 3H");
    EXPECT_EQ(CheckPlay(Request(small, 0b11, false, Lead(30, CpThrow, 4, false, 1, 30))).outcome,
              PlayOutcome::Refused);
    // The count of 2 fits the play here, so the unknown lead type 7 is what gets refused.
    EXPECT_EQ(CheckPlay(Request(small, 0b11, false, Lead(2, 7, 4, false))).outcome, PlayOutcome::Refused);
}

TEST(PlayCheck, ElementsThatCannotCarryThePlayAreRefused) {
    // Three equal cards (no two decks hold them): the throw elements cannot carry all.
    EXPECT_FALSE(Deal(5, 8, "3H 3H 3H 4H", "AS").check(NoLead, true).legal());
    // Elements that would pass the packet's end are not written past it.
    const auto cards = test::Cards("3H 7H 9H");
    PaiDetail d;
    // 3H, 7H and 9H are no neighbours and no pairs, so the analysis yields three singles. Each
    // takes three bytes when written: the type 1, the card and the closing 0.
    newchupaidetail(cards.data(), 3, HsHeart, RuleContext{5, 8}, d);
    GamePacket p{};
    // Four bytes hold the first single but not the second, which would need six. The call answers
    // -1, yet the 1 at the start of the span shows that the first element has been written. After
    // a failure the buffer is therefore not untouched and must not be sent.
    EXPECT_EQ(FormatSend(std::span(p).last(4), cards.data(), d, FormatTopSide), -1);
    EXPECT_EQ(p[PktSize - 4], 1);
    EXPECT_EQ(FormatSend(PlayCardBytes(p), cards.data(), d, FormatTopSide), 3);
}

// played holds slot numbers, not cards, and runs upward through the hand. The play itself is legal
// because 9C is the only club held, so 3H may fill the second place of the club pair.
TEST(PlayCheck, SlotsOfThePlayInHandOrder) {
    const Deal deal(5, 8, "3H 9C", "AS 7H 2D");
    const PlayVerdict v = deal.check(Lead(2, CpPair, 2, false));
    ASSERT_EQ(v.count, 2);
    for (int k = 0; k < v.count; ++k) EXPECT_EQ(deal.selection()[k], deal.hand[v.played[k]]);
    EXPECT_LT(v.played[0], v.played[1]);
}

}  // namespace
}  // namespace tavlo
