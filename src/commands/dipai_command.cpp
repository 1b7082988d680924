#include "cards/cardcode.h"
#include "game/hand.h"
#include "play/hand_pictures.h"
#include "cards/resources.h"
#include "commands/clock_places.h"
#include "commands/hand_commands.h"
#include "play/seat.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "play/deal.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "side/side_windows.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {
namespace {

struct XY {
    double x, y;
};
// The final trump on the board, from imgBaopai: [layout] single; pair (0), (1).
constexpr XY kBoardSingle[2] = {{15, 57}, {20, 80}};
constexpr XY kBoardPair[2][2] = {{{11, 60}, {21, 60}}, {{15, 80}, {25, 80}}};
constexpr XY kGaiPai = {450, 450};
// Kitty cards stand to the right of the hand at this share of a card's width per card.
constexpr double kKittyStep[2] = {0.22, 0.19};

void showFinalTrump(MainForm& f, int layout) {
    PictureArray& x = f.imgXianShiDiPai;
    if (!x.exists(0) || !x.exists(1)) return;
    const double left = f.imgBaopai->Left(), top = f.imgBaopai->Top();
    const int picture = TrumpCardPicture(g_zhuhuase);
    if (hand().jiaoZhuCount() == 1) {
        x[0].Move(left + ScaleX(kBoardSingle[layout].x), top + ScaleY(kBoardSingle[layout].y));
        if (picture >= 0) LoadGifImage(picture, x[0]);
        x[0].setVisible(true);
        x[0].ZOrderFront();
    } else if (hand().jiaoZhuCount() == 2) {
        for (int i = 0; i < 2; ++i) {
            if (picture >= 0) LoadGifImage(picture, x[i]);
            x[i].Move(left + ScaleX(kBoardPair[layout][i].x), top + ScaleY(kBoardPair[layout][i].y));
            x[i].setEnabled(false);
            x[i].setVisible(true);
        }
        x[0].ZOrderFront();
        x[1].ZOrderFront();
    }
}

// The kitty goes raised into own slots 25 and up, to the right of the dealt hand.
void takeKitty(MainForm& f, const CardList& kitty, int layout) {
    const int count = kitty.count;
    for (int i = 0; i < count; ++i) {
        const int k = DealtCards + i;
        if (!f.cardImage0.exists(k)) break;
        const CardCode code = kitty.cards[static_cast<std::size_t>(i)];
        g_seat[0].slot[k] = {code, k};
        ShowPaiImage(0, k, CardPicCode(code));
        PictureControl& card = f.cardImage0[k];
        card.setStretch(true);
        card.setLeft(g_handLeft + g_seat[0].cardCount * kKittyStep[layout] * f.cardImage0[0].Width());
        card.setTop(g_handTop - 0.2 * card.Height());
        card.setVisible(true);
        card.ZOrderFront();
        ++g_seat[0].cardCount;
    }
    f.ImageGaiPai->Move(ScaleX(kGaiPai.x), ScaleY(kGaiPai.y));
    f.ImageGaiPai->setVisible(true);
    f.ImageGaiPai->setEnabled(true);
    f.ImageGaiPai->ZOrderFront();
}

}  // namespace

void OnDiPai(const DiPaiCommand& kitty) {
    hand().takeKitty();
    MainForm& f = mainForm();
    const int layout = IsFullLayout() ? 0 : 1;

    f.imgBaopaiKuang->setVisible(false);
    f.ImageGuo->setEnabled(false);
    f.ImageGuo->setVisible(false);
    if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);
    hand().setCdDeclareOn(false);

    hand().setZhuangJiaBit(kitty.dealerSeat & 0x0F);
    const int dealer = RelSeat(static_cast<std::uint8_t>(hand().zhuangJiaBit()));
    SetMingXiCaption(4, g_playerInfo[static_cast<std::size_t>(dealer)].nickName);

    HideJiaoZhuButtons();
    hand().setAllJiaoZhuEnabled(false);
    f.Speak.forEach([](PictureControl& c) { c.setVisible(false); });

    showFinalTrump(f, layout);

    hand().setSendDiPaiFlag(false);
    hand().setCdBuryOn(true);
    PlaceDealerMark(DealerMarkTable::Kitty, dealer);
    PlaceClockAtSeat(ClockTable::Kitty, dealer);
    if (dealer != 0) {
        if (!g_bossKeyHidden) {
            SetTishiLine(0, QStringLiteral("庄家正在埋底牌，请等待……"));
            SetTishiLine(1, QString());
            ShowSideWindow(SideWindow::frmTishi);
        }
        f.ImageZhuangJia->setVisible(true);
    } else {
        hand().setCanMaiDiPai(true);
        hand().setSendDiPaiFlag(true);
        f.ImageZhuangJia->setVisible(true);
        f.ImageZhuangJia->ZOrderFront();
        takeKitty(f, kitty.list, layout);
    }

    if (g_zhuhuase > 8) g_zhuhuase = ZhuNone;
    sortbyhs(0, g_seat[0].cardCount);
    sortbyval(0, g_seat[0].cardCount);
    LayoutHand(CurrentHandOffset(), g_seat[0].cardCount);
    ShowOwnHand(g_seat[0].cardCount);

    hand().setCdSeconds(g_bossKeyHidden ? 1 : kitty.burySeconds);
    ShowClock(hand().cdSeconds());
    hand().setDiPaiArrived(true);
}

}  // namespace tavlo
