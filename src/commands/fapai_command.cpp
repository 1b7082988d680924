/*
 * Starts the table display for a deal. OnFaPai resets for a full hand, records the deal, marks a
 * known dealer, tells the hall and hides the exit window and ready marks; then JiePai gets the
 * card list and the declaration board is shown.
 */
#include "commands/hand_commands.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "play/deal.h"
#include "play/hand_input.h"
#include "play/resets.h"
#include "play/seat.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/clock_view.h"
#include "table/seat_view.h"
#include "table/table_flags.h"

namespace tavlo {

void OnFaPai(const FaPaiCommand& deal) {
    // A full hand starts from a cleared table, the deal's state taken after.
    if (deal.list.count == DealtCards) ResetForNewHand();
    hand().deal(deal);
    NoteDeal();

    const std::uint8_t dealer = deal.dealerSeat;
    // Seat 0 names no dealer; the mark and its caption are then left untouched here.
    if (dealer != 0) {
        const int rel = RelSeat(dealer);
        PlaceDealerMark(DealerMarkTable::Deal, rel);
        SetMingXiCaption(4, g_playerInfo[static_cast<std::size_t>(rel)].nickName);
        ShowDealerMark(true);
    }

    PostToHall(HallMsgHandStart);
    StopKeepAlive();
    HideSideWindow(SideWindow::frmExit);
    HideReadyMarks();

    JiePai(deal.list);

    OpenPreviousTrick();
    for (int op : {OpSort, OpLastTrick, OpLowerAll}) ShowPlayButton(op, false);
    ShowKittyViewButton(false);
    ShowDeclarationBoard();

    hand().declarationLaidOut();
}

}  // namespace tavlo
