#include "play/deal.h"

#include "cards/cardcode.h"
#include "cards/sound.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/waits.h"
#include "play/hand_pictures.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "table/board_view.h"
#include "table/hand_layout.h"
#include "table/hand_view.h"
#include "table/table_view.h"

#include <algorithm>

namespace tavlo {

void JiePai(const CardList& dealt) {
    const int count = dealt.count;
    if (count > HandSlots) return;
    hand().setCardCount(0, 0);
    for (int i = 0; i < count; ++i) {
        hand().setSlotCode(0, i, dealt.cards[static_cast<std::size_t>(i)]);
        for (int r = 0; r < SeatCount; ++r) hand().setSlotImage(r, i, i);
        StretchCard(0, i);
        hand().setCardCount(0, hand().seat(0).cardCount + 1);
    }
    for (int r = 1; r < SeatCount; ++r) hand().setCardCount(r, count);

    StartDealTimer(DealTimerMs, tmrJiePai_Timer);
    ShowDeclarationFrame(true);
}

void tmrJiePai_Timer() { firstfapai(0, DealtCards); }

void firstfapai(int /*first*/, int n) {
    StopDealTimer();
    const unsigned serial = g_handSerial;
    auto stopped = [&] { return g_dealAbort || g_handSerial != serial || !TableWindowExists(); };

    ShowDealtFans();

    // Only the dealt slots have pictures: a shorter deal turns up fewer cards.
    const int cards = std::clamp(std::min(n, hand().seat(0).cardCount), 0, HandSlots);
    for (int j = 0; j < cards && !stopped(); ++j) {
        if (j % 3 == 0 && j > 0) {
            sortbyhs(0, j);
            for (int k = 0; k < j; ++k)
                if (HasOwnCard(hand().seat(0).slot[k].image)) SetCardShown(0, hand().seat(0).slot[k].image, true);
        }
        WaitMilliseconds(DealStepMs);
        if (stopped()) break;
        const CardCode code = hand().seat(0).slot[j].code;
        const int image = hand().seat(0).slot[j].image;
        if (!HasOwnCard(image)) break;

        SetCardShown(0, image, false);
        PlaceDealtCard(image, g_dealIndex);
        ShowPaiImage(0, image, CardPicCode(code));
        if (stopped()) break;
        SetCardShown(0, image, true);
        CardToFront(0, image);  // each new card lies over the ones to its left
        if (!hand().diPaiArrived()) jiaopai(j);
        PlayTableSound(SoundFile(2));
        if (stopped()) break;
        ++g_dealIndex;
    }

    // A reset during a wait cleared the hand this animation was dealing: nothing is left
    // to finish, and the next deal runs its own animation.
    if (g_handSerial != serial || !TableWindowExists()) return;

    const int count = std::clamp(hand().seat(0).cardCount, 0, HandSlots);
    // Once the kitty has arrived the declarations are over: no offers, no pass button
    // and no declaration countdown come back.
    if (!hand().diPaiArrived()) jiaopai(count);
    sortbyhs(0, count);
    if (hand().diPaiArrived()) {
        sortbyval(0, count);
        LayoutHand(count);
    }
    ShowOwnHand(count);
    for (int r = 1; r < SeatCount; ++r) hand().setCardCount(r, DealtCards);
    hand().dealShown();
}

}  // namespace tavlo
