/*
 * Sorts a set of cards into ranks and finds its singles, pairs and runs of pairs. newchupaidetail
 * maps cards to ranks, counts them, then walks the steps from BuildSteps, on which neighbouring
 * pairs make a tractor. GetHuaSe finds the suit that the choice of steps depends on, and
 * ClassifyChuPai uses both to name a play. The functions keep no state between calls; the analysis
 * goes into the caller's PaiDetail.
 */
#include "cards/analysis.h"

#include <algorithm>

namespace tavlo {

namespace {

enum class Mode { Side, Trump, NoTrump };

// One step of the run scan: the ranks lo..hi count as one position of the trump order
// (the three off-suit level ranks share a step); an isolated step links to nothing.
struct Step {
    std::int8_t lo, hi;
    bool isolated;
};

// The longest list has 17 steps: 13 plain ranks when the level is not one of them, and four above.
constexpr int MaxSteps = 24;

int BuildSteps(Mode mode, int suit, int level, Step* steps) {
    int n = 0;
    if (mode == Mode::NoTrump && suit == 0) {
        // Without a trump suit, pairs of level cards link to nothing, while a pair of each joker
        // makes a run of 4 cards.
        for (int r = 15; r <= 18; ++r) steps[n++] = Step{static_cast<std::int8_t>(r), static_cast<std::int8_t>(r), true};
        steps[n++] = Step{19, 19, false};
        steps[n++] = Step{20, 20, false};
        return n;
    }
    // Leaving out the level rank makes its neighbours consecutive: at level 7, pairs of 6 and 8
    // form a tractor.
    for (int r = RankLow; r <= PmAce; ++r)
        if (r != level) steps[n++] = Step{static_cast<std::int8_t>(r), static_cast<std::int8_t>(r), false};
    if (mode == Mode::Trump) {
        steps[n++] = Step{15, 17, false};
        steps[n++] = Step{18, 18, false};
        steps[n++] = Step{19, 19, false};
        steps[n++] = Step{20, 20, false};
    }
    return n;
}

// The rank of the step's pair: the step's rank with exactly two cards (the highest one
// in the off-suit level step), or 0.
int StepPair(const PaiDetail& d, const Step& s) {
    for (int r = s.hi; r >= s.lo; --r)
        if (d.count[r] == 2) return r;
    return 0;
}

}  // namespace

void newchupaidetail(const CardCode* cards, int count, int suit, const RuleContext& rules, PaiDetail& out) {
    out = PaiDetail{};
    count = std::clamp(count, 0, static_cast<int>(HandSlots));
    const int zhu = rules.zhu;
    const Mode mode = zhu == 0 ? Mode::NoTrump : (suit == zhu ? Mode::Trump : Mode::Side);

    // Trump order of level cards: 15 + suit row, with the trump suit's row exchanged
    // against 18 (spades); with no trump suit diamonds and spades exchange.
    int swapRank = 18;
    // With zhu 2 the swap rank is 16: the trump suit's level card moves from 16 to 18 and the
    // spade one from 18 to 16.
    if (zhu >= 0 && zhu <= 15) swapRank = 15 + BitToIndex(static_cast<std::int16_t>(zhu));

    for (int i = 0; i < count; ++i) {
        const CardCode c = cards[i];
        const int face = CardFace(c);
        int rank = 0;
        if (face >= 2 && face <= PmBigJoker) {
            if (mode == Mode::Side) rank = face;
            else if (face == PmSmallJoker) rank = 19;
            else if (face == PmBigJoker) rank = 20;
            else if (face == rules.level) {
                rank = 15 + BitToIndex(static_cast<std::int16_t>(CardSuit(c)));
                if (rank == swapRank) rank = 18;
                else if (rank == 18) rank = swapRank;
            } else rank = face;
        }
        // A face out of range keeps rank 0 and is dropped here, before it can index a table.
        if (rank < RankLow || rank > RankHigh) continue;
        const int k = ++out.count[rank];
        // Positions index cards and default to 0, so first means something only where count is at
        // least 1, and second where it is at least 2.
        if (k == 1) out.first[rank] = static_cast<std::int16_t>(i);
        else if (k == 2) out.second[rank] = static_cast<std::int16_t>(i);
    }

    Step steps[MaxSteps];
    const int nSteps = BuildSteps(mode, suit, rules.level, steps);
    for (int s = 0; s < nSteps; ++s)
        for (int r = steps[s].lo; r <= steps[s].hi; ++r)
            out.structure[r] = out.count[r] == 1 ? 1 : (out.count[r] == 2 ? 2 : 0);

    // Runs of consecutive steps holding a pair.
    int runPairs[MaxSteps];
    int runLen = 0;
    auto closeRun = [&] {
        if (runLen > 0) out.LDlength = std::max(out.LDlength, 2 * runLen);
        if (runLen >= 2) {
            const int length = 2 * runLen, lo = runPairs[0], hi = runPairs[runLen - 1];
            // Empty ranks inside the run get its length too, so a reader of structure must also
            // check count to find the pairs.
            for (int r = lo; r <= hi; ++r)
                if (out.count[r] == 0) out.structure[r] = static_cast<std::int16_t>(length);
            for (int p = 0; p < runLen; ++p) {
                out.structure[runPairs[p]] = static_cast<std::int16_t>(length);
                out.tractorStart[runPairs[p]] = static_cast<std::int8_t>(lo);
            }
        }
        runLen = 0;
    };
    for (int s = 0; s < nSteps; ++s) {
        const int pair = StepPair(out, steps[s]);
        // A step without a pair ends the run; an isolated step ends it both before and after its
        // own pair.
        if (steps[s].isolated || pair == 0) closeRun();
        if (pair != 0) runPairs[runLen++] = pair;
        if (steps[s].isolated) closeRun();
    }
    closeRun();

    for (int r = RankLow; r <= RankHigh; ++r) {
        const int st = out.structure[r];
        if (st == 1) out.paiShape |= ShapeSingles;
        else if (st == 2) out.paiShape |= ShapePairs;
        else if (st >= 4) out.paiShape |= ShapeTractors;
    }
}

// The first card that is neither a joker nor a level card sets the suit; with none, the trump code
// stands, as it does for an empty set. At level 7, a 7 and a 9 of the same side suit are mixed,
// because the 7 is trump.
int GetHuaSe(const CardCode* cards, int count, const RuleContext& rules) {
    int candidate = rules.zhu;
    for (int i = 0; i < count; ++i) {
        const int face = CardFace(cards[i]);
        if (face < PmSmallJoker && face != rules.level) {
            candidate = CardSuit(cards[i]);
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        const CardCode c = cards[i];
        if (candidate == rules.zhu) {
            if (!IsZhu(c, rules.level, rules.zhu)) return HsMixed;
        } else if (CardSuit(c) != candidate || CardFace(c) == rules.level) {
            return HsMixed;
        }
    }
    return candidate;
}

bool IsPairAt(const CardCode* cards, int count, int i) {
    if (count != 2 || i < 0 || i + 1 >= count) return false;
    return SameCard(cards[i], cards[i + 1]);
}

int ClassifyChuPai(int count, const CardCode* cards, const RuleContext& rules, PaiDetail& detail) {
    if (count <= 0) return 0;
    if (count == 1) return CpSingle;
    if (count == 2) return IsPairAt(cards, 2, 0) ? CpPair : CpThrow;
    // Odd counts return before the analysis and leave detail as the caller passed it.
    if (count % 2 != 0) return CpThrow;
    newchupaidetail(cards, count, GetHuaSe(cards, count, rules), rules, detail);
    // All the cards must lie in one run: at level 9, 5566 gives LDlength 4 and is a tractor, while
    // 5577 gives 2 and is a throw.
    return count == detail.LDlength ? CpTractor : CpThrow;
}

}  // namespace tavlo
