#include "commands/seat_clearing.h"

#include "common/state_commands.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "link/leave.h"
#include "play/resets.h"
#include "side/exit_dialogs.h"
#include "table/mainform.h"
#include "table/still_view.h"

namespace tavlo {

namespace {

template <class Array>
void hide(Array& a, int i) {
    if (a.exists(i)) a[i].setVisible(false);
}

}  // namespace

void ClearSeatLabels(int place) {
    MainForm& f = mainForm();
    hide(f.OK, place);
    if (f.Tou.exists(place)) f.Tou[place].clearPicture();
    for (LabelArray* a : {&f.Nid, &f.Cash, &f.Level})
        if (a->exists(place)) (*a)[place].setCaption(QString());
}

void ClearSeatRecord(int place) {
    if (place < 0 || place >= SeatCount) return;
    g_seat[place].gameusername.clear();
    ClearPlayerInfo(g_playerInfo[static_cast<std::size_t>(place)]);
}

void LeaveWithNoticeOpen() {
    hand().setHandPrepared(false);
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
    MainForm& f = mainForm();
    f.Sysmsg[0].Clear();
    f.Sysmsg[0].AddItem(line);
}

}  // namespace tavlo
