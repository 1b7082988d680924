#include "cards/cardcode.h"
#include "cards/resources.h"
#include "commands/clock_places.h"
#include "commands/hand_commands.h"
#include "game/hand.h"
#include "play/seat.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "play/jiaopai.h"
#include "side/side_windows.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {
namespace {

constexpr int kFullSeconds = 10;

struct XY {
    double x, y;
};

// Speak(rel - 1) by [layout][rel - 1].
constexpr XY kBubble[2][3] = {{{50, 275}, {400, 150}, {850, 300}}, {{35, 300}, {375, 125}, {850, 275}}};
// imgXianShiDiPai (0) and (1) by rel: a single, a level pair, a joker pair.
constexpr XY kSingle[4] = {{100, 550}, {235, 300}, {595, 150}, {750, 300}};
constexpr XY kLevelPair[4][2] = {
    {{100, 550}, {110, 550}}, {{225, 300}, {235, 300}}, {{590, 150}, {600, 150}}, {{750, 300}, {760, 300}}};
constexpr XY kJokerPair[4][2] = {
    {{110, 550}, {120, 550}}, {{225, 300}, {235, 300}}, {{590, 150}, {600, 150}}, {{750, 300}, {760, 300}}};
// The trump card of the close, from the declaration board: [layout].
constexpr XY kCloseOffset[2] = {{15, 60}, {15, 80}};

constexpr int kSmallJokerPicture = 16;
constexpr int kBigJokerPicture = 17;

void showAt(PictureControl& c, XY at, int picture) {
    if (picture >= 0) LoadGifImage(picture, c);
    c.Move(ScaleX(at.x), ScaleY(at.y));
    c.setVisible(true);
    c.ZOrderFront();
}

void showDeclaredCards(MainForm& f, int rel, int count, int face, int zhu) {
    PictureArray& x = f.imgXianShiDiPai;
    if (!x.exists(0) || !x.exists(1)) return;
    const int picture = DeclaredCardPicture(face, zhu);
    if (picture < 0) return;
    if (count == 1) {
        showAt(x[0], kSingle[rel], picture);
    } else if (count == 2) {
        const auto& places = face >= PmSmallJoker ? kJokerPair[rel] : kLevelPair[rel];
        showAt(x[0], places[0], picture);
        showAt(x[1], places[1], picture);
    }
}

// The close's trump card. A code that is neither a suit bit nor a joker pair still names
// the level card of its suit index, as a declared card under it would; no trump shows none.
int closeTrumpPicture(int zhu) {
    if (zhu == ZhuNone) return -1;
    if (zhu == ZhuSmallJokers || zhu == ZhuBigJokers) return TrumpCardPicture(zhu);
    return DeclaredCardPicture(jipai, zhu);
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
    return DeclaredCardPicture(jipai, zhu);
}

void OnJiaoZhu(const JiaoZhuCommand& d) {
    hand().declare();
    MainForm& f = mainForm();
    const int rel = RelSeat(d.seat & 0x0F);
    hand().setJiaoZhuBit(d.seat & 0x0F);
    hand().setZhuangJiaBit(d.dealerSeat & 0x0F);
    hand().setJiaoZhuRel(rel);

    HideJiaoZhuButtons();
    f.Speak.forEach([](PictureControl& c) { c.setVisible(false); });
    f.imgXianShiDiPai.forEach([](PictureControl& c) { c.setVisible(false); });
    hand().setCdReadyOn(false);
    hand().setCdDeclareOn(true);
    if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);

    const int count = d.cardCount;
    const int face = d.cardValue;
    const int code = d.kind;
    hand().setJiaoZhuFace(face);
    g_zhuhuase = d.trump;
    hand().setJiaoZhuCount(count);
    const int layout = IsFullLayout() ? 0 : 1;

    if (code == JzClosed) {
        hand().setCanJiaoZhu(false);
        hand().setFanZhu(false);
        const int picture = closeTrumpPicture(g_zhuhuase);
        if (picture >= 0 && f.imgXianShiDiPai.exists(0)) {
            PictureControl& card = f.imgXianShiDiPai[0];
            LoadGifImage(picture, card);
            card.Move(f.imgBaopai->Left() + ScaleX(kCloseOffset[layout].x),
                      f.imgBaopai->Top() + ScaleY(kCloseOffset[layout].y));
            card.setVisible(true);
            card.setEnabled(false);
            card.ZOrderFront();
        }
        f.ImageGuo->setEnabled(false);
        f.ImageGuo->setVisible(false);
    } else if ((code == JzDeclare || code == JzCounter) && rel == 0) {
        SetTishiLine(0, QStringLiteral("请等待其他玩家反牌……"));
        SetTishiLine(1, QString());
        ShowSideWindow(SideWindow::frmTishi);
        hand().setCanJiaoZhu(false);
    }

    if (rel != 0 && f.Speak.exists(rel - 1)) {
        PictureControl& bubble = f.Speak[rel - 1];
        bubble.Move(ScaleX(kBubble[layout][rel - 1].x), ScaleY(kBubble[layout][rel - 1].y));
        bubble.setVisible(true);
        bubble.ZOrderFront();
    }
    showDeclaredCards(f, rel, count, face, g_zhuhuase);

    if (code != JzClosed && rel != 0) {
        hand().setJiaoZhuDone(false);
        hand().setCanJiaoZhu(true);
        hand().setFanZhu(true);
        f.ImageGuo->setVisible(true);
        f.ImageGuo->setEnabled(true);
        f.imgBaopaiKuang->setVisible(true);
        if (SideWindowVisible(SideWindow::frmTishi)) HideSideWindow(SideWindow::frmTishi);
        jiaopai(g_seat[0].cardCount);
    }

    hand().setCdDeclareLen(g_bossKeyHidden ? 1 : kFullSeconds);
    hand().setCdSeconds(hand().cdDeclareLen());
    PlaceDeclarationClock();
    ShowClock(hand().cdSeconds());

    SetMingXiCaption(3, QString::number(d.fanDiCount));
    const std::uint8_t declarer = d.declarerSeat & 0x0F;
    if (declarer != 0) SetMingXiCaption(5, g_playerInfo[static_cast<std::size_t>(RelSeat(declarer))].nickName);
}

}  // namespace tavlo
