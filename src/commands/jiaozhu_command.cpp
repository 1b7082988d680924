#include "cards/cardcode.h"
#include "commands/hand_commands.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/jiaopai.h"
#include "play/seat.h"
#include "side/side_windows.h"
#include "table/board_view.h"

namespace tavlo {
namespace {

constexpr int kFullSeconds = 10;

constexpr int kSmallJokerPicture = 16;
constexpr int kBigJokerPicture = 17;

void showDeclaredCards(int rel, int count, int face, int zhu) {
    const int picture = DeclaredCardPicture(face, zhu);
    if (picture >= 0) ShowDeclaredCards(rel, count, picture, face >= PmSmallJoker);
}

// The close's trump card. A code that is neither a suit bit nor a joker pair still names
// the level card of its suit index, as a declared card under it would; no trump shows none.
int closeTrumpPicture(int zhu) {
    if (zhu == ZhuNone) return -1;
    if (zhu == ZhuSmallJokers || zhu == ZhuBigJokers) return TrumpCardPicture(zhu);
    return DeclaredCardPicture(hand().jipai(), zhu);
}

}  // namespace

int DeclaredCardPicture(int face, int zhu) {
    // A single joker has no suit to name: it shows its own picture like a joker pair.
    if (face == PmSmallJoker) return kSmallJokerPicture;
    if (face == PmBigJoker) return kBigJokerPicture;
    if (face < 2 || face > PmAce) return -1;
    const int suit = BitToIndex(static_cast<std::int16_t>(zhu));
    return suit * 16 + (face == 2 ? 15 : face);
}

int TrumpCardPicture(int zhu) {
    if (zhu == ZhuSmallJokers) return kSmallJokerPicture;
    if (zhu == ZhuBigJokers) return kBigJokerPicture;
    if (zhu != HsDiamond && zhu != HsClub && zhu != HsHeart && zhu != HsSpade) return -1;
    return DeclaredCardPicture(hand().jipai(), zhu);
}

void OnJiaoZhu(const JiaoZhuCommand& d) {
    hand().declare(d, g_bossKeyHidden ? 1 : kFullSeconds);
    const int rel = hand().jiaoZhuRel();

    HideBubbles();
    HideDeclaredCards();
    if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);

    const int code = d.kind;
    if (code == JzClosed) {
        const int picture = closeTrumpPicture(hand().zhuhuase());
        if (picture >= 0) ShowCloseTrump(picture);
    } else if ((code == JzDeclare || code == JzCounter) && rel == 0) {
        SetTishiLine(0, QStringLiteral("请等待其他玩家反牌……"));
        SetTishiLine(1, QString());
        ShowSideWindow(SideWindow::frmTishi);
    }

    if (rel != 0) ShowBubble(rel);
    showDeclaredCards(rel, d.cardCount, d.cardValue, hand().zhuhuase());

    if (code != JzClosed && rel != 0) {
        ShowDeclarationFrame(true);
        if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);
        jiaopai(hand().seat(0).cardCount);
    }

    hand().declarationLaidOut();

    SetMingXiCaption(3, QString::number(d.fanDiCount));
    const std::uint8_t declarer = d.declarerSeat & 0x0F;
    if (declarer != 0) SetMingXiCaption(5, g_playerInfo[static_cast<std::size_t>(RelSeat(declarer))].nickName);
}

}  // namespace tavlo
