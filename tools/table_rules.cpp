/*
 * Turns cards into plays, plays into packet bytes and finished tricks into a winner, without
 * keeping state between calls. Choices are made as slot masks, where bit i stands for hand[i], so
 * the hand has to be sorted first and keep its order while a mask is in use. A bot's choice takes
 * the client's route: the mask becomes inds, Judge runs the play check, and ReadChuPai reads the
 * packet the check produced. The resulting Play then serves both WriteDaPai and LeadOf, while
 * TrickWinner works from the bare cards.
 */
#include "table_rules.h"

#include "cards/analysis.h"
#include "cards/hints.h"
#include "cards/sorting.h"

#include <algorithm>

namespace tavlo::tablegame {

std::vector<CardCode> ShuffledDeck(std::mt19937& rng) {
    static constexpr std::uint8_t suits[4] = {HsDiamond, HsClub, HsHeart, HsSpade};
    std::vector<CardCode> deck;
    for (int ind = 0; ind < DeckCards; ++ind) {
        // Two equal decks of 54: ind 14 gives k = 14, the club 3, and ind 68 gives the same card
        // again. Only the ind tells such twins apart. k 52 and 53 are the jokers, which keep suit
        // 0.
        const int k = ind % 54;
        std::uint8_t hs = 0, pm = PmSmallJoker;
        if (k < 52) hs = suits[k / 13], pm = static_cast<std::uint8_t>(2 + k % 13);
        else if (k == 53) pm = PmBigJoker;
        deck.push_back(MakeCard(hs, pm, 0, static_cast<std::uint8_t>(ind)));
    }
    // A deck uses up 107 draws of the caller's generator, so the next deck differs, yet a seed
    // repeats the whole series as long as nothing else draws in between.
    for (std::size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[rng() % (i + 1)]);
    return deck;
}

void SortHand(std::vector<CardCode>& hand, const RuleContext& rules) {
    sortbyhs(hand.data(), static_cast<int>(hand.size()), rules.level);
    sortbyval(hand.data(), static_cast<int>(hand.size()), rules.level, rules.zhu);
}

// The output is reset first and filled on the way, so after a false return it may hold part of a
// play and must not be used.
bool ReadChuPai(const GamePacket& p, Play& out) {
    out = Play{};
    out.count = p[PlayCountByte];
    out.type = p[PlayTypeByte];
    out.suit = p[PlaySuitByte];
    out.trump = p[PlayTrumpByte];
    out.shape = p[PlayShapeByte];
    if (out.count < 1 || out.count > DealtCards) return false;
    std::size_t at = PlayCardsByte;
    if (!ElementForm(out.type, out.suit)) {
        for (int k = 0; k < out.count; ++k) out.inds.push_back(p[at + static_cast<std::size_t>(k)]);
        return true;
    }
    // An element is its code, for a tractor the number of pairs, the inds, and a closing byte.
    // With a count of 3, the bytes 2, 10, 64, 0, 1, 7, 0 give a pair and a single.
    while (static_cast<int>(out.inds.size()) < out.count) {
        // The shortest element, a single, needs three bytes: code, ind and closing byte.
        if (at + 2 >= p.size()) return false;
        const int code = p[at];
        int cards = 0;
        // A tractor states pairs, so 4 followed by 2 means four cards. An unknown code or zero
        // pairs leaves cards at 0 and is refused, which also keeps the loop from standing still.
        if (code == 1 || code == 2) cards = code;
        else if (code == 4) cards = 2 * p[at + 1];
        if (cards == 0) return false;
        const std::size_t first = at + (code == 4 ? 2 : 1), end = first + static_cast<std::size_t>(cards);
        if (end >= p.size()) return false;  // the element's closing byte must fit too
        for (std::size_t i = first; i < end; ++i) out.inds.push_back(p[i]);
        out.elements.push_back({code, cards});
        at = end + 1;
    }
    // The last element can overshoot: a count of 3 sent as two pairs yields four inds and is
    // refused.
    return static_cast<int>(out.inds.size()) == out.count;
}

void WriteDaPai(GamePacket& p, const Play& play, const std::vector<CardCode>& byInd) {
    p[PlayCountByte] = static_cast<std::uint8_t>(play.count);
    p[PlayTypeByte] = static_cast<std::uint8_t>(play.type);
    p[PlaySuitByte] = static_cast<std::uint8_t>(play.suit);
    p[PlayTrumpByte] = static_cast<std::uint8_t>(play.trump);
    p[PlayShapeByte] = static_cast<std::uint8_t>(play.shape);
    std::size_t at = PlayCardsByte;
    // The position moves on even past the end, so a play too long for the packet is cut off
    // instead of written outside it.
    auto put = [&](int v) {
        if (at < p.size()) p[at] = static_cast<std::uint8_t>(v);
        ++at;
    };
    auto card = [&](int ind) {
        const CardCode c = byInd[static_cast<std::size_t>(ind)];
        put(CardFace(c)), put(CardSuit(c));
    };
    if (play.elements.empty()) {
        for (int ind : play.inds) card(ind);
        return;
    }
    std::size_t next = 0;
    // The inds are consumed in element order, so the card counts of the elements must add up to no
    // more than the inds. A pair goes out as 2, face, suit, face, suit, 0.
    for (const Element& e : play.elements) {
        put(e.code);
        if (e.code == 4) put(e.cards / 2);
        for (int k = 0; k < e.cards; ++k) card(play.inds[next++]);
        put(0);
    }
}

LeadState LeadOf(const Play& play) {
    LeadState lead;
    lead.num = play.count;
    lead.type = play.type;
    lead.hs = play.suit;
    lead.zhu = play.trump == 1;
    lead.shape = play.shape;
    for (const Element& e : play.elements) lead.singles += e.code == 1 ? 1 : 0;
    return lead;
}

PlayVerdict Judge(const std::vector<CardCode>& hand, const std::vector<int>& inds, bool leads, const LeadState& lead,
                  const RuleContext& rules) {
    // Translates inds to positions in the hand. An ind the hand lacks sets no bit and a repeated
    // one sets the same bit again, so the check may see fewer cards than were listed.
    SlotMask raised = 0;
    for (int ind : inds)
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (CardInd(hand[i]) == ind) raised |= SlotMask{1} << i;
    PlayRequest rq;
    rq.hand = hand.data();
    rq.handCount = static_cast<int>(hand.size());
    rq.raised = raised;
    rq.leads = leads;
    rq.lead = lead;
    rq.rules = rules;
    return CheckPlay(rq);
}

namespace {

bool Led(CardCode c, const LeadState& lead, const RuleContext& rules) {
    if (lead.zhu) return IsZhu(c, rules.level, rules.zhu);
    // A level card of the led suit does not count as that suit: at level 5 with hearts led, the
    // heart 5 is no follow.
    return CardSuit(c) == lead.hs && CardFace(c) != rules.level;
}

// As many led pairs as the hand holds (up to the lead's count), then led cards, then any;
// the lowest first, which are the last slots of the sorted hand.
SlotMask PlainFollow(const std::vector<CardCode>& hand, const LeadState& lead, const RuleContext& rules) {
    const int n = static_cast<int>(hand.size());
    SlotMask mask = 0;
    int chosen = 0;
    auto take = [&](int i) {
        mask |= SlotMask{1} << i;
        ++chosen;
    };
    auto free = [&](int i) { return !(mask >> i & 1u); };
    // Twins are found only as neighbours, hence the need for a sorted hand. For a lead of five
    // this takes at most two pairs and leaves one card to the passes below; for a single it takes
    // none.
    for (int i = n - 1; i > 0 && chosen + 2 <= lead.num; --i)
        if (free(i) && free(i - 1) && Led(hand[i], lead, rules) && SameCard(hand[i], hand[i - 1])) take(i), take(i - 1);
    // The second pass drops the suit condition, so a hand short of led cards still fills up to the
    // lead's count.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = n - 1; i >= 0 && chosen < lead.num; --i)
            if (free(i) && (pass == 1 || Led(hand[i], lead, rules))) take(i);
    return mask;
}

std::vector<int> IndsOf(const std::vector<CardCode>& hand, SlotMask mask) {
    std::vector<int> inds;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (mask >> i & 1u) inds.push_back(CardInd(hand[i]));
    return inds;
}

// Strength inside the trick: plain cards by face, trump-suit cards above them, then the
// level cards of the other suits (equal to each other), the trump suit's, the jokers.
int Strength(CardCode c, const RuleContext& rules) {
    const int face = CardFace(c);
    if (face == PmBigJoker) return 100;
    if (face == PmSmallJoker) return 99;
    if (face == rules.level) return CardSuit(c) == rules.zhu ? 98 : 97;
    // Faces end at 14, so the offset puts the lowest trump-suit card above every side ace (a 3 is
    // worth 63) and the highest, 74, below the level cards.
    return CardSuit(c) == rules.zhu ? 60 + face : face;
}

// The run is measured in cards, not pairs, because TrickWinner compares it with the size of the
// play: a tractor of two pairs has a run of 4.
struct Shape {
    int pairs = 0, run = 0;
};

Shape ShapeOf(const std::vector<CardCode>& cards, const RuleContext& rules) {
    PaiDetail d;
    const int n = static_cast<int>(cards.size());
    newchupaidetail(cards.data(), n, GetHuaSe(cards.data(), n, rules), rules, d);
    Shape s;
    for (int r = RankLow; r <= RankHigh; ++r) s.pairs += d.count[r] == 2 ? 1 : 0;
    s.run = d.LDlength;
    return s;
}

}  // namespace

Play BotPlay(const std::vector<CardCode>& hand, bool leads, const LeadState& lead, const RuleContext& rules) {
    const int n = static_cast<int>(hand.size());
    std::vector<SlotMask> tries;
    if (leads) tries.push_back(ChuPaiTishi(hand.data(), n));
    else tries = {PlainFollow(hand, lead, rules), YaPaiTishi(hand.data(), n, lead, rules)};
    Play play;
    for (SlotMask mask : tries) {
        // The first mask that passes is played. Reading the check's own packet back fills in type,
        // suit and elements, so they need not be worked out here.
        const PlayVerdict v = Judge(hand, IndsOf(hand, mask), leads, lead, rules);
        if (v.legal() && ReadChuPai(v.packet, play)) return play;
    }
    // Nothing the check accepts (it should not happen): the plain choice as loose singles.
    play = Play{};
    play.inds = IndsOf(hand, tries.front());
    play.count = static_cast<int>(play.inds.size());
    play.type = play.count == 1 ? CpSingle : CpThrow;
    // HsMixed keeps ElementForm false, which matches the empty element list: the cards travel in
    // the plain form.
    play.suit = HsMixed;
    return play;
}

int TrickWinner(const std::vector<std::vector<CardCode>>& plays, const RuleContext& rules) {
    if (plays.empty() || plays[0].empty()) return 0;
    const auto& lead = plays[0];
    const int n = static_cast<int>(lead.size());
    auto allOf = [](const std::vector<CardCode>& cards, auto pred) { return std::all_of(cards.begin(), cards.end(), pred); };
    const bool leadTrump = allOf(lead, [&](CardCode c) { return IsZhu(c, rules.level, rules.zhu); });
    const int leadSuit = CardSuit(lead[0]);
    const Shape leadShape = ShapeOf(lead, rules);
    const bool pairLead = n == 2 && SameCard(lead[0], lead[1]);
    const bool tractorLead = n >= 4 && leadShape.run == n;
    const bool throwLead = n > 1 && !pairLead && !tractorLead;

    auto rank = [&](const std::vector<CardCode>& cards) {
        int best = 0;
        for (CardCode c : cards) best = std::max(best, Strength(c, rules));
        return best;
    };
    // 2 is all trumps, 1 all in the led side suit, 0 anything else. One discard among trumps makes
    // the play a 0, which cannot win.
    auto cls = [&](const std::vector<CardCode>& cards) {
        if (allOf(cards, [&](CardCode c) { return IsZhu(c, rules.level, rules.zhu); })) return 2;
        if (!leadTrump && allOf(cards, [&](CardCode c) { return CardSuit(c) == leadSuit && CardFace(c) != rules.level; }))
            return 1;
        return 0;
    };
    auto fits = [&](const std::vector<CardCode>& cards, int c) {
        if (static_cast<int>(cards.size()) != n || c == 0) return false;
        if (throwLead) {
            // A throw can be beaten only by ruffing a side-suit one; higher cards of the same suit
            // do not count, and a throw of trumps stands.
            if (c != 2 || leadTrump) return false;
            const Shape s = ShapeOf(cards, rules);
            return s.pairs >= leadShape.pairs && s.run >= leadShape.run;
        }
        if (pairLead) return SameCard(cards[0], cards[1]);
        if (tractorLead) return ShapeOf(cards, rules).run >= n;
        return true;
    };
    int winner = 0, bestCls = leadTrump ? 2 : 1, bestRank = rank(lead);
    for (std::size_t k = 1; k < plays.size(); ++k) {
        const int c = cls(plays[k]);
        if (!fits(plays[k], c)) continue;
        const int r = rank(plays[k]);
        // Class goes before rank: on a side ace (14) a trump 3 wins, and a later trump 6 (66
        // against 63) takes over. The strict comparison leaves equal plays with the earlier one.
        if (c > bestCls || (c == bestCls && r > bestRank)) winner = static_cast<int>(k), bestCls = c, bestRank = r;
    }
    return winner;
}

int Points(const std::vector<CardCode>& cards) {
    int sum = 0;
    for (CardCode c : cards) sum += CardPoints(c);
    return sum;
}

}  // namespace tavlo::tablegame
