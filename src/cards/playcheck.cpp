/*
 * Decides whether the raised cards may be played and, if so, encodes them as a packet. CheckPlay
 * builds one Judge per request; its run collects and validates the raised cards, then turns to the
 * lead rules or to the follow rule for the led type. These rules share the selection, its latest
 * analysis and the packet being filled: a rule sets the packet fields, then writes the cards
 * either as bare indexes or as elements through FormatSend. The packet reaches the verdict only
 * after a rule has accepted the play.
 */
#include "cards/playcheck.h"

#include "protocol/client_packets.h"

#include <algorithm>

namespace tavlo {

// Bytes past the end of out are dropped but still counted in pos, so the last line can return -1
// without writing out of bounds. A rank with three or more cards writes nothing, which leaves the
// result below the selection's size; Judge::elements relies on that to refuse the play.
int FormatSend(std::span<std::uint8_t> out, const CardCode* cards, const PaiDetail& d, int top) {
    std::size_t pos = 0;
    int written = 0;
    auto put = [&](int v) {
        if (pos < out.size()) out[pos] = static_cast<std::uint8_t>(v);
        ++pos;
    };
    auto element = [&](int r) {
        if (d.count[r] == 1) {
            put(ElementSingle), put(CardInd(cards[d.first[r]])), put(0);
            written += 1;
        } else if (d.count[r] == 2 && d.tractorStart[r] == 0) {
            put(ElementPair), put(CardInd(cards[d.first[r]])), put(CardInd(cards[d.second[r]])), put(0);
            written += 2;
        }
    };
    top = std::min(top, RankHigh);
    for (int r = RankLow; r <= top; ++r) {
        if (d.count[r] != 2 || d.tractorStart[r] != r) {
            element(r);
            continue;
        }
        // A tractor: its pairs upwards, then what lies loose inside its span.
        const int length = d.structure[r];
        // The pairs need not sit on neighbouring ranks, so last tracks where the tractor ends.
        // Pairs at ranks 5 and 6 with structure 4 give 4, 2, four indexes, 0.
        int last = r;
        put(ElementTractor), put(length / 2);
        for (int q = r; q <= RankHigh; ++q) {
            if (d.tractorStart[q] != r || d.count[q] != 2) continue;
            put(CardInd(cards[d.first[q]])), put(CardInd(cards[d.second[q]]));
            written += 2;
            last = q;
        }
        put(0);
        for (int q = r + 1; q < last; ++q) element(q);
        // The ranks inside the span are already written, so the walk resumes after the tractor.
        r = last;
    }
    return pos > out.size() ? -1 : written;
}

namespace {

// Good for one run only: the selection, analysis and packet build up in the members.
class Judge {
public:
    explicit Judge(const PlayRequest& rq) : rq_(rq), rules_(rq.rules), lead_(rq.lead) {}

    PlayVerdict run() {
        if (!rq_.hand || rq_.handCount < 0 || rq_.handCount > HandSlots) return refuse();
        for (int i = 0; i < rq_.handCount; ++i) {
            if (!(rq_.raised >> i & 1u)) continue;
            if (n_ == MaxPlayCards) return refuse();  // more than a hand can play
            // Slots are taken in ascending order, so sel_ keeps the hand's order and sel_[k] is
            // the card in slot played[k].
            v_.played[static_cast<std::size_t>(n_)] = static_cast<std::int8_t>(i);
            sel_[n_++] = rq_.hand[i];
        }
        v_.count = n_;
        if (n_ == 0) return v_;
        for (int k = 0; k < n_; ++k)
            if (!IsValidCard(sel_[k])) return refuse();
        // Only the lead rules use this type; a follower is judged by the type and size of the
        // lead.
        const int type = ClassifyChuPai(n_, sel_, rules_, detail_);
        p_ = MakeChuPaiPacket(rq_.seatBit, rq_.leads);
        const bool ok = rq_.leads ? leadRules(type) : followRules();
        if (!ok) return refuse();
        v_.outcome = PlayOutcome::Legal;
        v_.packet = p_;
        return v_;
    }

private:
    // ---- facts about cards, the hand and the selection ----
    bool zhu(CardCode c) const { return IsZhu(c, rules_.level, rules_.zhu); }
    int zhuFlag(int suit) const { return suit == rules_.zhu ? 1 : 0; }
    // True when a card follows the lead. With a side suit led, a level card of that suit does not
    // count: at level 10 the ten of hearts cannot answer a heart lead.
    bool led(CardCode c) const {
        if (lead_.zhu) return zhu(c);
        return CardSuit(c) == lead_.hs && CardFace(c) != rules_.level;
    }
    int countInHand(bool (Judge::*test)(CardCode) const) const {
        int k = 0;
        for (int i = 0; i < rq_.handCount; ++i) k += (this->*test)(rq_.hand[i]) ? 1 : 0;
        return k;
    }
    int handLed() const { return countInHand(&Judge::led); }
    int handZhu() const { return countInHand(&Judge::zhu); }
    int selLed() const {
        int k = 0;
        for (int i = 0; i < n_; ++i) k += led(sel_[i]) ? 1 : 0;
        return k;
    }
    // Counts led pairs by comparing neighbours, so equal cards must lie side by side. Pairs
    // outside the led suit add nothing.
    int pairsIn(const CardCode* cards, int count) const {
        int k = 0;
        for (int j = 0; j + 1 < count; ++j)
            if (SameCard(cards[j], cards[j + 1]) && led(cards[j]) && led(cards[j + 1])) ++k;
        return k;
    }
    int handPairs() const { return pairsIn(rq_.hand, rq_.handCount); }
    int playPairs() const { return pairsIn(sel_, n_); }
    // The hand's led cards in hand order, analysed with the given suit.
    PaiDetail handLedDetail(int suit) const {
        // Large enough because run has already limited handCount to HandSlots.
        CardCode cards[HandSlots];
        int k = 0;
        for (int i = 0; i < rq_.handCount; ++i)
            if (led(rq_.hand[i])) cards[k++] = rq_.hand[i];
        PaiDetail d;
        newchupaidetail(cards, k, suit, rules_, d);
        return d;
    }
    // Replaces detail_, which elements reads later; a value needed from an earlier analysis must
    // be copied first.
    void analyse(int suit) { newchupaidetail(sel_, n_, suit, rules_, detail_); }

    // ---- packet ----
    void fields(int count, int type, int suit, int trump, int shape) {
        SetPlayFields(p_, {count, type, suit, trump, shape});
    }
    // The ind bytes in selection order.
    bool plain() {
        const std::span<std::uint8_t> out = PlayCardBytes(p_);
        for (int k = 0; k < n_; ++k) out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(CardInd(sel_[k]));
        return true;
    }
    // The throw elements of the last analysis of the selection; a set the elements cannot
    // carry whole (three equal cards, faces past the walk) is refused.
    bool elements(int top) { return FormatSend(PlayCardBytes(p_), sel_, detail_, top) == n_; }
    // With a side suit the walk ends at the ace, so a card ranked higher stays unwritten and
    // elements refuses the play.
    int top(int suit) const { return suit == rules_.zhu ? FormatTopTrump : FormatTopSide; }

    // ---- lead ----
    bool leadRules(int type) {
        const int s = GetHuaSe(sel_, n_, rules_);
        switch (type) {
        case CpSingle:
            fields(1, CpSingle, s, zhu(sel_[0]) ? 1 : 0, 0);
            return plain();
        case CpPair:
            fields(2, CpPair, s, zhu(sel_[0]) ? 1 : 0, 0);
            return plain();
        case CpThrow:
            if (s == HsMixed) return false;
            analyse(s);
            fields(n_, CpThrow, s, zhuFlag(s), detail_.paiShape);
            return elements(top(s));
        case CpTractor:
            if (s == HsMixed) return false;
            analyse(s);
            // The tractor must take in the whole selection, with no card left over.
            if (n_ != detail_.LDlength) return false;
            fields(n_, CpTractor, s, zhuFlag(s), detail_.paiShape);
            return plain();
        default:
            return false;
        }
    }

    // ---- follow ----
    bool followRules() {
        if (n_ != lead_.num) return false;
        switch (lead_.type) {
        case CpSingle: return followSingle();
        case CpPair: return followPair();
        case CpThrow: return followThrow();
        case CpTractor: return followTractor();
        default: return false;
        }
    }

    bool followSingle() {
        if (n_ != 1) return false;
        const CardCode c = sel_[0];
        // Another suit is allowed only when the hand holds no led card.
        if (!led(c) && handLed() > 0) return false;
        fields(1, CpSingle, CardSuit(c), zhu(c) ? 1 : 0, 0);
        return plain();
    }

    bool followPair() {
        if (n_ != 2) return false;
        const CardCode c0 = sel_[0], c1 = sel_[1];
        const int h = GetHuaSe(sel_, 2, rules_);
        if (SameCard(c0, c1)) {
            bool ok;
            if (h == lead_.hs) {
                if (!lead_.zhu || zhu(c0)) ok = true;
                else ok = handPairs() == 0 && handZhu() == 0;
            } else {
                // A pair from elsewhere needs a hand without any led card, not just without a led
                // pair.
                ok = handPairs() == 0 && handLed() == 0;
            }
            if (!ok) return false;
            fields(2, CpPair, CardSuit(c0), zhu(c0) ? 1 : 0, 0);
            return plain();
        }
        // Two different cards are refused while the hand still has a led pair to play.
        if (handPairs() > 0) return false;
        if (!(led(c0) && led(c1))) {
            // The hand count includes the raised cards. With one heart in hand and a heart pair
            // led, heart and club pass, but club and spade are refused.
            const int inHand = handLed();
            if (inHand >= 2) return false;
            if (inHand == 1 && !led(c0) && !led(c1)) return false;
        }
        fields(2, CpThrow, h, zhu(c0) && zhu(c1) ? 1 : 0, ShapeSingles);
        if (h == HsMixed) return plain();
        // Two single elements.
        const std::span<std::uint8_t> out = PlayCardBytes(p_);
        // Each card takes three bytes, at offsets 0 and 3, in selection order rather than by rank.
        for (std::size_t k = 0; k < 2; ++k) {
            out[3 * k] = ElementSingle;
            out[3 * k + 1] = static_cast<std::uint8_t>(CardInd(sel_[k]));
            out[3 * k + 2] = 0;
        }
        return true;
    }

    bool followThrow() {
        const int m = GetHuaSe(sel_, n_, rules_);
        if (m == HsMixed) {
            const int inHand = handLed();
            // Mixed suits pass only if the led cards cannot fill the play and all of them are in
            // it: with three led cards against a throw of four, all three must be raised.
            if (inHand >= n_ || selLed() != inHand) return false;
            fields(n_, CpThrow, HsMixed, 0, 0);
            return plain();
        }
        if (m == lead_.hs) {
            analyse(m);
            const int pairs = playPairs(), lp = detail_.LDlength, sp = detail_.paiShape;
            // One pair or tractor makes up the whole selection, so it goes out under that type and
            // skips the shape checks below.
            if (n_ == lp) {
                fields(n_, n_ < 3 ? CpPair : CpTractor, m, zhuFlag(m), sp);
                return plain();
            }
            const PaiDetail hand = handLedDetail(m);
            bool ok = true;
            // What the hand could have offered for the lead's shape decides what the selection
            // must contain. For shape 4 with four cards, a hand whose LDlength is 4 refuses this
            // looser selection.
            switch (lead_.shape) {
            case 2:
            case 3:
                if (hand.paiShape >= 2) ok = pairs >= 1;
                break;
            case 4:
                ok = hand.LDlength < n_;
                break;
            case 5:
            case 6:
            case 7:
                if (hand.LDlength >= 3) ok = lp >= 3;
                break;
            default:
                break;
            }
            if (!ok) return false;
            analyse(lead_.hs);
            fields(n_, CpThrow, m, zhuFlag(m), sp);
            return elements(top(m));
        }
        // From here the selection is all of another suit, which needs a hand empty of led cards.
        if (handLed() > 0) return false;
        analyse(m);
        if (n_ == detail_.LDlength) {
            fields(n_, n_ < 3 ? CpPair : CpTractor, m, zhuFlag(m), 0);
            return plain();
        }
        fields(n_, CpThrow, m, zhuFlag(m), detail_.paiShape);
        return elements(top(m));
    }

    bool followTractor() {
        const int d = GetHuaSe(sel_, n_, rules_);
        if (d == HsMixed) {
            const int inHand = handLed();
            if (inHand == 0) {
                fields(n_, CpThrow, HsMixed, 0, 0);
                return plain();
            }
            // selLed cannot exceed n_, so a hand with more led cards than the play holds is
            // refused here too.
            if (selLed() < inHand) return false;
            analyse(HsMixed);
            fields(n_, CpThrow, HsMixed, 0, detail_.paiShape);
            return plain();
        }
        analyse(d);
        const int lp = detail_.LDlength, sp = detail_.paiShape;
        if (lead_.zhu) {
            if (d == rules_.zhu) {
                if (n_ == lp) {
                    fields(n_, CpTractor, d, 1, sp);
                    return plain();
                }
                // With no more trumps than the lead has cards, the play already uses them all and
                // there is no choice to check.
                if (handZhu() > lead_.num) {
                    if (handLedDetail(d).LDlength >= n_) return false;
                    const int hp = handPairs(), pp = playPairs(), need = lead_.num / 2;
                    // Pairs must be played as far as they go. Against a lead of four, need is 2: a
                    // hand with one pair plays it, a hand with three plays exactly two.
                    if (hp > 0 && !(hp < need ? pp == hp : pp == need)) return false;
                }
                analyse(d);
                fields(n_, CpThrow, d, 1, detail_.paiShape);
                return elements(FormatTopTrump);
            }
            // A side suit may answer a trump lead only when no trump is left in hand.
            if (handZhu() > 0) return false;
            if (n_ == lp) {
                fields(n_, CpTractor, d, 0, sp);
                return plain();
            }
            fields(n_, CpThrow, d, 0, sp);
            return elements(FormatTopSide);
        }
        if (d == lead_.hs) {
            if (n_ == lp) {
                fields(n_, CpTractor, d, zhuFlag(d), sp);
                return plain();
            }
            if (handLedDetail(d).LDlength >= n_) return false;
            // The same pair duty as for trumps: against six cards, a hand with one pair must play
            // that one and a hand with four must play three.
            if (playPairs() != std::min(handPairs(), lead_.num / 2)) return false;
            analyse(d);
            fields(n_, CpThrow, d, zhuFlag(d), detail_.paiShape);
            return elements(FormatTopSide);
        }
        if (handLed() > 0) return false;
        // Loose cards go out as a throw; a full tractor of another suit keeps its type.
        if (lp < n_) {
            fields(n_, CpThrow, d, zhuFlag(d), sp);
            return elements(top(d));
        }
        fields(n_, CpTractor, d, zhuFlag(d), sp);
        return plain();
    }

    // Keeps the slots and count gathered so far, while the verdict's packet stays empty.
    PlayVerdict refuse() {
        v_.outcome = PlayOutcome::Refused;
        v_.count = n_;
        return v_;
    }

    // Held by reference, so the request must outlive the Judge; CheckPlay uses it within one
    // expression.
    const PlayRequest& rq_;
    const RuleContext rules_;
    const LeadState lead_;
    PlayVerdict v_;
    GamePacket p_{};
    CardCode sel_[MaxPlayCards]{};
    int n_ = 0;
    PaiDetail detail_;
};

}  // namespace

PlayVerdict CheckPlay(const PlayRequest& request) { return Judge(request).run(); }

}  // namespace tavlo
