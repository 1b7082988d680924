/*
 * Ends the game at this table when the server reports players gone or short of gold. Both paths
 * work from the seat bits absent from the state's mask, tell the hand, stop the pump, write a
 * system-message line, clear the seats concerned, pause, and show a box before leaving. A quit
 * handles one seat and leaves through LeaveTable; a gold notice may cover several seats, closes
 * the socket itself and leaves with its box kept open.
 */
#include "commands/table_state_command.h"

#include "cards/cardcode.h"
#include "commands/seat_clearing.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/leave.h"
#include "link/pump.h"
#include "link/shutdown.h"
#include "link/waits.h"
#include "platform/game_socket.h"
#include "play/resets.h"
#include "play/seat.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/side_windows.h"
#include "table/table_flags.h"
#include "table/table_view.h"

#include <QStringList>

namespace tavlo {

namespace {

constexpr int SubNothing = 0;
constexpr int SubPlayerQuit = 1;
constexpr int SubNothingEither = 2;
constexpr int AllSeats = 15;
constexpr float NoticePauseSeconds = 2;

// The mask holds the seats still in order, so the rest are the ones concerned: seats 13 gives 15 -
// 13 = 2.
int missingBits(const TableStateCommand& state) { return AllSeats - (state.seats & AllSeats); }

void playerQuit(const TableStateCommand& state) {
    // A full mask names no quitter, and there would be no bit to turn into a seat.
    if ((state.seats & AllSeats) == AllSeats) return;
    BlankHeroTotals();
    const int quitter = BitToIndex(static_cast<std::int16_t>(missingBits(state)));
    const int own = BitToIndex(static_cast<std::int16_t>(hand().seat(0).seatBit));
    const int q = (quitter + 4 - own) % 4;
    hand().playerLeft(true, true);
    if (q == 0) {
        // The server has removed the own player: the shutdown of the table window ends it.
        Winsock1().Close();
        Form_Unload();
    }
    --g_seatedCount;
    StopPump();
    ClearSeatLabels(q);
    // Copied before ClearSeatRecord empties the profile, because the box further down still needs
    // the name.
    const QString nickName = g_playerInfo[static_cast<std::size_t>(q)].nickName;
    SetFirstSysmsgLine(nickName + QStringLiteral("退出了游戏！ ") + TimeStamp());
    ClearSeatRecord(q);
    if (!g_bossKeyHidden) ShowSideWindow(SideWindow::Hero);
    SleepSeconds(NoticePauseSeconds);
    ShowOtherExitNotice(QStringLiteral("玩家") + nickName + QStringLiteral("退出了游戏！游戏结束！"));
    LeaveTable();
}

void goldNotice(const TableStateCommand& state) {
    const int missing = missingBits(state);
    bool seatEmptied = false;
    // Only the other three seats count as emptied; a notice about the own seat alone leaves this
    // false.
    for (int i = 1; i <= 3; ++i) seatEmptied = seatEmptied || (hand().seat(i).seatBit & missing) != 0;
    hand().playerLeft(true, seatEmptied);
    StopPump();
    QString names[4];
    // The names are gathered while the profiles are still filled; the loop below clears those of
    // the seats concerned.
    for (int r = 0; r < 4; ++r) names[r] = g_playerInfo[static_cast<std::size_t>(r)].nickName;
    const GoldNoticeTexts texts = GoldNotice(missing, hand().seat(0).seatBit, names, hand().seat(0).gameusername);
    BlankHeroTotals();
    SetFirstSysmsgLine(texts.line);
    // Starts at 1: the own seat is not cleared or counted down here, even when its bit is missing.
    // The resets in LeaveWithNoticeOpen follow for the whole table.
    for (int i = 1; i <= 3; ++i) {
        if ((hand().seat(i).seatBit & missing) == 0) continue;
        --g_seatedCount;
        ClearSeatLabels(i);
        ClearSeatRecord(i);
    }
    if (!TableMinimised()) ShowSideWindow(SideWindow::Score);
    Winsock1().Close();
    ForgetDeals();
    SleepSeconds(NoticePauseSeconds);
    ShowOtherExitNotice(texts.box);
    BlankHeroTotals();
    LeaveWithNoticeOpen();
}

}  // namespace

// Lists the others in order of seat bit, not of place. With missing 5 and ownBit 1, bit 4 supplies
// the listed name and the own player is added: by account in the line, as "you" in the box. With
// missing 1 the list is empty, so the separator is left out.
GoldNoticeTexts GoldNotice(int missing, int ownBit, const QString (&nicknames)[4], const QString& ownAccount) {
    QStringList others;
    for (int bit : {1, 2, 4, 8})
        if ((missing & bit) && bit != ownBit)
            others << nicknames[RelSeatFrom(static_cast<std::uint8_t>(bit), static_cast<std::uint8_t>(ownBit))];
    const QString list = others.join(QStringLiteral("，"));
    const bool ownShort = (missing & ownBit) != 0;
    GoldNoticeTexts t;
    t.line = QStringLiteral("玩家") + list + (ownShort && !list.isEmpty() ? QStringLiteral("，") : QString()) +
             (ownShort ? ownAccount : QString()) + QStringLiteral("金币不够，退出游戏！");
    if (ownShort && !list.isEmpty())
        t.box = list + QStringLiteral("以及您的金币不够，退出游戏！游戏结束！");
    else if (ownShort)
        t.box = QStringLiteral("您的金币不够，退出游戏！游戏结束！");
    else
        t.box = list + QStringLiteral("的金币不够，退出游戏！游戏结束！");
    return t;
}

// Any sub other than 0, 1 or 2 is handled as a gold notice.
void OnTableState(const TableStateCommand& state) {
    const int sub = state.sub;
    if (sub == SubNothing || sub == SubNothingEither) return;
    if (sub == SubPlayerQuit)
        playerQuit(state);
    else
        goldNotice(state);
}

}  // namespace tavlo
