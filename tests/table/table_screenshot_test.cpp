// Renders the table in both layouts and saves the pictures under the build folder for a
// look by eye: screens/table-declare-<w>.png right after the deal (declaration offers up)
// and screens/table-<w>.png in the middle of a hand, <w> the screen's width. The hand is dealt by the deal
// itself, its animation run on the fake clock.
#include "cards/cardcode.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/deal.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "play/resets.h"
#include "support/fake_platform.h"
#include "table/layout.h"
#include "table/sysmsg.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace tavlo;
using tavlo::testing::BuildTableFor;
using tavlo::testing::FakePlatform;

namespace {

const char* kNames[4] = {"阿明", "小红", "老王", "Brannoch"};

GamePacket dealPacket() {
    std::vector<CardCode> h;
    std::uint8_t ind = 0;
    auto add = [&](int hs, int face) { h.push_back(MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(face), 0, ind++)); };
    add(0, PmBigJoker);
    add(0, PmSmallJoker);
    add(HsHeart, 7);
    add(HsSpade, 7);
    add(HsHeart, 7);
    for (int face : {14, 13, 10, 5}) add(HsHeart, face);
    for (int face : {14, 12, 12, 9, 4}) add(HsSpade, face);
    for (int face : {13, 11, 8, 6, 2}) add(HsClub, face);
    for (int face : {14, 10, 10, 9, 5, 3}) add(HsDiamond, face);
    GamePacket p{};
    p[CmdCodeByte] = CmdFaPai;
    p[CardListCountByte] = static_cast<std::uint8_t>(h.size());
    for (std::size_t i = 0; i < h.size(); ++i)
        for (int b = 0; b < 4; ++b)
            p[CardListFirstByte + 4 * i + static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(h[i]) >> (8 * b));
    return p;
}

void showFace(PictureControl& c, CardCode code) {
    LoadTablePicture(g_gifCard[static_cast<std::size_t>(CardPicCode(code))], c);
}

void seatPlayers(MainForm& f) {
    for (int s = 0; s < 4; ++s) {
        g_playerInfo[static_cast<std::size_t>(s)].nickName = QString::fromUtf8(kNames[s]);
        f.Nid[s].setCaption(QStringLiteral("[新手] ") + QString::fromUtf8(kNames[s]));
        f.Cash[s].setCaption(QString::number(12000 + 850 * s));
        f.Level[s].setCaption(QStringLiteral("士兵"));
        LoadTablePicture(g_gifTou[static_cast<std::size_t>(s * 3 + (s == 1 ? 10 : 0))], f.Tou[s]);
    }
    f.Location->setCaption(QStringLiteral("二区 第12桌"));
}

// A fresh hand dealt to the own seat, level 7, no trump yet: the offers stand.
void deal(MainForm& f) {
    ResetForNewHand();
    hand().setJipai(7);
    hand().setGameRunning(true);
    JiePai(DecodeFaPai(dealPacket()).value().list);
    tmrJiePai_Timer();
    f.ImageGuo->setVisible(true);
    AddSysmsgLine(QStringLiteral("游戏开始，请叫主。"));
}

// Hearts declared by the right-hand seat, the first trick under way, the own turn.
void middleOfHand(MainForm& f) {
    HideJiaoZhuButtons();
    f.ImageGuo->setVisible(false);
    f.imgBaopaiKuang->setVisible(false);
    hand().setZhuhuase(HsHeart);
    RedrawOwnHand();
    for (int i : {8, 9}) {
        auto& c = f.cardImage0[hand().seat(0).slot[i].image];
        c.setTop(g_handTop - c.Height() / 5);
    }
    f.imgBaopai->setVisible(true);
    auto& trump = f.imgXianShiDiPai[0];
    showFace(trump, MakeCard(HsHeart, 7));
    trump.Move(f.imgBaopai->Left() + ScaleX(10), f.imgBaopai->Top() + ScaleY(60));
    trump.setVisible(true);
    trump.ZOrderFront();
    f.ImageZhuangJia->Move(ScaleX(780), ScaleY(250));
    f.ImageZhuangJia->setVisible(true);

    const CardCode trick[3] = {MakeCard(HsSpade, 14), MakeCard(HsSpade, 5), MakeCard(HsSpade, 13)};
    const double places[3][2] = {{230, 280}, {470, 250}, {700, 280}};
    for (int s = 1; s <= 3; ++s) {
        auto& c = f.cardImage(s)[0];
        showFace(c, trick[s - 1]);
        c.Move(ScaleX(places[s - 1][0]), ScaleY(places[s - 1][1]));
        c.setVisible(true);
        c.ZOrderFront();
    }
    for (int i = 0; i < 2; ++i) {
        auto& p = f.imgDeFen[i];
        showFace(p, MakeCard(HsDiamond, i == 0 ? 10 : 5));
        p.Move(ScaleX(5 + 15 * i), ScaleY(520));
        p.setVisible(true);
    }
    f.lblDeFen->setCaption("15");
    f.Time_Img->Move(ScaleX(560), ScaleY(505));
    f.Time_Img->setVisible(true);
    f.Number->Move(f.Time_Img->Left() + ScaleX(48), f.Time_Img->Top() + ScaleY(5));
    f.Number->setCaption("12");
    f.Number->setVisible(true);
    for (int i = 0; i <= 4; ++i) {
        f.Operation[i].setVisible(true);
        f.Operation[i].setEnabled(true);
    }
    AddSysmsgLine(QStringLiteral("Brannoch 叫主：红桃。"));
}

void save(MainForm& f, const QString& file) {
    f.show();
    const QPixmap shot = f.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), f.size());
    // The test runs in its own folder of the build tree; the pictures go to the build
    // tree's top unless the build folder is given.
    const QString dir =
        qEnvironmentVariable("TAVLO_BUILD_DIR", QCoreApplication::applicationDirPath() + "/../..") + "/screens";
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/" + file));
}

void shoot(QSize screen) {
    FakePlatform platform;
    MainForm& f = BuildTableFor(screen);
    seatPlayers(f);
    deal(f);
    const QString w = QString::number(screen.width());
    EXPECT_EQ(hand().seat(0).cardCount, 25);
    save(f, "table-declare-" + w + ".png");
    middleOfHand(f);
    save(f, "table-" + w + ".png");
}

}  // namespace

TEST(TableScreens, FullSizeLayout) { shoot({1024, 768}); }

TEST(TableScreens, SmallLayout) { shoot({800, 600}); }

// Screens between the two layouts show the small table in a framed window.
TEST(TableScreens, SmallLayoutOnWiderAndTallerScreens) {
    for (QSize screen : {QSize(1280, 720), QSize(1152, 648)}) {
        shoot(screen);
        destroyMainForm();
    }
}
