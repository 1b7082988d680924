/*
 * Copies the own hand's codes into a local array, lets the hint overloads that take codes choose
 * slots as a bit mask, and raises those slots' pictures without playing them.
 */
#include "play/hand_hints.h"

#include "cards/hints.h"
#include "game/hand.h"
#include "table/hand_view.h"

#include <algorithm>

namespace tavlo {

namespace {

// Raises the lowered pictures of the chosen slots by a fifth of their height.
void RaiseSlots(SlotMask mask, int count) {
    for (int i = 0; i < count; ++i) {
        // Bit i stands for slot i: mask 5 raises slots 0 and 2.
        if (!(mask >> i & 1u)) continue;
        const int image = hand().seat(0).slot[i].image;
        if (OwnCardLowered(image)) RaiseOwnCard(image);
    }
}

int HandCodes(CardCode* codes) {
    const int count = std::clamp(hand().seat(0).cardCount, 0, static_cast<int>(HandSlots));
    for (int i = 0; i < count; ++i) codes[i] = hand().seat(0).slot[i].code;
    return count;
}

}  // namespace

void ChuPaiTishi() {
    CardCode codes[HandSlots];
    const int count = HandCodes(codes);
    RaiseSlots(ChuPaiTishi(codes, count), count);
}

void YaPaiTishi() {
    CardCode codes[HandSlots];
    const int count = HandCodes(codes);
    RaiseSlots(YaPaiTishi(codes, count, hand().lead(), hand().rules()), count);
}

}  // namespace tavlo
