/*
 * Handles a player leaving and the server ending the game. A departure is matched by account name:
 * the own account ends the program, while another player's seat loses its labels, record and video
 * and the program goes on. A server end shows its text and leaves the table.
 */
#include "commands/game_end.h"

#include "commands/packet_text.h"
#include "commands/seat_clearing.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/leave.h"
#include "link/waits.h"
#include "platform/program_end.h"
#include "play/resets.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/side_windows.h"
#include "table/table_flags.h"
#include "video/video.h"

namespace tavlo {

namespace {

constexpr float NoticePauseSeconds = 2;

}  // namespace

void OnPlayerLeft(const PlayerLeftCommand& left) {
    const QString account = ByteText(left.account);
    // A blank name on either side (a packet without one, or after a reset) is nobody.
    if (!account.isEmpty() && !hand().seat(0).gameusername.isEmpty() && account == hand().seat(0).gameusername) EndProgram(0);

    BlankHeroTotals();
    bool seatEmptied = false;
    // The match is worked out before the state is told and before the loop below clears the seat's
    // record.
    for (int i = 1; i <= 3 && !account.isEmpty(); ++i) seatEmptied = seatEmptied || account == hand().seat(i).gameusername;
    hand().playerLeft(false, seatEmptied);
    for (int i = 1; i <= 3 && !account.isEmpty(); ++i) {
        if (account != hand().seat(i).gameusername) continue;
        --g_seatedCount;
        ClearSeatLabels(i);
        // The line takes the nickname before ClearSeatRecord runs on the same seat.
        SetFirstSysmsgLine(g_playerInfo[static_cast<std::size_t>(i)].nickName + QStringLiteral("退出了游戏 ") +
                           TimeStamp());
        ClearSeatRecord(i);
        ClearSeatVideo(i);
    }
    ForgetDeals();
    BlankHeroTotals();
    if (!account.isEmpty()) ClosePeerSlotsOf(account);
}

void OnGameOver(const GameOverCommand& over) {
    hand().gameOver();
    if (!g_bossKeyHidden) ShowSideWindow(SideWindow::Hero);
    SleepSeconds(NoticePauseSeconds);
    // The byte after the field goes along, so that a GBK character split by the field's end is
    // still read whole.
    const QString text = MixedText(over.text.bytes, over.text.next);
    BlankHeroTotals();
    ShowOtherExitNotice(text);
    ForgetDeals();
    BlankHeroTotals();
    LeaveWithNoticeOpen();
}

}  // namespace tavlo
