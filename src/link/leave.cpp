#include "link/leave.h"

#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/link_events.h"
#include "link/socks5.h"
#include "link/waits.h"
#include "platform/game_socket.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "table/mainform.h"
#include "table/table_flags.h"

namespace tavlo {

namespace {

constexpr int CloseWaitMs = 2000;

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

template <class Array>
void hide(Array& a, int i) {
    if (a.exists(i)) a[i].setVisible(false);
}

void stopLink() {
    ClearRingMarks();
    g_connectPending = g_talkBlinkOn = false;
    g_linkWatch = false;
    hand().setCdTurnOn(false);
    hand().setCdReadyOn(false);
    g_linkWatchTicks = 0;
    MainForm& f = mainForm();
    f.TimerBong.stop();
    f.TimerKeepAlive.stop();
}

}  // namespace

void LeaveTable() {
    hand().setGameRunning(false);  // no hand runs through the wait for the leave to go out
    const GamePacket leave = MakeLeavePacket(g_seat[0].seatBit);
    emit linkEvents().leavingTable();
    stopLink();
    if (connected()) Winsock1().SendData(leave.data(), PktSize);
    WaitSeconds(g_reconnected ? 0.8f : 0.4f);
}

void ResetUnseated(TableAfterReset table) {
    hand().unseat();
    hand().setGameRunning(false);
    hand().setAnNiuDisabled(2, true);
    stopLink();
    MainForm& f = mainForm();
    for (int i = 0; i < f.Sysmsg.size(); ++i)
        if (f.Sysmsg.exists(i)) f.Sysmsg[i].Clear();

    AbandonProxyNegotiation();  // the table is left: a negotiation under way ends unreported
    Winsock1().Close();
    g_loginPending = false;
    WaitUntil([] { return !connected(); }, CloseWaitMs);

    for (int i = 0; i < SeatCount; ++i) {
        if (f.Tou.exists(i)) f.Tou[i].clearPicture();
        for (LabelArray* a : {&f.Nid, &f.Cash, &f.Level})
            if (a->exists(i)) (*a)[i].setCaption(QString());
        hide(f.OK, i);
    }
    for (int i = 0; i < 3; ++i) hide(f.Speak, i);
    f.WebBrowser1.setVisible(false);  // the next login's advert shows it again

    EmptyRings();
    hand().setGameRunning(false);
    if (table == TableAfterReset::Minimised) f.showMinimized();
    ResetTableOnLeave();
    if (f.AnNiu.exists(2)) LoadGifImage(g_gifAnNiu[4].toInt(), f.AnNiu[2]);
    emit linkEvents().unseated();
}

void GiveUpSeat() {
    hand().setHandPrepared(false);
    ResetUnseated();
    emit linkEvents().seatGivenUp();
}

}  // namespace tavlo
