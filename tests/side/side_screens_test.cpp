// Renders the side windows filled as a game fills them and saves the pictures under the
// build folder for a look by eye: screens/score.png, hero.png, player-card.png,
// hand-detail.png, exit.png, game-over.png.
#include "cards/image_tables.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "play/settle.h"
#include "play/settle_packet.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/player_card.h"
#include "side/score_file.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "support/fake_platform.h"
#include "table/table_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Shows the widget first so that its layout is done, then takes the picture and writes it out. The
// helper must return void for ASSERT_FALSE to compile, and a null picture ends only this call, so
// the test goes on to the next window.
void save(QWidget& w, const QString& file) {
    w.show();
    QCoreApplication::processEvents();  // the lists lay their rows out
    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    // Without TAVLO_BUILD_DIR in the environment, the pictures go to a screens folder two levels
    // above the folder of the test program.
    const QString dir =
        qEnvironmentVariable("TAVLO_BUILD_DIR", QCoreApplication::applicationDirPath() + "/../..") + "/screens";
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/" + file));
}

// Invented settlement whose amounts grow with n, so that each hand gives other figures: block 0
// ends in 291 for hand 1 and in 873 for hand 3. The tax flag alternates 1, 0, 1, and the blocks
// start with the bits 1, 2, 4 and 8.
testing::Settle hand(int n) {
    testing::Settle s;
    s.taxFlag = n % 2;
    s.kitty = {{14, 8}, {2, 1}, {16, 0}, {5, 4}, {10, 2}, {13, 8}, {3, 1}, {15, 0}};
    s.blocks[0] = {1, 0, 0, 0, 0, 1, 0, 300u * n, 1, 3 + n, 291u * n};
    s.blocks[1] = {2, 85, 20, 2, 125, 0, 1, 300u * n, 0, 2, 0};
    s.blocks[2] = {4, 0, 0, 0, 0, 0, 0, 280u * n, 1, 3, 271u * n};
    s.blocks[3] = {8, 85, 20, 2, 125, 4, 0, 280u * n, 0, 2, 0};
    return s;
}

TEST(SideScreens, BoardsCardAndDialogs) {
    testing::FakePlatform platform;
    QTemporaryDir dir;
    SetScoreBoardFolder(dir.path());
    MainForm& f = testing::BuildTableFor(QSize(1024, 768));
    // The qualifier is needed because the local hand(int) hides the game's hand() inside this
    // namespace. Bit 1 matches the first block of the settlement.
    tavlo::hand().setSeatBit(0, 1);
    const char* names[4] = {"阿明", "小红", "老王", "Brannoch"};
    for (int s = 0; s < 4; ++s) {
        g_playerInfo[static_cast<std::size_t>(s)].nickName = QString::fromUtf8(names[s]);
        g_playerInfo[static_cast<std::size_t>(s)].gold = 12000;
        // Seat 1 takes picture entry 13 (1 * 3 + 10); the others take 0, 6 and 9.
        SetBoardPlayer(s, QString::fromUtf8(names[s]), g_gifTou[static_cast<std::size_t>(s * 3 + (s == 1 ? 10 : 0))].toInt());
    }
    for (int n = 1; n <= 3; ++n) {
        // Emptied before each settlement, so that no line of an earlier hand is left in the score
        // board's picture.
        for (QListWidget* l : scoreForm().State) l->clear();
        // The settlement goes through packet bytes and the decoder, the form in which a round
        // arrives, rather than straight into SettleRound.
        SettleRound(DecodeSettle(testing::SettlePacket(hand(n))));
    }
    EXPECT_EQ(juNum, 3);
    save(scoreForm(), "score.png");
    save(heroForm(), "hero.png");

    const char* values[9] = {"小红", "女", "北京 海淀", "2350", "100", "318", "4", "170", "148"};
    for (int i = 0; i < 9; ++i) SetInformationValue(i, QString::fromUtf8(values[i]));
    save(informationForm(), "player-card.png");

    const char* detail[6] = {"5", "3", "85", "2", "阿明", "Brannoch"};
    for (int i = 0; i < 6; ++i) SetMingXiCaption(i, QString::fromUtf8(detail[i]));
    save(mingXiForm(), "hand-detail.png");

    tavlo::hand().setGameRunning(true);  // the exit dialog shows its warning
    save(exitForm(), "exit.png");
    ShowOtherExitNotice(QStringLiteral("玩家小红退出了游戏！游戏结束！"));
    save(otherExitForm(), "game-over.png");
    // Reset while the temporary folder still exists, so that later tests don't keep a path to a
    // removed one.
    SetScoreBoardFolder(QString());
    destroyMainForm();
    (void)f;
}

}  // namespace
}  // namespace tavlo
