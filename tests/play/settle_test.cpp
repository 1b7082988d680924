// The settlement on the table: the board, the list of hands, the seats' money, the ready
// countdown and the saved board; and the command that leads into it.
#include "play/settle.h"

#include "cards/resources.h"
#include "commands/dispatch.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/pump.h"
#include "play_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "settle_packet.h"
#include "side/hero_window.h"
#include "side/score_file.h"
#include "side/score_window.h"
#include "side/side_windows.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavlo {
namespace {

using testing::Settle;
using testing::SettleBlock;
using testing::SettlePacket;

class Settlement : public testing::PlayTable {
protected:
    void SetUp() override {
        build();
        SetScoreBoardFolder(dir_.path());
        hand().setSeatBit(0, 1);
        for (int s = 0; s < 4; ++s) {
            g_playerInfo[static_cast<std::size_t>(s)].gold = 1000;
            form->Level[s].setCaption(QStringLiteral("旧级别"));
        }
    }
    void TearDown() override {
        SetScoreBoardFolder(QString());
        PlayTable::TearDown();
    }
    // Own seat wins 300 (taxed to 291), the left seat loses 200, the partner wins 0,
    // the right seat's result byte is 2 with 50.
    static Settle settlement() {
        Settle s;
        s.taxFlag = 0;
        s.kitty = {{14, 8}, {2, 1}, {16, 0}, {5, 4}, {10, 2}, {13, 8}, {3, 1}, {15, 0}};
        s.blocks[0] = {1, 40, 10, 2, 60, 1, 0, 300, 1, 1, 291};
        s.blocks[1] = {2, 0, 0, 0, 0, 0, 0, 200, 0, 40, 0};
        s.blocks[2] = {4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
        s.blocks[3] = {8, 0, 0, 0, 0, 0, 0, 50, 2, 41, 0};
        return s;
    }
    static QStringList lines(int i) { return ListLines(*scoreForm().State[static_cast<std::size_t>(i)]); }

    QTemporaryDir dir_;
};

TEST_F(Settlement, MoneyLevelsListOfHandsAndTotals) {
    SettleRound(DecodeSettle(SettlePacket(settlement())));
    SettleRound(DecodeSettle(SettlePacket(settlement())));

    const PlayerInfo* p = g_playerInfo.data();
    EXPECT_EQ(p[0].gold, 1000 + 2 * 291);
    EXPECT_EQ(p[0].wins, 2);
    EXPECT_EQ(p[1].gold, 600);
    EXPECT_EQ(p[1].losses, 2);
    EXPECT_EQ(p[2].gold, 1000);  // taxed, after tax 0
    EXPECT_EQ(p[2].wins, 2);
    EXPECT_EQ(p[3].gold, 1000);  // result 2 moves no money
    EXPECT_EQ(p[3].wins + p[3].losses, 0);

    EXPECT_EQ(form->Cash[0].Caption(), QStringLiteral("1582金币"));
    EXPECT_EQ(form->Level[0].Caption(), QStringLiteral("第一级"));
    EXPECT_EQ(form->Level[1].Caption(), QStringLiteral("第四十级"));
    EXPECT_EQ(form->Level[2].Caption(), QStringLiteral("旧级别"));  // level 0
    EXPECT_EQ(form->Level[3].Caption(), QStringLiteral("旧级别"));  // level 41

    HeroForm& h = heroForm();
    EXPECT_EQ(ListLines(*h.Num), (QStringList{"           1", "           2"}));
    EXPECT_EQ(ListLines(*h.Grade[0]), (QStringList{"291", "291"}));
    EXPECT_EQ(ListLines(*h.Grade[1]), (QStringList{"-200", "-200"}));
    EXPECT_EQ(ListLines(*h.Grade[2]), (QStringList{"0", "0"}));
    EXPECT_EQ(ListLines(*h.Grade[3]), (QStringList{"-50", "-50"}));
    const char* totals[4] = {"582", "-400", "0", "-100"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(h.sunScore[static_cast<std::size_t>(r)]->text(), totals[r]) << r;
    EXPECT_EQ(g_heroTotal[3], -100);
    EXPECT_EQ(juNum, 2);
}

TEST_F(Settlement, GoldIsFlooredOnlyByAWinOrALossAndUnitFollowsTheUnitByte) {
    struct Row {
        const char* name;
        int result;
        double before;
        std::uint64_t amount;
        double after;
        const char* cash;
    } rows[] = {
        {"a loss past the gold", 0, 1000, 5000, 0, "0金条"},
        {"a win that leaves it below 0", 1, -300, 100, 0, "0金条"},
        {"result 2 moves nothing, so floors nothing", 2, -300, 50, -300, "-300金条"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Settle s = settlement();
        s.unit = 2;
        s.blocks[1].result = row.result;
        s.blocks[1].amount = row.amount;
        g_playerInfo[1].gold = row.before;
        for (QListWidget* list : scoreForm().State) list->clear();
        SettleRound(DecodeSettle(SettlePacket(s)));
        EXPECT_EQ(g_playerInfo[1].gold, row.after);
        EXPECT_EQ(form->Cash[1].Caption(), QString::fromUtf8(row.cash));
        // The board's stake line says 金币 whatever the unit.
        EXPECT_EQ(lines(1).first(), QStringLiteral("房间条数：100金币"));
    }
}

TEST_F(Settlement, BoardShownColouredAndTheTableReadyForTheNextHand) {
    hand().setGameRunning(true);
    hand().setHandPrepared(true);
    hand().setReadyLocked(true);
    g_dealIndex = 9;
    form->imgKanDiPai->setVisible(true);
    SetListColour(*scoreForm().State[1], Qt::red);
    SettleRound(DecodeSettle(SettlePacket(settlement())));

    ScoreForm& s = scoreForm();
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    // Dealer at the own seat: own and partner names and footers red, the dealer's column red.
    EXPECT_EQ(s.ID[0]->colour(), QColor(Qt::red));
    EXPECT_EQ(s.ID[2]->colour(), QColor(Qt::red));
    EXPECT_EQ(s.ID[1]->colour(), QColor(Qt::black));
    EXPECT_EQ(ListColour(*s.State[0]), QColor(Qt::red));
    EXPECT_EQ(ListColour(*s.State[1]), QColor(Qt::black));
    EXPECT_EQ(ListColour(*s.State[4]), QColor(Qt::red));
    EXPECT_EQ(ListColour(*s.State[6]), QColor(Qt::red));
    EXPECT_EQ(lines(4), QStringList{QStringLiteral("最终分：291金币")});

    for (int i = 0; i < 8; ++i) EXPECT_TRUE(form->imgDiPai[i].Visible()) << i;
    EXPECT_EQ(form->imgDiPai[0].PictureId(), QStringLiteral("62"));  // ace of spades: row 3, column 14
    EXPECT_EQ(form->imgDiPai[2].PictureId(), QStringLiteral("17"));  // big joker
    EXPECT_FALSE(form->imgKanDiPai->Visible());
    EXPECT_EQ(g_dealIndex, 0);

    EXPECT_EQ(form->Sysmsg[0].List(0), QStringLiteral("请点击【继续】按钮继续游戏！"));
    EXPECT_EQ(form->Sysmsg[1].List(0), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_FALSE(hand().gameRunning());
    EXPECT_FALSE(hand().handPrepared());
    EXPECT_FALSE(hand().readyLocked());
    EXPECT_TRUE(hand().cdReadyOn());
    EXPECT_EQ(hand().cdSeconds(), 15);
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("15"));
    EXPECT_EQ(form->Number->ForeColor(), QColor(0, 255, 0));
    EXPECT_TRUE(form->Number->Visible() && form->Time_Img->Visible());

    // The board went to the history file as hand 1.
    BoardLists saved;
    classIniFile file;
    file.INIFileName = ScoreBoardPath();
    EXPECT_EQ(LoadBoard(file, 1, saved), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(i)].size(), lines(i).size()) << i;
}

// A kitty card without a picture of its own never costs the hand its end: the settlement
// that arrives from the server is shown, counted and saved, and the ready countdown sends
// ready. Only the deck cards among the first eight are drawn; the others keep their picture.
TEST_F(Settlement, AKittyOfOddCardsStillEndsTheHandAsItArrives) {
    g_recvDirect = true;
    EmptyRings();
    WireGameSocket();
    platform.socket.state = GameSocket::StateConnected;
    g_loggedIn = true;
    hand().setGameRunning(true);
    hand().setHandPrepared(true);
    for (int i = 0; i < 8; ++i) LoadGifImage(18, form->imgDiPai[i]);  // the back: "as it was"

    Settle s = settlement();
    s.kitty = {{14, 8}, {2, 1}, {5, 0},  // a face without a suit would draw the diamond five
               {16, 1},                  // a joker with a suit would draw the big joker
               {9, 3},  {13, 8}, {1, 4},  {0, 0}, {10, 2}};  // nine cards: the ninth unseen
    const GamePacket packet = SettlePacket(s);
    platform.socket.arrive(QByteArray(reinterpret_cast<const char*>(packet.data()), PktSize));
    for (int t = 0; t < 3; ++t) {
        platform.clock.clock.advance(50);
        TimerBong_Timer();
    }

    const char* pictures[8] = {"62", "15", "18", "18", "18", "61", "18", "18"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(form->imgDiPai[i].Visible()) << i;
        EXPECT_EQ(form->imgDiPai[i].PictureId(), QString::fromLatin1(pictures[i])) << i;
    }
    EXPECT_EQ(juNum, 1);
    EXPECT_EQ(lines(4), QStringList{QStringLiteral("最终分：291金币")});
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    EXPECT_EQ(g_playerInfo[0].gold, 1291);
    EXPECT_EQ(form->Level[1].Caption(), QStringLiteral("第四十级"));
    EXPECT_EQ(ListLines(*heroForm().Grade[1]), QStringList{QStringLiteral("-200")});
    EXPECT_TRUE(QFile::exists(ScoreBoardPath()));
    EXPECT_FALSE(hand().gameRunning());
    EXPECT_TRUE(hand().cdReadyOn());
    EXPECT_TRUE(form->Number->Visible());

    // The countdown runs out and the client says it is ready for the next hand.
    const QByteArray ready(reinterpret_cast<const char*>(MakeReadyPacket(1).data()), PktSize);
    for (int t = 0; t < 20 * 17 && platform.socket.sent.empty(); ++t) {
        platform.clock.clock.advance(50);
        TimerBong_Timer();
    }
    ASSERT_EQ(platform.socket.sent.size(), 1u);
    EXPECT_EQ(platform.socket.sent[0], ready);
    EXPECT_FALSE(hand().cdReadyOn());
    g_recvDirect = false;
}

TEST_F(Settlement, BossKeyFillsAndSavesButDoesNotShow) {
    g_bossKeyHidden = true;
    SettleRound(DecodeSettle(SettlePacket(settlement())));
    EXPECT_FALSE(SideWindowVisible(SideWindow::Score));
    EXPECT_FALSE(lines(0).isEmpty());
    EXPECT_TRUE(QFile::exists(ScoreBoardPath()));
}

// The command: the clock goes at once, the last trick stays 1.5 s, then leaves the table;
// an old board on screen is replaced by the new hand.
TEST_F(Settlement, CommandClearsTheLastTrickThenSettles) {
    hand().setCdTurnOn(true);
    hand().declarationLaidOut();  // the clock showing
    ASSERT_TRUE(form->Time_Img->Visible() && form->Number->Visible());
    for (int s = 0; s < 4; ++s) {
        for (int j = 0; j < 27; ++j) hand().putOnTable(s, j, -1);
        hand().setTableCount(s, -1);
    }
    hand().putOnTable(0, 0, 24);
    hand().putOnTable(0, 1, 3);
    hand().putOnTable(0, 2, 30);  // past the hand's pictures: passed over
    hand().setTableCount(0, 3);
    hand().putOnTable(2, 0, 5);
    hand().setTableCount(2, 1);
    hand().putOnTable(3, 0, 7);
    hand().setTableCount(3, 0);  // count 0: skipped
    for (int i : {24, 3}) form->cardImage0[i].setVisible(true);
    form->cardImage0[30].setVisible(true);
    form->cardImage2[5].setVisible(true);
    form->cardImage3[7].setVisible(true);
    SetListLines(*scoreForm().State[5], {"an", "older", "hand"});

    bool clockGoneDuringWait = false, cardsShownDuringWait = false;
    platform.waits.onWait = [&](std::int64_t) {
        clockGoneDuringWait = !form->Time_Img->Visible() && !form->Number->Visible() && !hand().cdTurnOn();
        cardsShownDuringWait = form->cardImage0[24].Visible();
    };
    DispatchCommand(SettlePacket(settlement()));

    EXPECT_TRUE(clockGoneDuringWait);
    EXPECT_TRUE(cardsShownDuringWait);
    EXPECT_FALSE(form->cardImage0[24].Visible());
    EXPECT_FALSE(form->cardImage0[3].Visible());
    EXPECT_TRUE(form->cardImage0[30].Visible());
    EXPECT_FALSE(form->cardImage2[5].Visible());
    EXPECT_TRUE(form->cardImage3[7].Visible());
    EXPECT_EQ(lines(5), QStringList{QStringLiteral("总分：- 200金币")});
    EXPECT_EQ(juNum, 1);
}

// The history file is written from the settlement's lines; its bytes are those of the
// board the player sees, whatever the dealer's status, the tax, the unit and the throws.
TEST_F(Settlement, SavedBoardIsTheShownBoardByteForByte) {
    struct Case {
        const char* what;
        Settle settle;
    };
    auto with = [](auto change) {
        Settle s = settlement();
        change(s);
        return s;
    };
    const Case cases[] = {
        {"taxed, dealer on the own seat", settlement()},
        {"untaxed, failed throws, 金条", with([](Settle& s) {
             s.taxFlag = 1;
             s.unit = 2;
             s.blocks[1].failedThrows = 3;
             s.blocks[2].failedThrows = 1;
         })},
        {"every dealer status", with([](Settle& s) {
             for (int k = 0; k < 4; ++k) s.blocks[static_cast<std::size_t>(k)].status = k + 1;
             s.blocks[3].tablePoints = 0;
         })},
        {"next dealer with points, no dealer", with([](Settle& s) {
             for (SettleBlock& b : s.blocks) b.status = 0;
             s.blocks[1].status = 4;
             s.blocks[1].tablePoints = 35;
         })},
        {"all lose nothing", with([](Settle& s) {
             for (SettleBlock& b : s.blocks) b = {b.seat};
         })},
    };
    QTemporaryDir old;
    for (const Case& c : cases) {
        QFile::remove(ScoreBoardPath());
        SetListLines(*scoreForm().State[6], {"an", "older", "hand"});
        DispatchCommand(SettlePacket(c.settle));

        BoardLists shown;
        for (int i = 0; i < 8; ++i) shown[static_cast<std::size_t>(i)] = lines(i);
        classIniFile fromWidgets;
        fromWidgets.INIFileName = old.filePath(QStringLiteral("info.ob"));
        QFile::remove(fromWidgets.INIFileName);
        SaveBoard(fromWidgets, juNum, shown);

        QFile saved(ScoreBoardPath()), expected(fromWidgets.INIFileName);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.what;
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << c.what;
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith("[juNum:" + QByteArray::number(juNum) + "]")) << c.what;
        EXPECT_EQ(bytes, expected.readAll()) << c.what;
    }
}

TEST_F(Settlement, CommandDropsTheSettlementWhenTheTableWasLeftDuringTheWait) {
    platform.waits.onWait = [](std::int64_t) { ResetForNewHand(); };
    DispatchCommand(SettlePacket(settlement()));
    EXPECT_EQ(juNum, 0);
    EXPECT_TRUE(lines(0).isEmpty());
}

}  // namespace
}  // namespace tavlo
