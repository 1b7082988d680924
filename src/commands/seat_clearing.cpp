#include "commands/seat_clearing.h"

#include "common/state_commands.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "link/leave.h"
#include "play/resets.h"
#include "play/seat.h"
#include "side/exit_dialogs.h"
#include "table/seat_view.h"
#include "table/still_view.h"
#include "table/sysmsg.h"

namespace tavlo {

void ClearSeatLabels(int place) {
    ClearSeatPanel(place);
}

void ClearSeatRecord(int place) {
    if (place < 0 || place >= SeatCount) return;
    EmptySeat(place);
}

void LeaveWithNoticeOpen() {
    hand().seatLost();
    // The box stays up for the player to read through the resets that follow, over the
    // table as it stood, which the player may stay to look at.
    KeepOtherExitOpen keep;
    HoldTableStill();
    ResetUnseated(TableAfterReset::KeptUp);
    ResetSeats();
    ResetForNewHand();
    LeaveTable();
}

QString TimeStampText(const QTime& t) {
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString TimeStamp() { return TimeStampText(QTime::currentTime()); }

void SetFirstSysmsgLine(const QString& line) {
    SetSysmsgLine(0, line);
}

}  // namespace tavlo
