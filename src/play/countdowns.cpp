#include "play/countdowns.h"

#include "cards/resources.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/send_queue.h"
#include "platform/clock.h"
#include "play/declare_bury.h"
#include "play/hand_input.h"
#include "play/own_play.h"
#include "play/ready.h"
#include "protocol/client_packets.h"
#include "table/handlers.h"
#include "table/hot_keys.h"
#include "table/mainform.h"

#include <QColor>

namespace tavlo {

namespace {

constexpr int RedBelow = 6;
constexpr int WarningSound = 6;
constexpr int FullVolume = 3000;
constexpr double BuryRaise = 20;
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

void hideClock() {
    MainForm& f = mainForm();
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
}

void showSeconds(int seconds) {
    LabelControl& n = *mainForm().Number;
    n.setCaption(QString::number(seconds));
    n.setForeColor(seconds < RedBelow ? QColor(255, 0, 0) : QColor(0, 255, 0));
}

void hideAndDisable(PictureControl& c) {
    c.setEnabled(false);
    c.setVisible(false);
}

// Lowers every raised own card of the first count slots.
void lowerOwnCards(int count) {
    PictureArray& cards = mainForm().cardImage0;
    for (int s = 0; s < count && s < HandSlots; ++s) {
        const int img = g_seat[0].slot[s].image;
        if (cards.exists(img) && cards[img].Top() < g_handTop) cards[img].setTop(g_handTop);
    }
}

}  // namespace

void CountdownStep() {
    Hand& h = hand();
    for (const Kind& k : kKinds) {
        if (!(h.*k.on)() || !g_loggedIn) continue;
        const std::int64_t now = clock().nowMs();
        if (now - (h.*k.mark)() < 1000) continue;
        (h.*k.setMark)(now);
        if (h.cdSeconds() > 0) {
            h.setCdSeconds(h.cdSeconds() - 1);
            showSeconds(h.cdSeconds());
            if (k.warns && h.cdSeconds() < RedBelow && g_functionSoundOn) {
                PlayWav(g_soundPath[WarningSound], false);
                SetWavVolume(FullVolume);
            }
        } else {
            k.expired();
        }
    }
}

void CdDeclareExpired() {
    MainForm& f = mainForm();
    for (int i = 0; i < JiaoZhuOptions; ++i) {
        if (f.imgJiaoZhu.exists(i)) hideAndDisable(f.imgJiaoZhu[i]);
        hand().setJiaoZhuEnabled(i, false);
    }
    f.ImageGuo->setVisible(false);
    hideClock();
    hand().setCdDeclareOn(false);
    if (!hand().jiaoZhuDone()) ImageGuo_Click();
    hideAndDisable(*f.ImageGuo);
}

void CdBuryExpired() {
    if (hand().SendDiPaiFlag()) {
        lowerOwnCards(HandSlots);
        PictureArray& cards = mainForm().cardImage0;
        for (int s = HandSlots - 1; s >= FirstKittySlot; --s) {
            const int img = g_seat[0].slot[s].image;
            if (cards.exists(img)) cards[img].setTop(g_handTop - BuryRaise);
        }
        ImageGaiPai_Click();
    }
    hideClock();
    hand().setCdBuryOn(false);
}

// Stays on: runs again every second until a command restarts or stops it; only the
// first run of a turn plays, since it clears hand().autoPlayDue().
void CdTurnExpired() {
    MainForm& f = mainForm();
    for (int i = 0; i <= 1; ++i)
        if (f.Operation.exists(i)) hideAndDisable(f.Operation[i]);
    if (hand().autoPlayDue()) {
        if (!g_bossKeySincePlay) {
            ++g_timeoutCount;
            if (g_timeoutLimit > 0 && g_timeoutCount >= g_timeoutLimit) Pic1_KeyDown(KeyBoss, 0);
        }
        if (!hand().played()) {
            lowerOwnCards(g_seat[0].cardCount);
            Operation_Click(1);
            // Only a play that actually left marks the turn as played; a refused
            // selection leaves the player free to play by hand.
            if (judgechupai()) hand().setPlayed(true);
        }
        hand().setAutoPlayDue(false);
    }
    hideClock();
}

void CdReadyExpired() {
    hideClock();
    if (!hand().handPrepared()) {
        MainForm& f = mainForm();
        if (f.AnNiu.exists(2)) {
            f.AnNiu[2].setVisible(true);
            LoadGifImage(g_gifAnNiu[6].toInt(), f.AnNiu[2]);
        }
        hand().setAnNiuDisabled(2, true);
    }
    PrepareHand();
    GamePacket p = MakeReadyPacket(g_seat[0].seatBit);
    QueueSend(p);
    hand().ready();
    hand().setCdReadyOn(false);
}

}  // namespace tavlo
