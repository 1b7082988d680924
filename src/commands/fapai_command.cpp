#include "table/clock_view.h"
#include "commands/hand_commands.h"
#include "game/hand.h"
#include "play/seat.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "link/hall_link.h"
#include "play/deal.h"
#include "play/hand_level.h"
#include "play/resets.h"
#include "side/side_windows.h"
#include "play/hand_input.h"
#include "link/pump.h"
#include "table/board_view.h"
#include "table/seat_view.h"
#include "table/table_flags.h"
#include "table/toolbar.h"

namespace tavlo {
QString LevelText(int level) {
    static const char* const kCourt[] = {"J", "Q", "K", "A"};
    const QString text = level >= PmJack && level <= PmAce ? QLatin1String(kCourt[level - PmJack]) : QString::number(level);
    return text.size() == 1 ? text + QLatin1Char(' ') : text;
}

void OnFaPai(const FaPaiCommand& deal) {
    hand().deal();
    hand().setMyTurn(false);
    if (deal.list.count == DealtCards) ResetForNewHand();
    NoteDeal();
    SetMingXiCaption(0, LevelText(deal.ourLevel));
    SetMingXiCaption(1, LevelText(deal.theirLevel));

    const std::uint8_t dealer = deal.dealerSeat;
    if (dealer != 0) {
        const int rel = RelSeat(dealer);
        PlaceDealerMark(DealerMarkTable::Deal, rel);
        SetMingXiCaption(4, g_playerInfo[static_cast<std::size_t>(rel)].nickName);
        ShowDealerMark(true);
    }

    PostToHall(HallMsgHandStart);
    StopKeepAlive();
    HideSideWindow(SideWindow::frmExit);
    hand().setCdReadyOn(false);
    hand().setCdTurnOn(false);
    SetReadyButtonLocked(true);
    HideReadyMarks();

    SetHandLevel(deal.levelRank);
    hand().setZhuangJiaBit(dealer & 0x0F);
    hand().setCanJiaoZhu(true);
    JiePai(deal.list);

    hand().setCdDeclareOn(true);
    hand().setGameRunning(true);
    OpenPreviousTrick();
    hand().setMyTurn(false);
    for (int op : {OpSort, OpLastTrick, OpLowerAll}) ShowPlayButton(op, false);
    ShowKittyViewButton(false);
    ShowDeclarationBoard();

    hand().setCdSeconds(deal.declareSeconds);
    PlaceDeclarationClock();
    ShowClock(hand().cdSeconds());
}

}  // namespace tavlo
