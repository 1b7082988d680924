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

namespace tavlo {

namespace {

constexpr int CloseWaitMs = 2000;

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

template <class Array>
void hide(Array& a, int i) {
    if (a.exists(i)) a[i].setVisible(false);
}

void stopLink() {
    g_sendPending = g_recvSeen = g_connectPending = g_talkBlinkOn = VbFalse;
    g_linkWatch = VbFalse;
    hand().setCdTurnOn(false);
    hand().setCdReadyOn(false);
    g_linkWatchTicks = 0;
    MainForm& f = mainForm();
    f.TimerBong.stop();
    f.TimerKeepAlive.stop();
}

}  // namespace

void ClearPlayerInfo(PlayerInfo& p) {
    p.nickName.clear();
    p.avatar.clear();
    p.location.clear();
    p.levelTitle.clear();
    p.sex = 0;
    p.points = p.credit = p.gold = 0;
    p.logins = p.disconnects = p.wins = p.losses = 0;
}

void LeaveTable() {
    hand().setGameRunning(false);  // no hand runs through the wait for the leave to go out
    const GamePacket leave = MakeLeavePacket(g_seat[0].seatBit);
    emit linkEvents().leavingTable();
    for (int i = 1; i <= 3; ++i) g_seat[i].gameusername.clear();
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
    g_loginPending = VbFalse;
    WaitUntil([] { return !connected(); }, CloseWaitMs);

    for (int i = 0; i < SeatCount; ++i) {
        if (f.Tou.exists(i)) f.Tou[i].clearPicture();
        for (LabelArray* a : {&f.Nid, &f.Cash, &f.Level})
            if (a->exists(i)) (*a)[i].setCaption(QString());
        g_seat[i].gameusername.clear();
        g_seat[i].seatBit = 0;
        ClearPlayerInfo(g_playerInfo[static_cast<std::size_t>(i)]);
        g_heroTotal[i] = 0;
        hide(f.OK, i);
    }
    for (int i = 0; i < 3; ++i) hide(f.Speak, i);
    f.WebBrowser1.setVisible(false);  // the next login's advert shows it again

    EmptyRings();
    g_seatedCount = 0;
    hand().setGameRunning(false);
    juNum = 0;
    if (table == TableAfterReset::Minimised) f.showMinimized();
    g_timeoutCount = 0;
    g_bossKeySincePlay = g_word1Hover = g_word2Hover = VbFalse;
    if (f.AnNiu.exists(2)) LoadGifImage(g_gifAnNiu[4].toInt(), f.AnNiu[2]);
    g_firstGame = VbTrue;
    emit linkEvents().unseated();
}

void GiveUpSeat() {
    hand().setHandPrepared(false);
    ResetUnseated();
    emit linkEvents().seatGivenUp();
}

}  // namespace tavlo
