// How a stay at the table ends from the server's side: a player quits, players lack gold,
// a player leaves, the server ends the game. A fake hall and a fake program end.
#include "commands/dispatch.h"
#include "commands/seat_clearing.h"
#include "commands/table_state_command.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "packet_builder.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "state_snapshot.h"
#include "support/fake_platform.h"
#include "support/window_input.h"
#include "table/table_fixture.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::CaptureState;
using test::MakePacket;
using test::PutBytes;

// Indexed by seat, the own seat first. These become gameusername, which a leave packet is matched
// against, while kNicks holds the names shown in messages.
const char* const kAccounts[4] = {"me", "left", "opp", "right"};
const char* const kNicks[4] = {"自己", "左边", "对家", "右边"};

// Seats four players with a hand running, then sends server packets and reads the outcome from the
// table form, hand(), the counters and the exit box. Seat s has bit 1 << s, so the own seat is bit
// 1 and a mask of 15 covers the whole table.
class GameEnd : public ::testing::Test {
protected:
    void SetUp() override {
        f_ = &testing::BuildTableFor(QSize(1024, 768));
        fake_.link.windows.insert(g_hallTitle);
        // Connected at the start, so a leave packet that goes out is recorded in
        // fake_.socket.sent.
        fake_.socket.state = GameSocket::StateConnected;
        for (int s = 0; s < 4; ++s) {
            hand().setSeatName(s, QString::fromUtf8(kAccounts[s]));
            hand().setSeatBit(s, static_cast<std::uint8_t>(1 << s));
            PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(s)];
            p.nickName = QString::fromUtf8(kNicks[s]);
            p.account = QStringLiteral("acct%1").arg(s);
            p.gold = 900;
            f_->Nid[s].setCaption(p.nickName);
            f_->OK[s].setVisible(true);
        }
        f_->Sysmsg[1].Clear();
        // Fills the second message row, so the tests can tell that a new line went into row 0 and
        // left this one in place.
        f_->Sysmsg[1].AddItem(QStringLiteral("older line"));
        heroForm().sunScore[0]->setText(QStringLiteral("300"));
        // The label and the stored total are set separately because they part ways later: a quit
        // blanks the label but g_heroTotal stays at 300.
        g_heroTotal[0] = 300;
        g_seatedCount = 4;
        // The flags and the deal count start out set, so that each reset, and each value that must
        // survive, can be seen.
        hand().setGameRunning(true);
        hand().setHandPrepared(true);
        hand().setCdReadyOn(true);
        g_dealCount = 3;
    }
    void TearDown() override { destroyMainForm(); }

    // Runs a packet that must end the program; true when it did.
    static bool Ends(const GamePacket& p) {
        // The fake program end throws ProgramEnded through DispatchCommand, so a normal return
        // means that the program went on.
        try {
            DispatchCommand(p);
        } catch (const testing::ProgramEnded&) {
            return true;
        }
        return false;
    }
    // Byte 15 picks the kind of notice and byte 6 is a seat mask in which the clear bits name the
    // seats concerned. With kind 1, 0x0D (binary 1101) says that seat 1 has quit; with kind 3,
    // 0x05 says that seats 1 and 3 lack gold.
    static GamePacket TableState(int sub, int present) {
        return MakePacket(CmdTableState, {{6, static_cast<std::uint8_t>(present)}, {15, static_cast<std::uint8_t>(sub)}});
    }
    static GamePacket Left(const char* account) {
        GamePacket p = MakePacket(CmdPlayerLeft);
        PutBytes(p, 16, account);
        return p;
    }
    // Line breaks are removed so that the comparison does not depend on where the label wraps. The
    // result is also empty when the form is not loaded, so a test for an empty text has to check
    // boxShown as well.
    static QString box() { return otherExitFormLoaded() ? otherExitForm().Label1->text().remove(QLatin1Char('\n')) : QString(); }
    static bool boxShown() { return otherExitFormLoaded() && otherExitForm().isVisible(); }
    static bool totalsBlank() {
        for (SideLabel* l : heroForm().sunScore)
            if (!l->text().isEmpty()) return false;
        return true;
    }
    // Wants exactly one packet. The client announces its leaving with the same command code that
    // the server uses for table states.
    bool leavePacketSent() const { return fake_.socket.sent.size() == 1 && fake_.socket.sent[0][3] == CmdTableState; }

    testing::FakePlatform fake_;
    MainForm* f_ = nullptr;
};

TEST_F(GameEnd, TableStatesThatChangeNothing) {
    const auto before = CaptureState();
    // Only the low four bits count, so 0xFF is a full table just as 15 is. Kinds 0 and 2 do
    // nothing even though mask 3 has two seats clear.
    for (auto [sub, present] : {std::pair{1, 15}, {1, 0xFF}, {0, 3}, {2, 3}}) {
        DispatchCommand(TableState(sub, present));
        EXPECT_EQ(CaptureState(), before) << sub << " " << present;
    }
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(totalsBlank());
}

TEST_F(GameEnd, AQuitterIsNamedAndClearedAtItsPlace) {
    struct Case {
        int present;
        int place;
    };
    // The left seat, the right seat, and two missing seats: the higher bit is the quitter.
    for (Case c : {Case{0x0D, 1}, Case{0x07, 3}, Case{0x05, 3}}) {
        // The previous case cleared a seat and the running flags, so the table is built afresh for
        // each one.
        SetUp();
        // Copied before the dispatch, because clearing the place empties the nickname that the
        // expected texts need.
        const QString nick = g_playerInfo[static_cast<std::size_t>(c.place)].nickName;
        DispatchCommand(TableState(1, c.present));
        EXPECT_TRUE(f_->Sysmsg[0].List(0).startsWith(nick + QStringLiteral("退出了游戏！ "))) << c.present;
        EXPECT_EQ(f_->Sysmsg[1].List(0), QStringLiteral("older line"));
        EXPECT_EQ(box(), QStringLiteral("玩家") + nick + QStringLiteral("退出了游戏！游戏结束！"));
        EXPECT_TRUE(boxShown());
        EXPECT_TRUE(g_playerInfo[static_cast<std::size_t>(c.place)].nickName.isEmpty());
        // Quitting clears the shown name but leaves the account in the player record.
        EXPECT_EQ(g_playerInfo[static_cast<std::size_t>(c.place)].account, QStringLiteral("acct%1").arg(c.place));
        EXPECT_TRUE(f_->Nid[c.place].Caption().isEmpty());
        EXPECT_FALSE(f_->OK[c.place].Visible());
        EXPECT_EQ(g_seatedCount, 3);
        EXPECT_EQ(hand().handPrepared() | hand().cdReadyOn() | hand().gameRunning(), 0);
        // A quit keeps the deal count, whereas the gold notice and the game over set it to 0.
        EXPECT_EQ(g_dealCount, 3);
        EXPECT_TRUE(totalsBlank());
        EXPECT_EQ(g_heroTotal[0], 300);
        EXPECT_EQ(fake_.waits.blockedMs, 2000);
        EXPECT_TRUE(leavePacketSent());
        // fake_ is not rebuilt by the SetUp call above. Without this reset the next case would
        // find two sent packets and 4000 ms of waiting.
        fake_.socket.sent.clear();
        fake_.waits.blockedMs = 0;
        UnloadOtherExit();
    }
}

TEST_F(GameEnd, TheOwnSeatAsQuitterEndsWithoutAWord) {
    // 0x0E has only bit 0 clear, which is the own seat. The program then ends at once, closing the
    // socket without showing the exit box.
    EXPECT_TRUE(Ends(TableState(1, 0x0E)));
    EXPECT_EQ(fake_.socket.closes, 1);
    EXPECT_TRUE(fake_.dialogs.shown.empty());
    EXPECT_FALSE(boxShown());
}

TEST_F(GameEnd, GoldNoticeTexts) {
    const QString nicks[4] = {"自己", "左边", "对家", "右边"};
    struct Case {
        // Here set bits mark the seats short of gold, the reverse of the packet's mask: 0x05 in a
        // packet corresponds to 2 | 8. ownBit turns seat bits into places as seen from the own
        // seat, and nicks is indexed by place.
        int missing, ownBit;
        const char* line;
        const char* box;
    };
    const Case cases[] = {
        {1, 1, "玩家me金币不够，退出游戏！", "您的金币不够，退出游戏！游戏结束！"},
        {2 | 8, 1, "玩家左边，右边金币不够，退出游戏！", "左边，右边的金币不够，退出游戏！游戏结束！"},
        {0, 1, "玩家金币不够，退出游戏！", "的金币不够，退出游戏！游戏结束！"},
        {1 | 4, 1, "玩家对家，me金币不够，退出游戏！", "对家以及您的金币不够，退出游戏！游戏结束！"},
        // Own seat bit 4: seat bit 1 is the opposite place, bit 8 the left.
        {1 | 8, 4, "玩家对家，左边金币不够，退出游戏！", "对家，左边的金币不够，退出游戏！游戏结束！"},
    };
    // Names follow the order of the seat bits, with the own player last. The line calls that
    // player by the account given, "me", while the box says 您, joined by 以及 when others are short
    // too.
    for (const Case& c : cases) {
        const GoldNoticeTexts t = GoldNotice(c.missing, c.ownBit, nicks, QStringLiteral("me"));
        EXPECT_EQ(t.line, QString::fromUtf8(c.line)) << c.missing;
        EXPECT_EQ(t.box, QString::fromUtf8(c.box)) << c.missing;
    }
}

TEST_F(GameEnd, GoldNoticeLeavesTheTableAndKeepsTheBoxOpen) {
    // The callback runs while the handler is blocked in a wait, which lets the test look at the OK
    // button in the middle of the resets. It must be disabled then and enabled again once
    // DispatchCommand has returned.
    bool buttonsHeldDuringResets = false;
    fake_.waits.onWait = [&](std::int64_t) {
        if (otherExitFormLoaded()) buttonsHeldDuringResets = !otherExitForm().imgOK->isEnabled();
    };
    DispatchCommand(TableState(3, 0x05));  // the left and right seats are short
    EXPECT_EQ(box(), QStringLiteral("左边，右边的金币不够，退出游戏！游戏结束！"));
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(buttonsHeldDuringResets);
    EXPECT_TRUE(otherExitForm().imgOK->isEnabled());
    // Socket closed before leaving, so no leave packet; back to the unseated state.
    EXPECT_EQ(fake_.socket.state, GameSocket::StateClosed);
    EXPECT_TRUE(fake_.socket.sent.empty());
    // Leaving empties all four seats, the own one included, not just the two that were short.
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(hand().seat(s).gameusername.isEmpty()) << s;
    EXPECT_EQ(g_seatedCount, 0);
    EXPECT_EQ(g_dealCount, 0);
    EXPECT_FALSE(hand().handPrepared());
    EXPECT_EQ(fake_.waits.blockedMs, 2000);
}

TEST_F(GameEnd, OwnAccountLeavingEndsEvenDuringAHand) {
    // The name equals that of seat 0. SetUp leaves a hand running, and that must not hold back the
    // end.
    EXPECT_TRUE(Ends(Left("me")));
}

TEST_F(GameEnd, BlankNamesEndNothingAndClearNoSeat) {
    hand().setSeatName(0, QString());  // as after a reset
    // The blank name in the packet equals the blank own name, so a bare comparison would take it
    // for the own player leaving and end the program.
    EXPECT_FALSE(Ends(Left("")));
    for (int s = 1; s < 4; ++s) EXPECT_FALSE(hand().seat(s).gameusername.isEmpty());
    EXPECT_EQ(g_seatedCount, 4);
    // The rest of the leave handling still runs: the ready flag, the deal count and the totals are
    // reset, though no seat is emptied and the game flag stays set.
    EXPECT_FALSE(hand().cdReadyOn());
    EXPECT_EQ(g_dealCount, 0);
    EXPECT_TRUE(hand().gameRunning());
    EXPECT_TRUE(totalsBlank());
}

TEST_F(GameEnd, ALeaverIsClearedWithItsVideo) {
    for (auto* a : {&f_->vshow}) (*a)[2].setVisible(true);
    // Shown beforehand so that their hiding can be observed at place 2.
    for (auto* a : {&f_->PicLocal, &f_->ImgKuang, &f_->ImgShow}) (*a)[2].setVisible(true);
    EXPECT_FALSE(Ends(Left("opp")));
    const QString line = f_->Sysmsg[0].List(0);
    EXPECT_TRUE(line.startsWith(QStringLiteral("对家退出了游戏 "))) << qPrintable(line);
    EXPECT_EQ(f_->Sysmsg[1].List(0), QStringLiteral("older line"));
    EXPECT_TRUE(hand().seat(2).gameusername.isEmpty());
    // The bit belongs to the seat and not to the player, so it stays 1 << 2 after the name has
    // gone.
    EXPECT_EQ(hand().seat(2).seatBit, 4);
    EXPECT_TRUE(g_playerInfo[2].nickName.isEmpty());
    EXPECT_EQ(g_playerInfo[2].gold, 0);
    EXPECT_FALSE(f_->OK[2].Visible());
    EXPECT_FALSE(f_->vshow[2].Visible());
    for (auto* a : {&f_->PicLocal, &f_->ImgKuang, &f_->ImgShow}) EXPECT_FALSE((*a)[2].Visible());
    EXPECT_EQ(g_seatedCount, 3);
    EXPECT_FALSE(hand().handPrepared());
    EXPECT_TRUE(hand().gameRunning());  // the table goes on
    EXPECT_FALSE(hand().seat(1).gameusername.isEmpty());
}

TEST_F(GameEnd, NamesAreComparedOverAllSixteenBytes) {
    hand().setSeatName(1, QStringLiteral("abcdefghijklmnop"));
    // Differs from seat 1 only by a 17th character, which the packet's name field cannot carry.
    hand().setSeatName(3, QStringLiteral("abcdefghijklmnopq"));
    DispatchCommand(Left("abcdefghijklmnopq"));  // cut to 16 bytes by the field
    // The cut name equals the whole name of seat 1. Seat 3 stays because its name is compared at
    // full length and not just over the first 16 characters.
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    EXPECT_FALSE(hand().seat(3).gameusername.isEmpty());
    EXPECT_EQ(g_seatedCount, 3);
}

TEST(SeatClearing, TimeStampHasNoLeadingZeros) {
    EXPECT_EQ(TimeStampText(QTime(9, 5, 7)), QStringLiteral("9:5:7"));
    EXPECT_EQ(TimeStampText(QTime(23, 59, 0)), QStringLiteral("23:59:0"));
}

TEST_F(GameEnd, GameOverShowsTheServersTextAndLeaves) {
    GamePacket p = MakePacket(CmdGameOver);
    // Fills bytes 16 to 214, which is 199 letters, so the lead byte at 215 is the 200th and last
    // of the field. Its second byte at 216 lies past the field and must still be read, or the
    // final character would be lost.
    for (int i = 16; i < 215; ++i) p[static_cast<std::size_t>(i)] = 'a';
    p[215] = 0xB0;  // a double-byte character starting in the field's last byte
    p[216] = 0xA1;
    DispatchCommand(p);
    EXPECT_EQ(box(), QString(199, QLatin1Char('a')) + QStringLiteral("啊"));
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(fake_.waits.blockedMs, 2000);
    EXPECT_EQ(fake_.socket.state, GameSocket::StateClosed);
    EXPECT_TRUE(fake_.socket.sent.empty());
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    // The values are joined with OR, so a single one that was not reset makes the check fail.
    EXPECT_EQ(hand().gameRunning() | hand().handPrepared() | g_dealCount | juNum, 0);
    EXPECT_TRUE(totalsBlank());
}

TEST_F(GameEnd, GameOverWithAnEmptyTextStillLeaves) {
    DispatchCommand(MakePacket(CmdGameOver));
    // Checked before the text, since box() would also be empty if no box had been loaded.
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    EXPECT_EQ(fake_.socket.state, GameSocket::StateClosed);
}

// The player who stays to look at the table after the game ended sees it as it stood,
// though the client has reset itself and left; the picture goes once the table is put away.
TEST_F(GameEnd, TheTableStaysAsItStoodForThePlayerWhoLooksAtIt) {
    f_->showNormal();
    QPixmap portrait(70, 62);
    // A plain red portrait makes the seat's area differ visibly from the cleared seat.
    portrait.fill(Qt::red);
    f_->Tou[1].setPicture(portrait);
    f_->Tou[1].setVisible(true);
    // The portrait's geometry is relative to Pic1, while grab takes form coordinates, hence the
    // shift by the position of Pic1.
    const QRect seat = f_->Tou[1].widget()->geometry().translated(f_->Pic1->pos());
    // Grabbed before the packet arrives, as the reference for both comparisons below.
    const QImage asItStood = f_->grab(seat).toImage();

    DispatchCommand(MakePacket(CmdGameOver));
    ASSERT_TRUE(boxShown());
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    EXPECT_FALSE(f_->isMinimized());  // the box stands over the table, not over nothing
    // Cancel is the button for looking at the table; it closes the box and leaves the form up.
    testing::ClickWindowAt(otherExitForm(), otherExitForm().imgCancel->geometry().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(f_->isMinimized());
    EXPECT_EQ(f_->grab(seat).toImage(), asItStood);

    // Minimizing counts as putting the table away. It drops the kept picture, so the restored form
    // shows the emptied seat.
    f_->showMinimized();
    f_->showNormal();
    EXPECT_NE(f_->grab(seat).toImage(), asItStood);  // the table as the reset left it
}

// 查看牌局 brings back a table that was away when the game ended; the box that tells of a
// lost link, shown over the hall, leaves it away.
TEST_F(GameEnd, LookingAtTheTableBringsItBackOnlyAfterTheGameEnded) {
    // Minimized before the game ends, so the click has to restore the form and not merely leave it
    // open.
    f_->showMinimized();
    DispatchCommand(MakePacket(CmdGameOver));
    testing::ClickWindowAt(otherExitForm(), otherExitForm().imgCancel->geometry().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f_->isMinimized());

    // Put away again for the second half. The same button on a plain notice must close the box
    // without restoring the table.
    f_->showMinimized();
    ShowOtherExitNotice(QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
    testing::ClickWindowAt(otherExitForm(), otherExitForm().imgCancel->geometry().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(f_->isMinimized());
}

}  // namespace
}  // namespace tavlo
