#include "play/deal.h"

#include "cards/sound.h"
#include "cards/cardcode.h"
#include "game/hand.h"
#include "play/hand_pictures.h"
#include "cards/resources.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "link/waits.h"
#include "play/hand_geometry.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "table/mainform.h"

#include <QVariant>

#include <algorithm>
#include "table/layout.h"

namespace tavlo {

namespace {

constexpr int kFullFanPicture = 279;

void armDealTimer(MainForm& f) {
    QTimer& t = f.tmrJiePai;
    if (!t.property("tavloDeal").toBool()) {
        QObject::connect(&t, &QTimer::timeout, [] { tmrJiePai_Timer(); });
        t.setProperty("tavloDeal", true);
    }
    t.setSingleShot(true);
    t.setInterval(DealTimerMs);
    t.start();
}

void showFans(MainForm& f) {
    const bool full = IsFullLayout();
    for (int k = 0; k < 3; ++k) {
        if (!f.shanImage.exists(k)) continue;
        PictureControl& fan = f.shanImage[k];
        fan.setStretch(!full);
        fan.setWidth(g_shanSize[39] * g_scaleX);
        fan.setHeight(g_shanSize[38] * g_scaleY);
        LoadGifImage(kFullFanPicture, fan);
        fan.ZOrderFront();
        fan.setVisible(true);
    }
}

bool ownPicture(int image) { return image >= 0 && image < HandSlots && mainForm().cardImage0.exists(image); }

}  // namespace

void JiePai(const CardList& dealt) {
    const int count = dealt.count;
    if (count > HandSlots) return;
    MainForm& f = mainForm();

    g_seat[0].cardCount = 0;
    for (int i = 0; i < count; ++i) {
        g_seat[0].slot[i].code = dealt.cards[static_cast<std::size_t>(i)];
        for (auto& seat : g_seat) seat.slot[i].image = i;
        if (f.cardImage0.exists(i)) f.cardImage0[i].setStretch(true);
        ++g_seat[0].cardCount;
    }
    for (int r = 1; r < SeatCount; ++r) g_seat[r].cardCount = count;

    armDealTimer(f);
    f.imgBaopaiKuang->setVisible(true);
}

void tmrJiePai_Timer() { firstfapai(0, DealtCards); }

void firstfapai(int /*first*/, int n) {
    mainForm().tmrJiePai.stop();
    const unsigned serial = g_handSerial;
    const bool full = IsFullLayout();
    auto stopped = [&] { return g_dealAbort != 0 || g_handSerial != serial || !mainFormExists(); };

    showFans(mainForm());

    // Only the dealt slots have pictures: a shorter deal turns up fewer cards.
    const int cards = std::clamp(std::min(n, g_seat[0].cardCount), 0, HandSlots);
    for (int j = 0; j < cards && !stopped(); ++j) {
        MainForm& f = mainForm();
        if (j % 3 == 0 && j > 0) {
            sortbyhs(0, j);
            for (int k = 0; k < j; ++k)
                if (ownPicture(g_seat[0].slot[k].image)) f.cardImage0[g_seat[0].slot[k].image].setVisible(true);
        }
        WaitMilliseconds(DealStepMs);
        if (stopped()) break;
        const CardCode code = g_seat[0].slot[j].code;
        const int image = g_seat[0].slot[j].image;
        if (!ownPicture(image)) break;

        PictureControl& card = mainForm().cardImage0[image];
        card.setVisible(false);
        card.Move(DealCardLeft(g_handLeft, g_dealIndex, mainForm().cardImage0[0].Width(), full), g_handTop);
        ShowPaiImage(0, image, CardPicCode(code));
        if (stopped()) break;
        card.setVisible(true);
        card.ZOrderFront();  // each new card lies over the ones to its left
        if (!hand().diPaiArrived()) jiaopai(j);
        PlayTableSound(SoundFile(2));
        if (stopped()) break;
        ++g_dealIndex;
    }

    // A reset during a wait cleared the hand this animation was dealing: nothing is left
    // to finish, and the next deal runs its own animation.
    if (g_handSerial != serial || !mainFormExists()) return;

    MainForm& f = mainForm();
    const int count = std::clamp(g_seat[0].cardCount, 0, HandSlots);
    // Once the kitty has arrived the declarations are over: no offers, no pass button
    // and no declaration countdown come back.
    if (!hand().diPaiArrived()) jiaopai(count);
    sortbyhs(0, count);
    if (hand().diPaiArrived()) {
        sortbyval(0, count);
        LayoutHand(CurrentHandOffset(), count);
    }
    ShowOwnHand(count);
    for (int r = 1; r < SeatCount; ++r) g_seat[r].cardCount = DealtCards;
    if (!hand().diPaiArrived()) {
        hand().setCdDeclareOn(true);
        if (!hand().jiaoZhuDone()) {
            f.ImageGuo->setVisible(true);
            f.ImageGuo->setEnabled(true);
        }
    }
}

}  // namespace tavlo
