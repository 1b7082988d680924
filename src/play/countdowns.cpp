#include "play/countdowns.h"

#include "cards/resources.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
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
    int* on;
    std::int64_t* mark;
    void (*expired)();
    bool warns;  // the turn's last seconds tick audibly
};

const Kind kKinds[] = {
    {&g_cdDeclareOn, &m_cdDeclareMark, CdDeclareExpired, false},
    {&g_cdBuryOn, &m_cdBuryMark, CdBuryExpired, false},
    {&g_cdTurnOn, &m_cdTurnMark, CdTurnExpired, true},
    {&g_cdReadyOn, &m_cdReadyMark, CdReadyExpired, false},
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
    for (const Kind& k : kKinds) {
        if (!*k.on || !g_loggedIn) continue;
        const std::int64_t now = clock().nowMs();
        if (now - *k.mark < 1000) continue;
        *k.mark = now;
        if (g_cdSeconds > 0) {
            --g_cdSeconds;
            showSeconds(g_cdSeconds);
            if (k.warns && g_cdSeconds < RedBelow && g_functionSoundOn) {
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
        g_jiaoZhuEnabled[static_cast<std::size_t>(i)] = VbFalse;
    }
    f.ImageGuo->setVisible(false);
    hideClock();
    g_cdDeclareOn = VbFalse;
    if (!g_jiaoZhuDone) ImageGuo_Click();
    hideAndDisable(*f.ImageGuo);
}

void CdBuryExpired() {
    if (SendDiPaiFlag) {
        lowerOwnCards(HandSlots);
        PictureArray& cards = mainForm().cardImage0;
        for (int s = HandSlots - 1; s >= FirstKittySlot; --s) {
            const int img = g_seat[0].slot[s].image;
            if (cards.exists(img)) cards[img].setTop(g_handTop - BuryRaise);
        }
        ImageGaiPai_Click();
    }
    hideClock();
    g_cdBuryOn = VbFalse;
}

// Stays on: runs again every second until a command restarts or stops it; only the
// first run of a turn plays, since it clears g_autoPlayDue.
void CdTurnExpired() {
    MainForm& f = mainForm();
    for (int i = 0; i <= 1; ++i)
        if (f.Operation.exists(i)) hideAndDisable(f.Operation[i]);
    if (g_autoPlayDue) {
        if (!g_bossKeySincePlay) {
            ++g_timeoutCount;
            if (g_timeoutLimit > 0 && g_timeoutCount >= g_timeoutLimit) Pic1_KeyDown(KeyBoss, 0);
        }
        if (!g_played) {
            lowerOwnCards(g_seat[0].cardCount);
            Operation_Click(1);
            // Only a play that actually left marks the turn as played; a refused
            // selection leaves the player free to play by hand.
            if (judgechupai()) g_played = VbTrue;
        }
        g_autoPlayDue = VbFalse;
    }
    hideClock();
}

void CdReadyExpired() {
    hideClock();
    if (!g_handPrepared) {
        MainForm& f = mainForm();
        if (f.AnNiu.exists(2)) {
            f.AnNiu[2].setVisible(true);
            LoadGifImage(g_gifAnNiu[6].toInt(), f.AnNiu[2]);
        }
        g_anNiuDisabled[2] = VbTrue;
    }
    PrepareHand();
    GamePacket p = MakeReadyPacket(g_seat[0].seatBit);
    QueueSend(p);
    g_cdReadyOn = VbFalse;
}

}  // namespace tavlo
