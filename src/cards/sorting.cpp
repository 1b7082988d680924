#include "cards/sorting.h"

#include <algorithm>
#include <utility>

namespace tavlo {

namespace {

// Swaps every card from pos on that matches into the next front position.
template <class Pred>
int GatherFront(CardCode* codes, int count, int front, int limit, Pred match) {
    for (int i = front; i < count && front < limit; ++i) {
        if (match(codes[i])) std::swap(codes[i], codes[front++]);
    }
    return front;
}

// Moves the cards of one suit to the front of [begin, end), keeping both groups' order.
void StableFront(CardCode* codes, int begin, int end, int suit) {
    CardCode rest[HandSlots];
    int kept = begin, others = 0;
    for (int i = begin; i < end; ++i) {
        if (CardSuit(codes[i]) == suit) codes[kept++] = codes[i];
        else rest[others++] = codes[i];
    }
    std::copy(rest, rest + others, codes + kept);
}

}  // namespace

void sortbyhs(CardCode* codes, int count, int level) {
    count = std::clamp(count, 0, static_cast<int>(HandSlots));
    if (count == 0) return;
    int front = GatherFront(codes, count, 0, 2, [](CardCode c) { return CardFace(c) == PmBigJoker; });
    front = GatherFront(codes, count, front, 4, [](CardCode c) { return CardFace(c) == PmSmallJoker; });
    for (int suit : SuitOrder)
        front = GatherFront(codes, count, front, count,
                            [=](CardCode c) { return CardFace(c) == level && CardSuit(c) == suit; });
    for (int suit : SuitOrder) {
        const int groupStart = front;
        front = GatherFront(codes, count, front, count,
                            [=](CardCode c) { return CardSuit(c) == suit && CardFace(c) != level; });
        // Highest face first; equal faces are identical cards and stay as they are.
        for (int i = groupStart; i < front; ++i)
            for (int j = i + 1; j < front; ++j)
                if (CardFace(codes[i]) < CardFace(codes[j])) std::swap(codes[i], codes[j]);
    }
}

void sortbyval(CardCode* codes, int count, int level, int zhu) {
    count = std::clamp(count, 0, static_cast<int>(HandSlots));
    if (zhu != HsDiamond && zhu != HsClub && zhu != HsHeart && zhu != HsSpade) return;
    int jokers = 0;
    for (int i = 0; i < count; ++i)
        if (CardFace(codes[i]) > PmAce) ++jokers;
    int levelEnd = jokers;
    for (int i = jokers; i < count; ++i)
        if (CardFace(codes[i]) == level) ++levelEnd;
    levelEnd = std::min(levelEnd, count);
    StableFront(codes, jokers, levelEnd, zhu);
    StableFront(codes, levelEnd, count, zhu);
}

}  // namespace tavlo
