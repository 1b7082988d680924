/*
 * Plays the raised own cards: judgechupai gathers them into a request, has CheckPlay rule on it
 * and queues the resulting packet. Only after the queue takes the packet does it change the hand,
 * moving the pictures to the own row, closing the gaps and laying out the rest. chupaiind carries
 * the played pictures from the check to the move.
 */
#include "play/own_play.h"

#include "cards/playcheck.h"
#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/state_rules.h"
#include "game/hand.h"
#include "link/send_queue.h"
#include "play/hand_input.h"
#include "play/layout_hand.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_layout.h"
#include "table/hand_view.h"
#include "table/trick_rows.h"

#include <algorithm>

namespace tavlo {

namespace {

// Hides the played pictures on the own row, where the server's answer shows them.
void MovePlayedToRow(int n) {
    for (int k = 0; k < n; ++k) {
        const int image = chupaiind[static_cast<std::size_t>(k)];
        hand().putOnTable(0, k, image);
        // An index without a picture still keeps its place in the table record; only the drawing
        // is skipped.
        if (!HasCardPicture(0, image)) continue;
        SetCardShown(0, image, false);
        PlaceOwnRowCard(image, k);
    }
    hand().setTableCount(0, n);
}

// Takes the played slots out of the hand, keeping the others' order.
void RemoveFromHand(const PlayVerdict& v) {
    const SeatRecord& me = hand().seat(0);
    const int count = std::clamp(me.cardCount, 0, static_cast<int>(HandSlots));
    int kept = 0, k = 0;
    for (int i = 0; i < count; ++i) {
        // The single cursor k relies on v.played being in ascending slot order. With 1 and 3
        // played from five cards, slots 0, 2 and 4 move to 0, 1 and 2 and the count becomes 3.
        if (k < v.count && v.played[static_cast<std::size_t>(k)] == i) {
            ++k;
            continue;
        }
        hand().setSlot(0, kept++, me.slot[i]);
    }
    hand().setCardCount(0, kept);
}

void RelayOwnHand() {
    for (int i = 0; i < hand().seat(0).cardCount; ++i) HideOwnCard(hand().seat(0).slot[i].image);
    LayoutHand(hand().seat(0).cardCount);
    ShowOwnHand(hand().seat(0).cardCount);
}

}  // namespace

bool judgechupai() {
    const SeatRecord& me = hand().seat(0);
    const int count = std::clamp(me.cardCount, 0, static_cast<int>(HandSlots));
    CardCode codes[HandSlots];
    PlayRequest rq;
    for (int i = 0; i < count; ++i) {
        codes[i] = me.slot[i].code;
        // The shift is done in 64 bits because slot 32 would not fit a 32-bit mask; slots 0 and 3
        // raised give 9.
        if (IsRaised(me.slot[i].image)) rq.raised |= std::uint64_t{1} << i;
    }
    rq.hand = codes;
    rq.handCount = count;
    rq.leads = hand().ChuPaiQuan();
    rq.seatBit = me.seatBit;
    rq.lead = hand().lead();
    rq.rules = hand().rules();

    const PlayVerdict v = CheckPlay(rq);
    if (v.outcome == PlayOutcome::NothingRaised) return false;
    if (!v.legal()) {
        ShowSideWindow(SideWindow::ChuPai);
        return false;
    }
    // The pictures are noted now, since RemoveFromHand later overwrites these slots.
    for (int k = 0; k < v.count; ++k)
        chupaiind[static_cast<std::size_t>(k)] = me.slot[v.played[static_cast<std::size_t>(k)]].image;

    if (!QueueSend(v.packet)) return false;
    hand().playOwn();
    MovePlayedToRow(v.count);
    RemoveFromHand(v);
    RelayOwnHand();
    return true;
}

}  // namespace tavlo
