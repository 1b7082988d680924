// Everything a command section may touch, captured for "nothing changed" checks.
#pragma once

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/pump.h"
#include "table/mainform.h"

#include <QStringList>

#include <vector>

namespace tavlo::test {

// A flat copy of the state, compared by position: a test captures one before a packet is handled
// and one after, and equal snapshots mean that nothing listed in CaptureState changed. The values
// carry no names, so a mismatch shows only that something differs. SeedState runs before the first
// capture, since its own writes would count as changes.
struct StateSnapshot {
    std::vector<long long> numbers;
    QStringList texts;
    bool operator==(const StateSnapshot&) const = default;
};

// Pass withTag as false where the server tag may change. Both snapshots need the same choice,
// because the tag adds two entries to numbers.
inline StateSnapshot CaptureState(bool withTag = true) {
    StateSnapshot s;
    auto& n = s.numbers;
    // State missing from this list can change without any comparison noticing.
    n = {hand().jipai(), hand().zhuhuase(), hand().ChuPaiQuan(), hand().zhuangJiaBit(), hand().jiaoZhuBit(), hand().jiaoZhuRel(), hand().jiaoZhuCount(),
         hand().jiaoZhuFace(), hand().canJiaoZhu(), hand().fanZhu(), hand().jiaoZhuDone(), hand().cdDeclareLen(), hand().CanMaiDiPai(),
         hand().SendDiPaiFlag(), hand().diPaiArrived(), hand().trickStep(), hand().trickPlays(), hand().myTurn(), hand().canPlay(), hand().played(),
         hand().autoPlayDue(), hand().gameRunning(), hand().handPrepared(), g_dealCount, g_seatedCount, g_seatInfoCount,
         g_loggedIn, g_loginPending, g_reconnected, g_timeoutLimit, hand().cdSeconds(), hand().cdDeclareOn(),
         hand().cdBuryOn(), hand().cdTurnOn(), hand().cdReadyOn(), hand().cdTurnLen(), g_sendWrite, g_sendRead, g_sendPending,
         hand().seat(0).seatBit, hand().seat(0).cardCount};
    for (int e : hand().jiaoZhuEnabled()) n.push_back(e);
    if (withTag) {
        n.push_back(g_serverTag[0]);
        n.push_back(g_serverTag[1]);
    }
    MainForm& f = mainForm();
    n.push_back(KeepAliveTimer().isActive());
    n.push_back(f.WebBrowser1.Visible());
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < f.Sysmsg[i].ListCount(); ++k) s.texts << QStringLiteral("%1:%2").arg(i).arg(f.Sysmsg[i].List(k));
    s.texts << g_advertUrl;
    for (const PlayerInfo& p : g_playerInfo) s.texts << p.nickName << p.account;
    return s;
}

// Gives every flag and counter a value that no section would pick by accident.
inline void SeedState() {
    // Counting up gives each number its own value: the ten setters get 3 to 12, the four globals
    // 13 to 16, then setJipai 17 and setZhuhuase 18. A mix-up of two fields therefore shows.
    int v = 3;
    Hand& h = hand();
    // The braced list deduces one pointer type, so a setter added here must have the same
    // signature as the others.
    for (auto set : {&Hand::setZhuangJiaBit, &Hand::setJiaoZhuBit, &Hand::setJiaoZhuRel, &Hand::setJiaoZhuCount,
                     &Hand::setJiaoZhuFace, &Hand::setCdDeclareLen, &Hand::setTrickStep, &Hand::setTrickPlays,
                     &Hand::setCdSeconds, &Hand::setCdTurnLen})
        (h.*set)(v++);
    for (int* p : {&g_dealCount, &g_seatedCount, &g_seatInfoCount, &g_timeoutLimit}) *p = v++;
    h.setJipai(v++);
    h.setZhuhuase(v++);
    h.setChuPaiQuan(true);
    for (bool* p : {&g_loggedIn, &g_loginPending, &g_reconnected}) *p = true;
    // With the flags starting as true, a section that clears one changes the snapshot.
    for (auto set : {&Hand::setCanJiaoZhu, &Hand::setFanZhu, &Hand::setJiaoZhuDone, &Hand::setCanMaiDiPai,
                     &Hand::setSendDiPaiFlag, &Hand::setDiPaiArrived, &Hand::setMyTurn, &Hand::setCanPlay,
                     &Hand::setPlayed, &Hand::setAutoPlayDue, &Hand::setGameRunning, &Hand::setHandPrepared,
                     &Hand::setCdDeclareOn, &Hand::setCdBuryOn, &Hand::setCdTurnOn, &Hand::setCdReadyOn})
        (h.*set)(true);
    h.setAllJiaoZhuEnabled(true);
    // Two different bytes, so swapped tag bytes are noticed too.
    g_serverTag = {0x5A, 0xA5};
    g_advertUrl = QStringLiteral("http://before.example/");
    g_playerInfo[1].nickName = QStringLiteral("老王");
    hand().setSeatBit(0, 2);
    MainForm& f = mainForm();
    // One line in each list makes clearing either of them visible.
    f.Sysmsg[0].AddItem(QStringLiteral("line 0"));
    f.Sysmsg[1].AddItem(QStringLiteral("line 1"));
}

}  // namespace tavlo::test
