/*
 * Lays out the table once the kitty is given out. The hand state takes the packet first, since
 * dealer, trump and declaration count are read from it afterwards; then the declaration controls
 * go and the final trump appears. Relative seat 0 is the own player: as dealer it takes the kitty
 * cards, otherwise a waiting notice may be shown. Both paths end in sorting and laying out the own
 * hand.
 */
#include "cards/cardcode.h"
#include "commands/hand_commands.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/deal.h"
#include "play/hand_level.h"
#include "play/hand_pictures.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "play/seat.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/clock_view.h"
#include "table/hand_layout.h"
#include "table/hand_view.h"

namespace tavlo {
namespace {

// The kitty goes raised into own slots 25 and up, to the right of the dealt hand.
void takeKitty(const CardList& kitty) {
    const int count = kitty.count;
    for (int i = 0; i < count; ++i) {
        // Kitty cards follow the dealt ones: with DealtCards at 25, the third card (i = 2) goes to
        // slot 27.
        const int k = DealtCards + i;
        // Stops at the first slot that has no picture, before anything is drawn or recorded for
        // it.
        if (!HasCardPicture(0, k)) break;
        const CardCode code = kitty.cards[static_cast<std::size_t>(i)];
        ShowPaiImage(0, k, CardPicCode(code));
        StretchCard(0, k);
        PlaceKittyCardInHand(k, hand().seat(0).cardCount);
        SetCardShown(0, k, true);
        CardToFront(0, k);
        TakeKittyCard(k, code);
    }
}

}  // namespace

void OnDiPai(const DiPaiCommand& kitty) {
    hand().takeKitty(kitty);

    ShowDeclarationFrame(false);
    ShowPassButton(false);
    if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);

    const int dealer = RelSeat(static_cast<std::uint8_t>(hand().zhuangJiaBit()));
    SetMingXiCaption(4, g_playerInfo[static_cast<std::size_t>(dealer)].nickName);

    HideJiaoZhuButtons();
    HideBubbles();

    ShowFinalTrump(TrumpCardPicture(hand().zhuhuase()), hand().jiaoZhuCount());

    PlaceDealerMark(DealerMarkTable::Kitty, dealer);
    if (dealer != 0) {
        if (!g_bossKeyHidden) {
            SetTishiLine(0, QStringLiteral("庄家正在埋底牌，请等待……"));
            SetTishiLine(1, QString());
            ShowSideWindow(SideWindow::frmTishi);
        }
        ShowDealerMark(false);
    } else {
        ShowDealerMark(true);
        takeKitty(kitty.list);
    }

    // Runs for the dealer and the others alike, after any kitty cards are taken; the layout
    // follows the sorts because it places the order they leave.
    NormaliseTrump();
    sortbyhs(0, hand().seat(0).cardCount);
    sortbyval(0, hand().seat(0).cardCount);
    LayoutHand(hand().seat(0).cardCount);
    ShowOwnHand(hand().seat(0).cardCount);

    hand().kittyLaidOut();
}

}  // namespace tavlo
