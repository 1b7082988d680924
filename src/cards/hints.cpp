/*
 * Works out which cards of a hand to raise as a hint, as a mask with bit i for slot i. YaPaiTishi
 * answers a lead: it builds a Hint, whose follow() gathers the cards of the led suit and hands
 * over to the method for the lead's type. Those methods choose by rank from newchupaidetail's
 * analysis or by position in the hand, and every choice ends in raise(). ChuPaiTishi hints at a
 * card to lead and looks only at the end of the hand.
 */
#include "cards/hints.h"

#include <algorithm>

namespace tavlo {

namespace {

// Serves one call of follow(): the candidates, the mask and the count only grow and are not reset.
// hand_ is borrowed and must outlive the object.
class Hint {
public:
    Hint(const CardCode* hand, int count, const LeadState& lead, const RuleContext& rules)
        : hand_(hand), n_(std::clamp(count, 0, static_cast<int>(HandSlots))), u_(lead.num), lead_(lead),
          rules_(rules) {}

    SlotMask follow() {
        // The lead asks for as many cards as the hand holds, so there is no choice to make.
        if (n_ == u_) {
            for (int i = 0; i < n_; ++i) raise(i);
            return mask_;
        }
        gatherCandidates();
        switch (lead_.type) {
        case CpSingle: single(); break;
        case CpPair: pair(); break;
        case CpThrow: throwLead(); break;
        case CpTractor: tractor(); break;
        default: break;
        }
        return mask_;
    }

private:
    void raise(int slot) {
        // Slots outside the hand and slots already raised are ignored, so callers may propose them
        // freely and raised_ stays equal to the number of bits in mask_.
        if (slot < 0 || slot >= n_) return;
        const SlotMask bit = SlotMask{1} << slot;
        if (mask_ & bit) return;
        mask_ |= bit;
        ++raised_;
    }
    void raiseCandidate(int k) {
        if (k >= 0 && k < k_) raise(slot_[k]);
    }
    void raiseAllCandidates() {
        for (int k = 0; k < k_; ++k) raise(slot_[k]);
    }
    // The hand's lowest cards, from the last slot leftwards, until m are raised.
    void fillTo(int m) {
        for (int i = n_ - 1; i >= 0 && raised_ < m; --i) raise(i);
    }
    // A pair never takes the hint past the lead's count.
    bool raisePair(int rank) {
        if (raised_ + 2 > u_) return false;
        raiseCandidate(detail_.first[rank]);
        raiseCandidate(detail_.second[rank]);
        return true;
    }

    void gatherCandidates() {
        for (int i = 0; i < n_; ++i) {
            const CardCode c = hand_[i];
            // A level card of the led side suit is trump, so it does not count as following that
            // suit.
            const bool led = lead_.zhu ? IsZhu(c, rules_.level, rules_.zhu)
                                       : CardSuit(c) == lead_.hs && CardFace(c) != rules_.level;
            if (!led) continue;
            cand_[k_] = c;
            slot_[k_++] = i;
        }
    }
    // The positions in detail_ index cand_, not the hand, so they must go through raiseCandidate,
    // which maps them back by slot_.
    void analyse() { newchupaidetail(cand_, k_, lead_.hs, rules_, detail_); }

    enum class Take { Pairs, TractorPairs, LonePairs, Singles, LoneSingles };
    bool takes(Take t, int r) const {
        const int count = detail_.count[r], st = detail_.structure[r];
        switch (t) {
        case Take::Pairs: return count == 2;
        case Take::TractorPairs: return count == 2 && st >= 4;
        case Take::LonePairs: return count == 2 && st == 2;
        case Take::Singles: return count == 1;
        case Take::LoneSingles: return count == 1 && st == 1;
        }
        return false;
    }
    // One stage: ranks upwards, ending once target cards are raised; runs only while the
    // lead's count is not reached.
    void stage(Take t, int target) {
        // target counts all cards raised so far, not those of this stage, so stages run one after
        // another share one total.
        if (raised_ >= u_) return;
        const bool pairs = t != Take::Singles && t != Take::LoneSingles;
        for (int r = RankLow; r <= RankHigh; ++r) {
            if (takes(t, r)) {
                if (!pairs) raiseCandidate(detail_.first[r]);
                else if (!raisePair(r)) return;
            }
            if (raised_ >= target) return;
        }
    }

    void single() {
        if (k_ >= 1) raiseCandidate(0);
        else raise(n_ - 1);
    }

    void pair() {
        if (k_ == 0) {
            fillTo(2);
        } else if (k_ == 1) {
            raiseCandidate(0);
            // Where the only candidate is itself the last slot, the slot before it joins it: with
            // five cards and the candidate in slot 4, slots 4 and 3 are raised.
            raise(slot_[0] == n_ - 1 ? n_ - 2 : n_ - 1);
        } else if (k_ == 2) {
            raiseAllCandidates();
        } else {
            analyse();
            for (int r = RankLow; r <= RankHigh; ++r) {
                if (detail_.count[r] == 2) {
                    raiseCandidate(detail_.first[r]);
                    raiseCandidate(detail_.second[r]);
                    return;
                }
            }
            raiseCandidate(0);
            raiseCandidate(1);
        }
    }

    void throwLead() {
        // With no more candidates than the lead has cards, all of them go, and the end of the hand
        // makes up the number.
        if (k_ <= u_) {
            raiseAllCandidates();
            fillTo(u_);
            return;
        }
        switch (lead_.shape) {
        case ShapeSingles:
            for (int k = 0; k < u_; ++k) raiseCandidate(k);
            return;
        case ShapePairs:
            analyse();
            stage(Take::Pairs, u_);
            stage(Take::Singles, u_);
            return;
        case ShapeSingles | ShapePairs:
            analyse();
            // Room is kept for the lead's singles: for five cards with one single, pairs stop at 4
            // cards and a single takes the fifth place.
            stage(Take::Pairs, u_ - lead_.singles);
            stage(Take::Singles, u_);
            return;
        case ShapeTractors:
        case ShapeTractors | ShapePairs:
            analyse();
            stage(Take::TractorPairs, u_);
            stage(Take::LonePairs, u_);
            stage(Take::Singles, u_);
            return;
        case ShapeTractors | ShapeSingles:
        case ShapeTractors | ShapePairs | ShapeSingles:
            analyse();
            stage(Take::TractorPairs, u_ - lead_.singles);
            stage(Take::LonePairs, u_);
            stage(Take::LoneSingles, u_);
            return;
        default:
            return;
        }
    }

    void tractor() {
        if (k_ < 4 || k_ == u_) {
            raiseAllCandidates();
            if (k_ < 4) fillTo(u_);
            return;
        }
        analyse();
        if (detail_.LDlength >= u_) {
            // A tractor at least as long as the lead's: its lowest u cards.
            int start = RankLow;
            while (start <= RankHigh && detail_.structure[start] < u_) ++start;
            if (start > RankHigh) return;
            const int length = detail_.structure[start];
            // With pairs of 5, 6 and 7 against a lead of four cards, start is 5 and length 6, and
            // the loop ends after the 6s. The count test skips empty ranks that carry the run's
            // length.
            for (int r = start; r <= RankHigh && raised_ < u_; ++r)
                if (detail_.structure[r] == length && detail_.count[r] == 2 && !raisePair(r)) break;
            return;
        }
        stage(Take::Pairs, u_);
        stage(Take::Singles, u_);
        // Needed when there are at least 4 candidates but fewer than the lead's cards: five
        // against six leave one place for the rest of the hand.
        fillTo(u_);
    }

    const CardCode* hand_;
    const int n_;
    const int u_;
    const LeadState lead_;
    const RuleContext rules_;
    CardCode cand_[HandSlots]{};
    int slot_[HandSlots]{};
    int k_ = 0;
    PaiDetail detail_;
    SlotMask mask_ = 0;
    int raised_ = 0;
};

}  // namespace

SlotMask ChuPaiTishi(const CardCode* hand, int count) {
    count = std::clamp(count, 0, static_cast<int>(HandSlots));
    if (count >= 3) {
        const SlotMask last = SlotMask{1} << (count - 1);
        // With five cards and an equal pair at the end, bits 4 and 3 are set, giving 24.
        return SameCard(hand[count - 2], hand[count - 1]) ? last | last >> 1 : last;
    }
    return count > 0 ? SlotMask{1} : SlotMask{0};
}

SlotMask YaPaiTishi(const CardCode* hand, int count, const LeadState& lead, const RuleContext& rules) {
    return Hint(hand, count, lead, rules).follow();
}

}  // namespace tavlo
