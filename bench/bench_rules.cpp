// Time of the card rules on full hands with the hardest leads: long throws and tractors
// that make the check analyse both the play and the hand.
#include "cards/analysis.h"
#include "cards/hints.h"
#include "cards/playcheck.h"
#include "cards/sorting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavlo;

namespace {

// Level 5, trump spades. The hand is long in hearts (pairs, two tractors) and trumps.
constexpr RuleContext kRules{5, HsSpade};

CardCode C(int hs, int pm, int ind) {
    return MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(pm), 0, static_cast<std::uint8_t>(ind));
}

std::vector<CardCode> Hand(int size) {
    const int cards[][2] = {
        {0, 16}, {0, 15}, {8, 5}, {8, 5}, {4, 5}, {8, 14}, {8, 14}, {8, 13}, {8, 13}, {8, 9}, {8, 3},  // trumps
        {4, 14}, {4, 14}, {4, 13}, {4, 13}, {4, 12}, {4, 11}, {4, 11}, {4, 10}, {4, 10}, {4, 8}, {4, 7}, {4, 7},
        {4, 3}, {4, 2},                                                                                // hearts
        {2, 14}, {2, 14}, {2, 9}, {2, 9}, {2, 8}, {1, 12}, {1, 12}, {1, 6}};                          // kitty
    std::vector<CardCode> hand;
    for (int i = 0; i < size; ++i) hand.push_back(C(cards[i][0], cards[i][1], 130 + i));
    sortbyhs(hand.data(), size, kRules.level);
    sortbyval(hand.data(), size, kRules.level, kRules.zhu);
    return hand;
}

// The hand's slots holding the given faces of one suit (each once per listed face).
SlotMask Pick(const std::vector<CardCode>& hand, int hs, std::vector<int> faces) {
    SlotMask mask = 0;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        auto it = std::find(faces.begin(), faces.end(), CardFace(hand[i]));
        if (CardSuit(hand[i]) == hs && it != faces.end()) {
            mask |= SlotMask{1} << i;
            faces.erase(it);
        }
    }
    return mask;
}

struct Scenario {
    LeadState lead;
    bool leads;
    int hs;
    std::vector<int> faces;
};

// 0: follow a heart throw of two tractors (8) with 8 hearts that are not one run.
// 1: follow a trump tractor of 6 with all three trump pairs, not one run.
// 2: lead a heart throw of 14 cards (tractors, pairs, singles).
// 3: follow a heart throw of tractor, pair and singles (8) with a run, pairs and singles.
const Scenario kScenarios[] = {
    {{8, CpThrow, HsHeart, false, ShapeTractors, 0}, false, HsHeart, {14, 14, 13, 13, 10, 10, 8, 7}},
    {{6, CpTractor, HsSpade, true, ShapeTractors, 0}, false, HsSpade, {14, 14, 13, 13, 5, 5}},
    {{}, true, HsHeart, {14, 14, 13, 13, 12, 11, 11, 10, 10, 8, 7, 7, 3, 2}},
    {{8, CpThrow, HsHeart, false, ShapeSingles | ShapePairs | ShapeTractors, 2}, false, HsHeart, {14, 14, 13, 13, 7, 7, 3, 2}},
};

PlayRequest Request(const std::vector<CardCode>& hand, const Scenario& s) {
    PlayRequest rq;
    rq.hand = hand.data();
    rq.handCount = static_cast<int>(hand.size());
    rq.raised = Pick(hand, s.hs, s.faces);
    rq.leads = s.leads;
    rq.seatBit = 1;
    rq.lead = s.lead;
    rq.rules = kRules;
    return rq;
}

void BM_Analysis(benchmark::State& state) {
    const auto hand = Hand(static_cast<int>(state.range(0)));
    PaiDetail d;
    for (auto _ : state) {
        newchupaidetail(hand.data(), static_cast<int>(hand.size()), HsHeart, kRules, d);
        benchmark::DoNotOptimize(d);
        newchupaidetail(hand.data(), static_cast<int>(hand.size()), HsSpade, kRules, d);
        benchmark::DoNotOptimize(d);
    }
    state.SetLabel("two analyses per iteration");
}

void BM_PlayCheck(benchmark::State& state) {
    const auto hand = Hand(static_cast<int>(state.range(0)));
    const PlayRequest rq = Request(hand, kScenarios[state.range(1)]);
    if (!CheckPlay(rq).legal()) state.SkipWithError("scenario play refused");
    for (auto _ : state) {
        PlayVerdict v = CheckPlay(rq);
        benchmark::DoNotOptimize(v);
    }
}

void BM_FollowHint(benchmark::State& state) {
    const auto hand = Hand(static_cast<int>(state.range(0)));
    const LeadState lead = kScenarios[state.range(1)].lead;
    for (auto _ : state) benchmark::DoNotOptimize(YaPaiTishi(hand.data(), static_cast<int>(hand.size()), lead, kRules));
}

void BM_SortHand(benchmark::State& state) {
    auto hand = Hand(static_cast<int>(state.range(0)));
    std::reverse(hand.begin(), hand.end());
    for (auto _ : state) {
        auto h = hand;
        sortbyhs(h.data(), static_cast<int>(h.size()), kRules.level);
        sortbyval(h.data(), static_cast<int>(h.size()), kRules.level, kRules.zhu);
        benchmark::DoNotOptimize(h);
    }
}

}  // namespace

BENCHMARK(BM_Analysis)->Arg(25)->Arg(33);
BENCHMARK(BM_PlayCheck)->ArgsProduct({{25, 33}, {0, 1, 2, 3}});
BENCHMARK(BM_FollowHint)->ArgsProduct({{25, 33}, {0, 1, 3}});
BENCHMARK(BM_SortHand)->Arg(25)->Arg(33);

BENCHMARK_MAIN();
