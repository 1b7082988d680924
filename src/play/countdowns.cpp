/*
 * Counts hand().cdSeconds() down and acts for the player once it has run out. CountdownStep walks
 * kKinds, which binds each kind's switch, last-step mark and expiry handler, so one loop serves
 * all four. The declare, bury and turn handlers reuse the routines behind the player's own
 * buttons, so packets and state changes come out alike. Bury and play both take their cards from
 * the raised pictures, so their handlers set those first.
 */
#include "play/countdowns.h"

#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/send_queue.h"
#include "platform/clock.h"
#include "play/declare_bury.h"
#include "play/hand_input.h"
#include "play/own_play.h"
#include "play/ready.h"
#include "protocol/client_packets.h"
#include "table/board_view.h"
#include "table/clock_view.h"
#include "table/hand_view.h"
#include "table/handlers.h"
#include "table/hot_keys.h"
#include "table/table_flags.h"
#include "table/toolbar.h"

namespace tavlo {

namespace {

constexpr int WarningSound = 6;
constexpr int FullVolume = 3000;
constexpr int FirstKittySlot = 25;

struct Kind {
    bool (Hand::*on)() const;
    std::int64_t (Hand::*mark)() const;
    void (Hand::*setMark)(std::int64_t);
    void (*expired)();
    bool warns;  // the turn's last seconds tick audibly
};

const Kind kKinds[] = {
    {&Hand::cdDeclareOn, &Hand::cdDeclareMark, &Hand::setCdDeclareMark, CdDeclareExpired, false},
    {&Hand::cdBuryOn, &Hand::cdBuryMark, &Hand::setCdBuryMark, CdBuryExpired, false},
    {&Hand::cdTurnOn, &Hand::cdTurnMark, &Hand::setCdTurnMark, CdTurnExpired, true},
    {&Hand::cdReadyOn, &Hand::cdReadyMark, &Hand::setCdReadyMark, CdReadyExpired, false},
};

// Lowers every raised own card of the first count slots.
void lowerOwnCards(int count) {
    for (int s = 0; s < count && s < HandSlots; ++s) {
        const int img = hand().seat(0).slot[s].image;
        if (OwnCardRaised(img)) LowerOwnCard(img);
    }
}

}  // namespace

void CountdownStep() {
    Hand& h = hand();
    for (const Kind& k : kKinds) {
        if (!(h.*k.on)() || !g_loggedIn) continue;
        const std::int64_t now = clock().nowMs();
        // The mark moves to now rather than on by 1000, so a late tick costs one second however
        // long the gap: 3500 ms still takes off 1.
        if (now - (h.*k.mark)() < 1000) continue;
        (h.*k.setMark)(now);
        // Expiry comes one step after the counter reaches 0: from 2, the steps give 1, then 0,
        // then expired().
        if (h.cdSeconds() > 0) {
            h.setCdSeconds(h.cdSeconds() - 1);
            if (k.warns && h.cdSeconds() < ClockWarnsBelow && g_functionSoundOn) {
                PlayWav(g_soundPath[WarningSound], false);
                SetWavVolume(FullVolume);
            }
        } else {
            k.expired();
        }
    }
}

void CdDeclareExpired() {
    hand().declareExpired();
    if (!hand().jiaoZhuDone()) ImageGuo_Click();  // no answer yet: a pass
}

void CdBuryExpired() {
    if (hand().SendDiPaiFlag()) {
        // Raising slots 32 down to 25 gives exactly the eight cards ImageGaiPai_Click demands; a
        // card still raised from before would make it refuse the bury.
        lowerOwnCards(HandSlots);
        for (int s = HandSlots - 1; s >= FirstKittySlot; --s) RaiseOwnCardForBury(hand().seat(0).slot[s].image);
        ImageGaiPai_Click();
    }
    hand().buryExpired();
}

// Stays on: runs again every second until a command restarts or stops it; only the
// first run of a turn plays, since it clears hand().autoPlayDue().
void CdTurnExpired() {
    bool playedNow = false;
    if (hand().autoPlayDue()) {
        // NoteTurnTimedOut stands first so that it runs whatever the limit is; a limit of 0 only
        // switches off the key press.
        if (NoteTurnTimedOut() && g_timeoutLimit > 0 && g_timeoutCount >= g_timeoutLimit)
            Pic1_KeyDown(KeyBoss, 0);
        if (!hand().played()) {
            // judgechupai plays whatever is raised, so the player's own picks go down before the
            // hint raises its cards.
            lowerOwnCards(hand().seat(0).cardCount);
            Operation_Click(1);
            playedNow = judgechupai();
        }
    }
    hand().expireTurn(playedNow);
}

void CdReadyExpired() {
    if (!hand().handPrepared()) ShowReadyButtonPressed();
    hand().readyByCountdown();
    PrepareHand();
    GamePacket p = MakeReadyPacket(hand().seat(0).seatBit);
    QueueSend(p);
}

}  // namespace tavlo
