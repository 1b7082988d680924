// Renders the table in the middle of a hand in both layouts and saves the pictures under
// the build folder (screens/table-1024.png, screens/table-800.png) for a look by eye.
#include <gtest/gtest.h>

#include "cards/cardcode.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "play/layout_hand.h"
#include "play/resets.h"
#include "table/layout.h"
#include "table/sysmsg.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

using namespace tavlo;
using tavlo::testing::BuildTableFor;

namespace {

const char* kNames[4] = {"阿明", "小红", "老王", "Brannoch"};

// Trumps first (level 7, hearts trump), then the side suits, as a sorted hand looks.
std::vector<CardCode> demoHand() {
    std::vector<CardCode> h;
    h.push_back(MakeCard(0, PmBigJoker, 0, 1));
    h.push_back(MakeCard(0, PmSmallJoker, 0, 2));
    h.push_back(MakeCard(HsHeart, 7, 0, 3));
    h.push_back(MakeCard(HsSpade, 7, 0, 4));
    for (int face : {14, 13, 10, 5, 3}) h.push_back(MakeCard(HsHeart, static_cast<std::uint8_t>(face), 0, 10));
    for (int face : {14, 12, 12, 9, 4}) h.push_back(MakeCard(HsSpade, static_cast<std::uint8_t>(face), 0, 20));
    for (int face : {13, 11, 8, 6, 2}) h.push_back(MakeCard(HsClub, static_cast<std::uint8_t>(face), 0, 30));
    for (int face : {14, 10, 10, 9, 5, 3}) h.push_back(MakeCard(HsDiamond, static_cast<std::uint8_t>(face), 0, 40));
    return h;
}

void showFace(PictureControl& c, CardCode code) {
    LoadTablePicture(g_gifCard[static_cast<std::size_t>(CardPicCode(code))], c);
}

void fillMiddleOfHand(MainForm& f) {
    jipai = 7;
    g_zhuhuase = HsHeart;
    ResetForNewHand();
    for (int s = 0; s < 4; ++s) {
        g_playerInfo[static_cast<std::size_t>(s)].nickName = QString::fromUtf8(kNames[s]);
        f.Nid[s].setCaption(QStringLiteral("[新手] ") + QString::fromUtf8(kNames[s]));
        f.Cash[s].setCaption(QString::number(12000 + 850 * s));
        f.Level[s].setCaption(QStringLiteral("士兵"));
        LoadTablePicture(g_gifTou[static_cast<std::size_t>(s * 3 + (s == 1 ? 10 : 0))], f.Tou[s]);
    }
    f.Location->setCaption(QStringLiteral("二区 第12桌"));

    const auto hand = demoHand();
    auto& own = g_seat[0];
    own.cardCount = static_cast<int>(hand.size());
    for (int i = 0; i < own.cardCount; ++i) {
        own.slot[i].code = hand[static_cast<std::size_t>(i)];
        own.slot[i].image = i;
        auto& c = f.cardImage0[i];
        showFace(c, hand[static_cast<std::size_t>(i)]);
        c.setTop(g_handTop);
    }
    LayoutHand(CurrentHandOffset(), own.cardCount);
    for (int i = 0; i < own.cardCount; ++i) {
        f.cardImage0[i].setVisible(true);
        f.cardImage0[i].ZOrderFront();
    }
    for (int i : {7, 8}) f.cardImage0[i].setTop(g_handTop - f.cardImage0[i].Height() / 5);

    // The other hands from behind, and one card of the current trick at each seat.
    const std::array<QString, 3> backs = {g_gifBack1[19], g_gifBack2[19], g_gifBack3[19]};
    for (int k = 0; k < 3; ++k) {
        auto& s = f.shanImage[k];
        LoadTablePicture(backs[static_cast<std::size_t>(k)], s);
        s.setWidth(ScaleX(g_shanSize[39]));
        s.setHeight(ScaleY(g_shanSize[38]));
        if (k == 2) s.setLeft(ScaleX(1024) - s.Width());
        s.setVisible(true);
    }
    const CardCode trick[4] = {MakeCard(HsSpade, 13), MakeCard(HsSpade, 14), MakeCard(HsSpade, 5),
                               MakeCard(HsHeart, 7)};
    const double places[4][2] = {{470, 380}, {250, 260}, {470, 190}, {690, 260}};
    for (int s = 0; s < 4; ++s) {
        auto& c = f.cardImage(s)[s == 0 ? 30 : 0];
        showFace(c, trick[s]);
        c.Move(ScaleX(places[s][0]), ScaleY(places[s][1]));
        c.setVisible(true);
        c.ZOrderFront();
    }

    // The own turn: clock, play and hint buttons, a system line, points taken.
    f.Time_Img->Move(ScaleX(560), ScaleY(505));
    f.Time_Img->setVisible(true);
    f.Number->Move(f.Time_Img->Left() + ScaleX(48), f.Time_Img->Top() + ScaleY(5));
    f.Number->setCaption("12");
    f.Number->setVisible(true);
    for (int i = 0; i <= 4; ++i) {
        f.Operation[i].setVisible(true);
        f.Operation[i].setEnabled(true);
    }
    AddSysmsgLine(QStringLiteral("游戏开始，老王坐庄。"));
    AddSysmsgLine(QStringLiteral("小红：快点出牌吧！"));
    f.lblDeFen->setCaption("35");
    f.OK[2].setVisible(false);
}

void shoot(QSize screen, const QString& file) {
    MainForm& f = BuildTableFor(screen);
    fillMiddleOfHand(f);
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

}  // namespace

TEST(TableScreens, FullSizeMiddleOfAHand) { shoot({1024, 768}, "table-1024.png"); }

TEST(TableScreens, SmallLayoutMiddleOfAHand) { shoot({800, 600}, "table-800.png"); }
