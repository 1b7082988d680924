#include "play/hand_pictures.h"

#include "cards/cardcode.h"
#include "cards/sorting.h"
#include "common/state_cards.h"
#include "game/hand.h"
#include "table/hand_view.h"

#include <algorithm>

namespace tavlo {

namespace {

int OwnCount(int count) { return std::clamp(count, 0, static_cast<int>(HandSlots)); }

void HideOwnPictures(int count) {
    for (int i = 0; i < count; ++i) HideOwnCard(hand().seat(0).slot[i].image);
}

// Repaints the sorted slots; a long hand reaches under the location bar, which stays on top.
void Repaint(int count) {
    for (int i = 0; i < count; ++i) ShowPaiImage(0, hand().seat(0).slot[i].image, CardPicCode(hand().seat(0).slot[i].code));
    if (count > 10) LocationBarToFront();
}

template <class Sort>
void SortOwnHand(int count, Sort sort) {
    count = OwnCount(count);
    if (count == 0) return;
    HideOwnPictures(count);
    CardCode codes[HandSlots];
    for (int i = 0; i < count; ++i) codes[i] = hand().seat(0).slot[i].code;
    sort(codes, count);
    for (int i = 0; i < count; ++i) hand().setSlotCode(0, i, codes[i]);
    Repaint(count);
}

}  // namespace

// A card the server sends that has no face of ours is shown blank: the hand goes on with
// the table in front of the player rather than handing the screen back to the hall.
void ShowPaiImage(int seat, int pictureIndex, int picCode) { ShowCardFace(seat, pictureIndex, picCode); }

bool IsInMyHand(int pictureIndex) {
    const int count = OwnCount(hand().seat(0).cardCount);
    for (int i = 0; i < count; ++i)
        if (hand().seat(0).slot[i].image == pictureIndex) return true;
    return false;
}

void sortbyhs(int /*seat*/, int count) {
    SortOwnHand(count, [](CardCode* codes, int n) { sortbyhs(codes, n, hand().jipai()); });
}

void sortbyval(int /*seat*/, int count) {
    SortOwnHand(count, [](CardCode* codes, int n) { sortbyval(codes, n, hand().jipai(), hand().zhuhuase()); });
}

}  // namespace tavlo
