// The side windows' own handlers: the exit dialogs' orders, the list of hands' linked
// rows and double-click, dragging the score board, the notice closing itself.
#include "side/side_windows.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/notices.h"
#include "side/player_card.h"
#include "side/score_file.h"
#include "side/score_window.h"
#include "side/vosset.h"
#include "support/fake_platform.h"
#include "table/table_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The Windows message and command that restore a window; the hall is expected to receive this
// pair.
constexpr std::uint32_t WmSysCommand = 0x0112, ScRestore = 0xF120;

// Starts every test at a table in the middle of a hand, with the hall's window present. The state
// is filled with values other than the reset ones, so that a test can tell a real reset from state
// that was empty all along.
class SideWindows : public ::testing::Test {
protected:
    void SetUp() override {
        f_ = &testing::BuildTableFor(QSize(1024, 768));
        f_->showNormal();
        SetScoreBoardFolder(dir_.path());
        // The hall counts as running as long as its title is in this set; tests of a missing hall
        // clear it.
        fake_.link.windows.insert(g_hallTitle);
        hand().setSeatBit(0, 1);
        hand().setSeatName(1, QStringLiteral("left"));
        g_seatedCount = 4;
        hand().setGameRunning(true);
    hand().setHandPrepared(true);
        g_dealCount = 2;
        heroForm().sunScore[1]->setText(QStringLiteral("-40"));
    }
    // Runs before the members are destroyed, so the score board lets go of the folder while dir_
    // still exists, and the table closes while the fake platform is still in place.
    void TearDown() override {
        SetScoreBoardFolder(QString());
        destroyMainForm();
    }
    std::vector<testing::PostedMessage> hall() const { return fake_.link.posted; }
    // True once the three traces of being seated are gone: the neighbour's name, the count of
    // players and the own seat bit. SetUp gives each of them a value, so this is false at the
    // start of a test.
    static bool unseated() { return hand().seat(1).gameusername.isEmpty() && g_seatedCount == 0 && hand().seat(0).seatBit == 0; }
    // Runs an order that must end the program.
    template <class F>
    static bool Ends(F&& order) {
        // The end of the program reaches the test as a ProgramEnded exception. An order that
        // returns normally gives false, and an exception of another type passes through and fails
        // the test.
        try {
            order();
        } catch (const testing::ProgramEnded&) {
            return true;
        }
        return false;
    }

    // Declared first, so it is built before SetUp makes the table and destroyed after the other
    // members.
    testing::FakePlatform fake_;
    MainForm* f_ = nullptr;
    QTemporaryDir dir_;
};

TEST_F(SideWindows, ExitWhileConnectedTellsTheServerThenResetsThenHandsOverToTheHall) {
    fake_.socket.state = GameSocket::StateConnected;
    // Both values are non-zero so that the check after the exit can see them cleared.
    g_linkWatch = true;
    g_linkWatchTicks = 9;
    ExitForm& dialog = exitForm();
    dialog.show();
    EXPECT_FALSE(dialog.Label2->isHidden());  // a hand runs: the warning shows
    bool buttonsOffDuringLeave = false, leftBeforeHall = false;
    int clicksDuringLeave = 0;
    // The hook runs inside the leave order's waits, the one place where the half-finished exit can
    // be seen. The counter goes up once per wait and only the first wait does the checks, so the
    // click made below cannot start them again if it leads to another wait.
    fake_.waits.onWait = [&](std::int64_t) {
        if (clicksDuringLeave++ > 0) return;
        buttonsOffDuringLeave = !dialog.pbCloseMe->isEnabled() && !dialog.pbCancel->isEnabled();
        // Fixes the order of steps: at the first wait the packet is already out, while the seats
        // are still filled and the hall has heard nothing.
        leftBeforeHall = fake_.socket.sent.size() == 1 && hall().empty() && !unseated();
        // A second click while the order runs does nothing.
        QTest::mouseClick(dialog.pbCloseMe, Qt::LeftButton);
    };
    QTest::mouseClick(dialog.pbCloseMe, Qt::LeftButton);

    EXPECT_TRUE(buttonsOffDuringLeave);
    EXPECT_TRUE(leftBeforeHall);
    // Still one packet, so the click made during the wait did not send a second.
    EXPECT_EQ(fake_.socket.sent.size(), 1u);
    // The bitwise OR is 0 only when both values are 0; the checks of the hand's state below use
    // the same form.
    EXPECT_EQ(g_linkWatch | g_linkWatchTicks, 0);
    EXPECT_TRUE(unseated());
    EXPECT_EQ(hand().gameRunning() | hand().handPrepared() | g_dealCount, 0);
    EXPECT_TRUE(heroForm().sunScore[1]->text().isEmpty());
    // Compares the whole list, so a second message to the hall would fail as well as a wrong one.
    EXPECT_EQ(hall(), (std::vector<testing::PostedMessage>{{g_hallTitle, WmSysCommand, ScRestore}}));
    EXPECT_TRUE(f_->isMinimized());
    EXPECT_FALSE(exitFormLoaded());  // unloaded; deleted once the click is over
}

TEST_F(SideWindows, ExitWhileDisconnectedSendsNothingAndStillLeaves) {
    hand().setGameRunning(false);
    exitForm().show();
    EXPECT_TRUE(exitForm().Label2->isHidden());
    // Calls the handler directly; the path from the button to it is covered by the test above.
    frmExit_pbCloseMe_Click();
    EXPECT_TRUE(fake_.socket.sent.empty());
    EXPECT_TRUE(unseated());
    EXPECT_EQ(hall().size(), 1u);
}

TEST_F(SideWindows, ExitWithTheHallGoneEnds) {
    // With no hall window to hand over to, the order ends the program instead of returning.
    fake_.link.windows.clear();
    EXPECT_TRUE(Ends([] { frmExit_pbCloseMe_Click(); }));
    // The seats are cleared although the order never returned, so the reset has to come before the
    // program ends.
    EXPECT_TRUE(unseated());
    EXPECT_TRUE(hall().empty());
}

TEST_F(SideWindows, CancellingTheExitOnlyClosesTheDialog) {
    // A QPointer turns null when its object is deleted, which lets the test tell a closed dialog
    // from a deleted one.
    QPointer<ExitForm> dialog = &exitForm();
    dialog->show();
    QTest::mouseClick(dialog->pbCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(exitFormLoaded());
    // Deletion is only queued by the click, since the dialog is still handling it. The queued
    // deletions are delivered here by hand because no event loop runs that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(g_seatedCount, 4);
}

TEST_F(SideWindows, GameOverBoxLooksOrGoesBackToTheHall) {
    ShowOtherExitNotice(QStringLiteral("游戏结束！"));
    EXPECT_TRUE(heroForm().sunScore[1]->text().isEmpty());  // blanked as the box loads
    // The box puts line breaks into its text to fit the label, so they are taken out before
    // comparing.
    EXPECT_EQ(otherExitForm().Label1->text().remove(QLatin1Char('\n')), QStringLiteral("游戏结束！"));
    EXPECT_TRUE(otherExitForm().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Look at the table: nothing changes but the box.
    QTest::mouseClick(otherExitForm().imgCancel, Qt::LeftButton);
    EXPECT_FALSE(otherExitFormLoaded());
    EXPECT_EQ(g_seatedCount, 4);
    EXPECT_TRUE(hand().handPrepared());
    EXPECT_TRUE(hall().empty());

    // Back to the hall: no leave packet, the unseated state, the hall restored.
    fake_.socket.state = GameSocket::StateConnected;
    ShowOtherExitNotice(QStringLiteral("again"));
    QTest::mouseClick(otherExitForm().imgOK, Qt::LeftButton);
    // The socket was set to connected above, so an empty list means that this way out sends no
    // packet, not that it could not.
    EXPECT_TRUE(fake_.socket.sent.empty());
    EXPECT_TRUE(unseated());
    EXPECT_EQ(g_dealCount | hand().handPrepared(), 0);
    EXPECT_EQ(hall().size(), 1u);
    EXPECT_FALSE(otherExitFormLoaded());

    fake_.link.windows.clear();
    // The box is opened anew because the click on imgOK unloaded the previous one.
    ShowOtherExitNotice(QStringLiteral("hall gone"));
    EXPECT_TRUE(Ends([] { frmOtherExit_imgOK_Click(); }));
}

TEST_F(SideWindows, ListOfHandsRowsMoveTogetherAndADoubleClickOpensAHand) {
    HeroForm& h = heroForm();
    h.show();
    for (int n = 1; n <= 30; ++n) {
        h.Num->addItem(QString::number(n));
        for (QListWidget* g : h.Grade) g->addItem(QString::number(n * 10));
    }
    QCoreApplication::processEvents();  // lay the rows out
    QListWidget* g2 = h.Grade[2];
    // Scrolled before the click, so that the other lists have to take over both the scroll
    // position and the selected row.
    g2->verticalScrollBar()->setValue(5);
    // Guards the steps below: if the 30 rows all fitted in the list, the bar would stay at 0 and
    // the scroll check would prove nothing.
    ASSERT_EQ(g2->verticalScrollBar()->value(), 5);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(g2->viewport(), Qt::LeftButton, {}, g2->visualItemRect(g2->item(8)).center());
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(h.list(k)->currentRow(), 8) << k;
        EXPECT_EQ(h.list(k)->verticalScrollBar()->value(), 5) << k;
    }

    // A double-click with no row selected opens the board unchanged; with a row, that hand.
    SaveBoard([] { classIniFile f; f.INIFileName = ScoreBoardPath(); return f; }(), 9,
              {QStringList{"hand nine"}, {}, {}, {}, {}, {}, {}, {}});
    // A marker line: it stays if no board is loaded and is replaced once one is.
    SetListLines(*scoreForm().State[0], {"on screen"});
    h.Num->setCurrentRow(-1);
    h.listDoubleClicked(0);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    EXPECT_EQ(ListLines(*scoreForm().State[0]), QStringList{"on screen"});
    HideSideWindow(SideWindow::Score);
    // Row 8 counts from 0 and holds the text 9, so the board saved above as hand 9 must replace
    // the marker.
    QTest::mouseDClick(h.Num->viewport(), Qt::LeftButton, {}, h.Num->visualItemRect(h.Num->item(8)).center());
    EXPECT_EQ(h.Num->currentRow(), 8);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    EXPECT_EQ(ListLines(*scoreForm().State[0]), QStringList{"hand nine"});
}

TEST_F(SideWindows, ScoreBoardDragsWithTheLeftButtonOnlyAndCloses) {
    ScoreForm& s = scoreForm();
    s.show();
    s.move(100, 100);
    // Sends a press, a move and a release by hand. A move event names no button of its own; the
    // held one stands only in the set of pressed buttons, which is where the form can tell left
    // from right during the drag.
    auto drag = [&](Qt::MouseButton button) {
        const QPoint from(300, 20);
        QMouseEvent press(QEvent::MouseButtonPress, from, s.mapToGlobal(from), button, button, {});
        QApplication::sendEvent(&s, &press);
        const QPoint to(340, 50);
        QMouseEvent move(QEvent::MouseMove, to, s.mapToGlobal(to), Qt::NoButton, button, {});
        QApplication::sendEvent(&s, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, s.mapToGlobal(to), button, {}, {});
        QApplication::sendEvent(&s, &release);
    };
    drag(Qt::RightButton);
    EXPECT_EQ(s.pos(), QPoint(100, 100));
    drag(Qt::LeftButton);
    // The pointer went from (300, 20) to (340, 50), so the window moves by 40 and 30 from (100,
    // 100).
    EXPECT_EQ(s.pos(), QPoint(140, 130));
    QTest::mouseClick(s.Image1[1], Qt::LeftButton);
    EXPECT_FALSE(SideWindowVisible(SideWindow::Score));
    EXPECT_TRUE(scoreFormLoaded());  // only hidden
}

TEST_F(SideWindows, NoticeShowsWhenWrittenAndClosesOnAClick) {
    EXPECT_FALSE(tishiFormLoaded());
    SetTishiLine(0, QStringLiteral("庄家正在埋底牌，请等待……"));
    ASSERT_TRUE(SideWindowVisible(SideWindow::frmTishi));
    QPointer<TishiForm> first = &tishiForm();
    const QRect table = f_->geometry();
    EXPECT_EQ(first->x(), table.left() + (table.width() - first->width()) / 2);
    // The notice is centred across the table, but its middle stands at 0.4 of the table's height.
    // For example, a table 700 high and a notice 100 high give (560 - 100) / 2 = 230 below the
    // table's top.
    EXPECT_EQ(first->y(), table.top() + static_cast<int>((0.8 * table.height() - first->height()) / 2));

    // The click lands on the text label, which covers part of the notice, and must close it just
    // as well.
    QTest::mouseClick(first->lbTishi[0], Qt::LeftButton);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // Writing an empty line still builds and shows the notice: the writing opens it, not the text.
    SetTishiLine(1, QString());
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_EQ(TishiLine(1), QString());
}

// A window closed for good is built afresh on its next use, even while the old one still
// waits to be deleted, and only the new one shows.
TEST_F(SideWindows, AClosedWindowIsBuiltAfreshOnItsNextShow) {
    const struct {
        SideWindow window;
        // A function and not a pointer to the window, because the window behind it changes once
        // the old one is unloaded.
        QWidget* (*form)();
    } cases[] = {
        {SideWindow::frmTishi, []() -> QWidget* { return &tishiForm(); }},
        {SideWindow::ChuPai, []() -> QWidget* { return &chuPaiForm(); }},
        {SideWindow::frmExit, []() -> QWidget* { return &exitForm(); }},
        {SideWindow::Information, []() -> QWidget* { return &informationForm(); }},
        {SideWindow::VosSet, []() -> QWidget* { return &VosSet(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.window));
        ShowSideWindow(c.window);
        const QPointer<QWidget> old = c.form();
        ASSERT_TRUE(old->isVisible());
        // No events are processed between the unload and the next show, so the old window is still
        // waiting for its deletion when the new one is built.
        UnloadSideWindow(c.window);
        ShowSideWindow(c.window);
        EXPECT_FALSE(old->isVisible());
        // The old window still occupies its memory, so the new one cannot have got the same
        // address by chance and the comparison is sound.
        EXPECT_NE(c.form(), old.data());
        EXPECT_TRUE(c.form()->isVisible());
        EXPECT_TRUE(SideWindowVisible(c.window));
    }
}

TEST_F(SideWindows, PlayerCardValuesAreNotCut) {
    const QString longName = QStringLiteral("一个非常非常长的玩家昵称");
    SetInformationValue(0, longName);
    SetInformationValue(1, QStringLiteral("男"));
    QLabel* l = informationForm().Inf[0];
    EXPECT_EQ(InformationValue(0), longName);
    // Measured in the label's own font, so the check holds whatever font the machine provides.
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(longName));
    // Plain text keeps a nickname with markup characters, such as <b>, on the card as it was
    // typed.
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_FALSE(informationForm().isVisible());  // filled, not shown
}

}  // namespace
}  // namespace tavlo
