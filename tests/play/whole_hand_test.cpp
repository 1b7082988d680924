// A whole hand in one process: the demo table's game deals and plays the other three seats,
// the real client (its table behind the fake platform) takes every packet through
// DispatchCommand and answers through its own buttons and countdowns on the fake clock.
// The game checks every packet the client sends against the rules.
#include "commands/dispatch.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "play/countdowns.h"
#include "play/deal.h"
#include "play/hand_input.h"
#include "play_fixture.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/score_file.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "support/sent_packets.h"
#include "table/handlers.h"
#include "table/layout.h"
#include "table_game.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <deque>

namespace tavlo {
namespace {

using tablegame::Outgoing;
using tablegame::Stage;
using tablegame::TableGame;

class WholeHandAtTheTable : public testing::PlayTable {
protected:
    void SetUp() override {
        build();
        platform.link.windows.insert(g_hallTitle);
        g_loggedIn = true;
        SetScoreBoardFolder(boards.path());
    }
    void TearDown() override {
        SetScoreBoardFolder(QString());
        PlayTable::TearDown();
    }

    void send(const std::vector<Outgoing>& out) { wire.insert(wire.end(), out.begin(), out.end()); }

    // What the client queued goes to the game; the game's answers go on the wire.
    int collect() {
        int n = 0;
        for (const GamePacket& p : testing_support::QueuedPackets()) {
            sent.push_back(p);
            send(game->receive(p));
            ++n;
        }
        return n;
    }

    void deliver() {
        const Outgoing o = wire.front();
        wire.pop_front();
        DispatchCommand(o.packet);
        game->delivered(o.seq);
        if (o.packet[CmdCodeByte] == CmdFaPai) tmrJiePai_Timer();  // the deal animation runs to its end
        received.push_back(o.packet[CmdCodeByte]);
    }

    // The running countdown, one second a step, until the client acts or it stops.
    bool runCountdown() {
        for (int second = 0; second < 40; ++second) {
            platform.clock.clock.advance(1000);
            CountdownStep();
            if (collect() > 0) return true;
        }
        return false;
    }

    bool ownTurn() const { return hand().myTurn() && hand().canPlay() && !hand().played(); }

    // The hint raises the cards, a right click on the table plays them.
    bool playByRightClick() {
        Operation_Click(OpHint);
        Pic1_MouseDown({0, Qt::RightButton, 10, 10});
        return collect() > 0;
    }

    void shoot(const char* name) {
        const QString dir = QStringLiteral(TAVLO_TEST_BUILD_DIR "/screens");
        QDir().mkpath(dir);
        form->grab().save(dir + QStringLiteral("/hand-%1.png").arg(QLatin1String(name)));
    }

    struct HandRun {
        int byClick = 0, byCountdown = 0;
    };
    // Delivers and answers, by hand or by countdown, until the hand's settlement has been
    // handled.
    HandRun playToSettlement(bool shots) {
        HandRun run;
        int ownTurns = 0;
        bool declaredShot = !shots, kittyShot = !shots, trickShot = !shots;
        const std::size_t from = received.size();
        for (int guard = 0; guard < 2000 && (received.size() == from || received.back() != CmdSettle); ++guard) {
            if (!wire.empty()) {
                deliver();
                if (shots && received.back() == CmdFaPai) shoot("dealt");
                if (received.back() == CmdDiPai && !kittyShot) shoot("kitty"), kittyShot = true;
                if (received.back() == CmdJiaoZhu && !declaredShot) shoot("declared"), declaredShot = true;
                if (received.back() == CmdDaPai && hand().trickPlays() == 3 && !trickShot) shoot("trick"), trickShot = true;
                collect();
                continue;
            }
            if (ownTurn()) {
                ++ownTurns;
                // Every other own turn by hand, the rest left to the turn's countdown.
                if (ownTurns % 2 == 1 && playByRightClick()) {
                    ++run.byClick;
                    continue;
                }
                if (!runCountdown()) {
                    ADD_FAILURE() << "the turn countdown did not play";
                    return run;
                }
                ++run.byCountdown;
                continue;
            }
            if (!runCountdown()) {
                ADD_FAILURE() << "the client is stuck: nothing on the wire and nothing to do";
                return run;
            }
        }
        return run;
    }

    static int sectionsSaved(int hands) {
        classIniFile file;
        file.INIFileName = ScoreBoardPath();
        int n = 0;
        for (int h = 1; h <= hands; ++h) {
            BoardLists lists;
            n += LoadBoard(file, h, lists) == 8;
        }
        return n;
    }

    QTemporaryDir boards;
    // A game of the given seed with the client at seat index `seat`, its four seat reports sent.
    void sitDown(std::uint32_t seed, int seat) {
        TableGame::Options o;
        o.seed = seed;
        o.clientSeat = seat;
        o.declareSeconds = 8;
        o.burySeconds = 8;
        game = std::make_unique<TableGame>(o);
        send(game->loggedIn("demo"));
    }

    std::unique_ptr<TableGame> game;
    std::deque<Outgoing> wire;
    std::vector<GamePacket> sent;
    std::vector<int> received;
};

TEST_F(WholeHandAtTheTable, PlaysToTheSettlementByClicksAndCountdowns) {
    std::vector<HandPhase> phases;
    QObject::connect(&hand(), &Hand::phaseChanged, [&](HandPhase p, HandPhase) { phases.push_back(p); });
    sitDown(20261217, 2);
    while (!wire.empty()) deliver();
    EXPECT_EQ(phases, std::vector<HandPhase>{HandPhase::Seated});
    EXPECT_EQ(hand().seat(0).seatBit, 4);
    EXPECT_EQ(g_seatedCount, 4);
    EXPECT_TRUE(hand().handPrepared());
    shoot("seated");

    AnNiu_Click(kReadyButton);
    ASSERT_EQ(collect(), 1);

    const HandRun run = playToSettlement(true);
    const int byClick = run.byClick, byCountdown = run.byCountdown;
    EXPECT_EQ(game->stage(), Stage::Settled);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), CmdSettle);
    std::string mismatches;
    for (const auto& m : game->mismatches()) mismatches += m + "\n";
    EXPECT_TRUE(game->mismatches().empty()) << mismatches;
    EXPECT_EQ(hand().seat(0).cardCount, 0);
    EXPECT_EQ(hand().playedPm()[0][27], 25);
    EXPECT_GE(byClick, 1);
    EXPECT_GE(byCountdown, 1);
    int plays = 0, answers = 0;
    for (const GamePacket& p : sent) {
        plays += p[CmdCodeByte] == CmdChuPai;
        answers += p[CmdCodeByte] == CmdJiaoZhu;
    }
    EXPECT_EQ(plays, byClick + byCountdown);
    EXPECT_GE(answers, 1);
    // The commands moved the hand through its phases in order; a declaration is not certain.
    using P = HandPhase;
    std::vector<P> course = {P::Seated, P::Dealing, P::Declaring, P::Kitty, P::Playing, P::Settled};
    if (phases.size() == course.size() - 1) course.erase(course.begin() + 2);
    EXPECT_EQ(phases, course);

    // The other three get ready for the next hand: the table is cleared for it.
    while (!wire.empty()) deliver();
    EXPECT_TRUE(hand().handPrepared());
}

// Hand after hand with the score board between them, until the server ends the game and the
// client leaves the table for the hall.
TEST_F(WholeHandAtTheTable, HandAfterHandUntilTheServerEndsTheGame) {
    platform.socket.state = GameSocket::StateConnected;
    sitDown(7, 1);
    while (!wire.empty()) deliver();
    AnNiu_Click(kReadyButton);
    ASSERT_EQ(collect(), 1);

    for (int handNo = 1; handNo <= 2; ++handNo) {
        playToSettlement(false);
        ASSERT_EQ(received.back(), CmdSettle) << handNo;
        EXPECT_EQ(juNum, handNo);
        EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
        EXPECT_FALSE(ListLines(*scoreForm().State[0]).isEmpty());
        EXPECT_EQ(heroForm().Num->count(), handNo);
        EXPECT_EQ(sectionsSaved(handNo), handNo);
        EXPECT_TRUE(hand().cdReadyOn());
        EXPECT_TRUE(game->mismatches().empty());
        while (!wire.empty()) deliver();  // the others' ready notices
        if (handNo == 2) break;
        // Nobody presses ready: the ready countdown clears the table and sends it.
        const std::size_t before = sent.size();
        ASSERT_TRUE(runCountdown());
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()[CmdCodeByte], CmdTableState);
        EXPECT_EQ(sent.back()[15], 1);
        EXPECT_FALSE(wire.empty());  // the next deal
    }
    EXPECT_EQ(game->hands(), 2);

    GamePacket over{};
    over[CmdCodeByte] = CmdGameOver;
    const QByteArray text = QStringEncoder("GBK").encode(QStringLiteral("本桌游戏结束，欢迎再来！"));
    std::copy(text.begin(), text.end(), over.begin() + 16);
    DispatchCommand(over);
    EXPECT_TRUE(otherExitForm().isVisible());
    EXPECT_EQ(otherExitForm().Label1->text().remove(QLatin1Char('\n')), QStringLiteral("本桌游戏结束，欢迎再来！"));
    EXPECT_EQ(platform.socket.state, GameSocket::StateClosed);
    EXPECT_EQ(juNum, 0);
    EXPECT_EQ(heroForm().Num->count(), 0);
    EXPECT_FALSE(QFile::exists(ScoreBoardPath()));
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());

    frmOtherExit_imgOK_Click();
    EXPECT_EQ(platform.link.postedTo(g_hallTitle).back(), 0x0112u);  // the screen back to the hall
    EXPECT_EQ(platform.link.posted.back().wParam, 0xF120u);
    EXPECT_TRUE(form->isMinimized());
    EXPECT_FALSE(otherExitFormLoaded());
    EXPECT_EQ(hand().phase(), HandPhase::Unseated);
}

}  // namespace
}  // namespace tavlo
