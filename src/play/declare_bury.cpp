#include "play/declare_bury.h"

#include "cards/cardcode.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "game/jiaozhu_options.h"
#include "link/send_queue.h"
#include "link/waits.h"
#include "play/hand_pictures.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "protocol/client_packets.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/table_view.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr int kBuryNoticeMs = 1500;
constexpr int kKittyViewMs = 3000;

bool slotRaised(int slot) {
    const int image = hand().seat(0).slot[slot].image;
    return HasOwnCard(image) && OwnCardRaised(image);
}

}  // namespace

GamePacket MakeJiaoZhuDeclare(int index) {
    const JiaoZhuOption* o = JiaoZhuOptionOf(index);
    const int own = hand().seat(0).seatBit;
    if (!o) return MakePacket(CmdJiaoZhu, own);
    JiaoZhuFields d;
    d.cardCount = o->cards;
    d.cardValue = o->jokers ? o->face : hand().jipai();
    d.kind = JzDeclare;
    if (o->jokers) d.kind = JzCounter;
    else if (o->cards == 2 && hand().fanZhu()) d.kind = JzCounter;
    d.trump = o->trumpCode;
    d.dealer = hand().zhuangJiaBit() ? hand().zhuangJiaBit() : own;
    if (o->cards == 2 && g_dealCount == 1) d.dealer = own;  // a pair in the first hand makes its declarer dealer
    d.declarer = own;
    return MakeJiaoZhuPacket(own, d);
}

GamePacket MakeJiaoZhuPass() {
    JiaoZhuFields d;
    d.kind = JzPass;
    d.trumpHolder = hand().zhuhuase() != 0 ? hand().jiaoZhuBit() : 0;
    d.dealer = hand().zhuangJiaBit();
    d.declarer = hand().jiaoZhuBit();
    return MakeJiaoZhuPacket(hand().seat(0).seatBit, d);
}

GamePacket MakeMaiDi(const CardCode* buried) {
    std::array<int, KittyCards> inds{};
    int points = 0;
    for (int l = 0; l < KittyCards; ++l) {
        inds[static_cast<std::size_t>(l)] = CardInd(buried[l]);
        points += CardPoints(buried[l]);
    }
    return MakeMaiDiPacket(hand().seat(0).seatBit, inds, points);
}

QString BuryCountNotice(int raised) {
    return QStringLiteral("您埋的底牌是 %1 张!").arg(raised);
}

void imgJiaoZhu_Click(int index) {
    if (!hand().declareOwn(index)) return;
    QueueSend(MakeJiaoZhuDeclare(index));
    ShowDeclarationFrame(false);
}

void ImageGuo_Click() {
    hand().passOwn();
    ShowDeclarationFrame(false);
    QueueSend(MakeJiaoZhuPass());
}

void ImageGaiPai_Click() {
    if (!hand().CanMaiDiPai() || !g_loggedIn) return;
    const SeatRecord& me = hand().seat(0);
    const int count = std::clamp(me.cardCount, 0, HandSlots);

    int raisedCount = 0;
    for (int i = 0; i < count; ++i)
        if (slotRaised(i)) ++raisedCount;
    if (raisedCount != KittyCards) {
        SetTishiLine(0, BuryCountNotice(raisedCount));
        SetTishiLine(1, QStringLiteral("请重新埋底牌!"));
        ShowSideWindow(SideWindow::frmTishi);
        TishiToFront();
        WaitMilliseconds(kBuryNoticeMs);
        HideSideWindow(SideWindow::frmTishi);
        return;
    }

    DisableOwnCards();

    // Which slots go: the first eight raised ones in slot order, taken before anything moves.
    // Only the slots the hand holds take part: slots past its count keep stale cards.
    bool buried[HandSlots] = {};
    int taken = 0;
    for (int i = 0; i < count && taken < KittyCards; ++i)
        if (slotRaised(i)) {
            buried[i] = true;
            g_diPai[taken++] = me.slot[i].code;
        }
    QueueSend(MakeMaiDi(g_diPai));
    hand().buryKitty();

    HideKittyRow();

    // Compact the kept cards into slots 0..24, slot e shown by picture e.
    int e = 0;
    for (int i = 0; i < count; ++i) {
        if (buried[i]) {
            if (HasOwnCard(me.slot[i].image)) HideOwnCard(me.slot[i].image);
            continue;
        }
        hand().setSlot(0, e, {me.slot[i].code, e});
        LowerOwnCard(e);
        ++e;
    }
    for (int i = 0; i < HandSlots; ++i)
        if (HasOwnCard(me.slot[i].image)) HideOwnCard(me.slot[i].image);
    hand().setCardCount(0, e);  // 25 after a full kitty
    for (int s = 0; s < e; ++s) {
        StretchCard(0, s);
        ShowPaiImage(0, s, CardPicCode(me.slot[s].code));
    }

    ShowKittyViewButton(true);

    RedrawOwnHand();
}

void imgKanDiPai_Click() {
    // The face fills the kitty place, whatever its own size.
    for (int i = 0; i < KittyCards; ++i) ShowKittyCard(i, CardPicCode(g_diPai[i]), true);
    const unsigned serial = g_handSerial;
    WaitMilliseconds(kKittyViewMs);
    // A new hand has already cleared the kitty row; the window may be gone at shutdown.
    if (g_handSerial != serial || !TableWindowExists()) return;
    HideKittyRow();
}

}  // namespace tavlo
