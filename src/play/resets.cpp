#include "play/resets.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/hand_geometry.h"
#include "protocol/rings.h"
#include "side/side_windows.h"
#include "table/mainform.h"

#include <algorithm>
#include "table/layout.h"

namespace tavlo {

namespace {

struct Point {
    double x, y;
};
// Table places of the declaration frame and the bury button.
constexpr Point kBaopaiKuangFull = {175, 475}, kBaopaiKuangSmall = {175, 450};
constexpr Point kGaiPai = {450, 450};
// Point cards: three overlapping rows of eight.
constexpr Point kDeFenRows[3] = {{5, 520}, {5, 540}, {5, 560}};

template <class F>
void forEach(PictureArray& a, int first, int last, F&& f) {
    for (int i = first; i <= last; ++i)
        if (a.exists(i)) f(a[i]);
}

void hide(PictureControl& c) { c.setVisible(false); }
void hideDisable(PictureControl& c) {
    c.setVisible(false);
    c.setEnabled(false);
}

// Empties the seats' hands and stops a deal that has not started animating yet.
void clearTableBookkeeping() {
    if (mainFormExists()) mainForm().tmrJiePai.stop();
    for (auto& seat : g_seat) {
        for (int i = 0; i < DealtCards; ++i) seat.slot[i].image = -1;
        seat.cardCount = 0;
    }
}

void layoutDeclarationRow(MainForm& f, double x0, double y0, double addend, double s) {
    PictureArray& b = f.imgJiaoZhu;
    for (int i = 0; i < 16; ++i)
        if (!b.exists(i)) return;  // the row is laid out once the play area is built
    const DeclarationRow row = ComputeDeclarationRow(x0, y0, b[0].Width(), addend, s);
    for (int i = 0; i < 16; ++i) b[i].Move(row.offers[static_cast<std::size_t>(i)][0], row.offers[static_cast<std::size_t>(i)][1]);
    f.ImageGuo->Move(row.pass[0], row.pass[1]);
}

}  // namespace

void ResetForNewHand() {
    ++g_handSerial;
    MainForm& f = mainForm();
    const bool full = IsFullLayout();
    const double sx = g_scaleX, sy = g_scaleY;

    forEach(f.Speak, 0, 2, hide);
    HideSideWindow(SideWindow::Talk);

    const HandPlaces places = ComputeHandPlaces(full, sx, sy);
    g_handTop = places.handTop;
    for (int s = 0; s < SeatCount; ++s) {
        g_seat[s].rowLeft = places.rows[static_cast<std::size_t>(s)][0];
        g_seat[s].rowTop = places.rows[static_cast<std::size_t>(s)][1];
    }
    g_handLeft = places.handLeft;
    g_dealIndex = 0;

    forEach(f.cardImage0, 0, HandSlots - 1, [&](PictureControl& c) {
        hideDisable(c);
        c.setWidth(90 * sx);
        c.setHeight(120 * sy);
    });
    for (PictureArray* a : {&f.cardImage1, &f.cardImage2, &f.cardImage3}) forEach(*a, 0, HandSlots - 1, hide);
    forEach(f.shanImage, 0, 2, hide);

    for (auto& seat : g_seat) seat.cardCount = 0;

    hand().clearForNewHand();
    g_reconnectTries = 0;
    g_reconnectCountdown = 0;

    forEach(f.Operation, 0, 1, hideDisable);
    forEach(f.Operation, 2, 4, [](PictureControl& c) {
        c.setVisible(true);
        c.setEnabled(false);
        c.ZOrderFront();
    });

    if (!full) {
        f.imgKanDiPai->setWidth(52);
        f.imgKanDiPai->setHeight(25);
        f.imgKanDiPai->setStretch(true);
        f.imgKanDiPai->Move(942 * sx, 515 * sy);
    }

    const double addend = full ? 0 : 0.25;
    layoutDeclarationRow(f, places.declLeft, places.declTop, addend, sx);

    forEach(f.imgJiaoZhu, 0, 15, hideDisable);

    forEach(f.imgDiPai, 0, KittyCards - 1, hide);
    for (PictureControl* c : {f.Time_Img.get(), f.imgBaopai.get(), f.ImageGuo.get(), f.ImageGaiPai.get(),
                              f.ImageZhuangJia.get(), f.imgBaopaiKuang.get()})
        hide(*c);
    f.Number->setVisible(false);
    f.ImageGaiPai->setEnabled(false);

    const Point kuang = full ? kBaopaiKuangFull : kBaopaiKuangSmall;
    f.imgBaopaiKuang->Move(kuang.x * sx, kuang.y * sy);
    f.ImageGaiPai->Move(kGaiPai.x * sx, kGaiPai.y * sy);
    if (f.Tou.exists(3)) f.imgBaopai->setLeft(f.Tou[3].Left() + 215 * sx);
    f.imgBaopai->setTop(f.imgDinglan->Top() + sx * f.imgDinglan->Height() + (full ? 25 : 26) * sy);
    f.imgBaopaiKuang->ZOrderFront();
    f.ImageGaiPai->ZOrderFront();

    std::fill(std::begin(g_tableRowStart), std::end(g_tableRowStart), 0);
    g_zhuhuase = 0;
    jipai = 0;
    g_deFenCount = 0;

    forEach(f.imgDeFen, 0, 23, [&](PictureControl& c) {
        c.setVisible(false);
        c.setWidth(45 * sx);
        c.setHeight(60 * sy);
        c.setStretch(true);
        const int i = c.Index();
        if (i % 8 == 0) c.Move(kDeFenRows[i / 8].x * sx, kDeFenRows[i / 8].y * sy);
        else if (f.imgDeFen.exists(i - 1)) c.Move(f.imgDeFen[i - 1].Left() + 15 * sx, f.imgDeFen[i - 1].Top());
    });
    if (f.imgDeFen.exists(0)) {
        f.lblDeFen->setLeft(f.imgDeFen[0].Left());
        f.lblDeFen->setTop(f.imgDeFen[0].Top() - f.lblDeFen->Height() - 10);
    }

    {
        const double dx0 = full ? 10 : 5 * sx, dx1 = full ? 10 : 15 * sx, dy = full ? 60 : 75 * sy;
        PictureArray& x = f.imgXianShiDiPai;
        if (x.exists(0)) x[0].Move(f.imgBaopai->Left() + dx0, f.imgBaopai->Top() + dy);
        if (x.exists(1) && x.exists(0)) x[1].Move(x[0].Left() + dx1, f.imgBaopai->Top() + dy);
        forEach(x, 0, 1, [](PictureControl& c) {
            c.setVisible(false);
            c.ZOrderFront();
        });
    }

    if (!full && f.Tou.exists(0)) {
        f.imgJishu->Move(f.Tou[0].Left() - 10 * sx, f.Tou[0].Top() - 1.2 * f.imgJishu->Height());
        f.imgJishu->setVisible(true);
    }

    for (int s = 0; s < SeatCount; ++s)
        for (int k = 0; k < TrickLayerSize; ++k) {
            g_playedPm[s][k] = g_playedHs[s][k] = 0;
            g_tableCards[s][k] = -1;
            g_trickCards[s][k] = g_lastTrickCards[s][k] = g_olderTrickCards[s][k] = 0;
        }

    if (!full) {
        f.ImageZhuangJia->setWidth(60 * sx);
        f.ImageZhuangJia->setHeight(50 * sy);
        f.ImageZhuangJia->setStretch(false);
        forEach(f.Speak, 0, 2, [&](PictureControl& c) {
            c.setHeight(75 * sy);
            c.setWidth(75 * sx);
            c.setStretch(true);
        });
    }

    g_deFen = 0;
    for (int i = 0; i < 6; ++i) SetMingXiCaption(i, QString());
    f.lblDeFen->setCaption(QString());
    g_bossKeySincePlay = 0;

    hideDisable(*f.imgKanDiPai);
    f.imgKanDiPai->ZOrderFront();

    g_dealAbort = 0;
}

void ResetSeats() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = VbTrue;
    g_seatInfoCount = 0;
    hand().setGameRunning(false);
    g_dealIndex = 0;
}

void ResetSeatsAndRings() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = VbTrue;
    g_seatInfoCount = 0;
    EmptyRings();  // unsent packets and undispatched bytes are dropped
    hand().setGameRunning(false);
}

void ResetSeatsAndHand() {
    ResetSeats();
    ResetForNewHand();
}

}  // namespace tavlo
