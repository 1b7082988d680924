// The real client at the demo table, played by a person's mouse: the client, the demo
// game server and the hall stand-in run on a private X server, and the test clicks at
// screen points through the X server's input, so every click reaches the table as a real
// one would, through whatever control lies on top at that point. The client declares with
// a click on an offer, buries the kitty with 盖底牌, leads the first trick with a card raised
// by a left click and played by a right click, plays every other turn with 提示 and 出牌, and
// reaches the settlement; the server checks every packet it sends. The points come from
// the layout tables the table is built from, and the deal from the server's own game.
// Runs about a minute of real time.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

#include "cards/sorting.h"
#include "child_process.h"
#include "common/state_link_pure.h"
#include "desktop.h"
#include "app/startup.h"
#include "play/hand_geometry.h"
#include "play/jiaozhu_options.h"
#include "table/layout.h"
#include "table_game.h"

namespace {

using tavlo::CardCode;
using tavlo::test::Child;
using tavlo::test::Desktop;
using tavlo::test::Dist;

constexpr QSize kScreen{1024, 768};
constexpr int kSeat = 0;  // the client's seat index (seat bit 1)
const QString kBit = QString::number(1 << kSeat);

// The first seed whose first deal offers the client a single to declare: its dealt cards
// and the offer's button.
struct Deal {
    std::uint32_t seed = 0;
    std::vector<CardCode> hand;
    int level = 0;
    int offer = -1;
};
Deal FirstDealWithASingleOffer() {
    for (std::uint32_t seed = 1; seed < 1000; ++seed) {
        tavlo::tablegame::TableGame::Options o;
        o.seed = seed;
        o.clientSeat = kSeat;
        tavlo::tablegame::TableGame game(o);
        game.loggedIn("alice");
        game.deal();
        Deal d{seed, game.hand(kSeat), game.rules().level, -1};
        tavlo::JiaoZhuSituation s;
        s.level = d.level;
        const auto offers = tavlo::ComputeJiaoZhuOffers(d.hand.data(), static_cast<int>(d.hand.size()), s);
        for (int row = 0; row < 4; ++row)
            if (offers[static_cast<std::size_t>(tavlo::JiaoZhuSingleButton(row))] >= 0) {
                d.offer = tavlo::JiaoZhuSingleButton(row);
                return d;
            }
    }
    return {};
}

// A control's place on the table, as its widget is placed: each value rounded.
QRect Pixels(double left, double top, double width, double height) {
    return QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}
QRect Pixels(const tavlo::DesignRect& r) { return Pixels(r.left, r.top, r.width, r.height); }

// The screen points the test clicks, in the full-size layout of a 1024 x 768 screen.
struct Points {
    QPoint surface;  // the table surface's top-left corner on the screen
    QRect offer, pass, bury, play, hint;
    int handTop = 0;

    QPoint at(QPoint tablePoint) const { return surface + tablePoint; }
    // The rightmost card of the own hand after the bury: its left part, low enough to be
    // inside it whether raised or not.
    QPoint lastCard(const Deal& d, int zhu) const {
        std::vector<CardCode> codes = d.hand;
        const int n = static_cast<int>(codes.size());
        tavlo::sortbyhs(codes.data(), n, d.level);
        tavlo::sortbyval(codes.data(), n, d.level, zhu);
        const std::vector<double> widths(codes.size(), tavlo::kOwnCardWidth);
        tavlo::HandRowInput in;
        in.codes = codes.data();
        in.widths = widths.data();
        in.count = n;
        in.offset = tavlo::HandLayoutOffset(true);
        in.screenWidth = tavlo::kDesignWidth;  // the row is centred on the table
        in.level = d.level;
        in.zhu = zhu;
        const double left = tavlo::ComputeHandLefts(in).back();
        return at(QPoint(static_cast<int>(std::lround(left)) + 30, handTop + 40));
    }
};

Points TablePoints(const Deal& d, QPoint window) {
    const tavlo::WindowLayout layout = tavlo::ComputeWindowLayout(kScreen);
    tavlo::g_scaleX = layout.scaleX;
    tavlo::g_scaleY = layout.scaleY;
    Points p;
    p.surface = window + layout.pic1.topLeft();
    const tavlo::HandPlaces hand = tavlo::ComputeHandPlaces(true, 1.0, 1.0);
    p.handTop = hand.handTop;
    const auto row = tavlo::ComputeDeclarationRow(hand.declLeft, hand.declTop, tavlo::kJiaoZhuFull.width, 0, 1.0);
    const auto& o = row.offers[static_cast<std::size_t>(d.offer)];
    p.offer = Pixels(o[0], o[1], tavlo::kJiaoZhuFull.width, tavlo::kJiaoZhuFull.height);
    p.pass = Pixels(row.pass[0], row.pass[1], tavlo::kDesignGuo.width, tavlo::kDesignGuo.height);
    p.bury = Pixels(tavlo::Displayed(tavlo::kGaiPaiFull));
    const tavlo::DesignRect play = tavlo::Displayed(tavlo::kOperationFull[0]);
    const tavlo::DesignRect hint = tavlo::Displayed(tavlo::kOperationFull[1]);
    p.play = Pixels(play);
    p.hint = Pixels(play.left - tavlo::kOperationHintStep * play.width, hint.top, hint.width, hint.height);
    return p;
}

class ByHand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(desktop.start(kScreen)) << "no Xvfb";
        env = tavlo::test::PrivateEnvironment(dir.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", desktop.display());
    }

    // Everything the server and the hall said, and the screen, for a failure's message.
    std::string report() {
        hall.drain();
        const QString shot = QDir(qEnvironmentVariable("TAVLO_BUILD_DIR")).absoluteFilePath("screens/by-hand-failure.png");
        QDir().mkpath(QFileInfo(shot).path());
        desktop.screenshot(shot);
        return (server.lines.join('\n') + "\n--- hall and client\n" + hall.lines.join('\n') + "\n--- the screen: " + shot)
            .toStdString();
    }

    struct Click {
        QPoint at;
        int button = 1;  // 1 left, 3 right
    };
    // Clicks again and again (a click that comes before the client has taken in the packet
    // that opens the step does nothing) until the server logs a line matching done, or a
    // rule break; generous bounds, for a loaded machine. The match, or none.
    QRegularExpressionMatch clickUntil(const std::vector<Click>& clicks, const QString& done) {
        const QRegularExpression re("^(" + done + "|MISMATCH .*)$");
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            for (const Click& c : clicks)
                if (!desktop.click(c.at, c.button)) return {};
            const auto m = server.waitFor(re, 700);
            if (m.hasMatch()) return m;
        }
        return {};
    }

    QTemporaryDir dir;
    Desktop desktop;
    QProcessEnvironment env;
    Child server{QProcessEnvironment::systemEnvironment()};
    Child hall{QProcessEnvironment::systemEnvironment()};
};

TEST_F(ByHand, DeclaresBuriesAndPlaysAHandToTheSettlementByClicks) {
    const Deal deal = FirstDealWithASingleOffer();
    ASSERT_GE(deal.offer, 0) << "no seed offers the client a single";

    // The demo game server as scripts/run starts it (with its advert), its players quick, and countdowns
    // long enough that the clicks, not the client's own countdowns, declare and bury.
    server.proc.setProcessEnvironment(env);
    server.proc.start(Dist() + "/tools/tavlo-tableserver",
                      {"--game", QString::number(deal.seed), "--seat", kBit, "--autostart", "--advert", "--declare-seconds", "120",
                       "--bury-seconds", "120", "--bot-delay", "100", "--port", "0"});
    const auto listening = server.waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server.lines.join('\n').toStdString();

    hall.proc.setProcessEnvironment(env);
    const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(listening.captured(1));
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
    const auto started = hall.waitFor(QRegularExpression("^started pid=(\\d+)"));
    ASSERT_TRUE(started.hasMatch()) << hall.lines.join('\n').toStdString();

    const tavlo::WindowLayout layout = tavlo::ComputeWindowLayout(kScreen);
    ASSERT_FALSE(layout.small());
    const auto window = desktop.windowOf(started.captured(1).toLongLong(), layout.window, 60000);
    ASSERT_TRUE(window.has_value()) << "the table window never showed\n" << report();
    const Points points = TablePoints(deal, window->topLeft());

    // The deal turns the cards up one by one, for some seconds; once they are all up, the
    // pass button 过 shows beside the offers, and the player declares.
    ASSERT_TRUE(server.waitFor(QRegularExpression("^stage dealt"), 60000).hasMatch()) << report();
    const QPoint pass = points.at(points.pass.center());
    const QString cloth = desktop.pixel(pass);
    ASSERT_FALSE(cloth.isEmpty()) << "the screen cannot be read";
    QElapsedTimer dealing;
    dealing.start();
    while (desktop.pixel(pass) == cloth && dealing.elapsed() < 60000) QThread::msleep(200);
    ASSERT_NE(desktop.pixel(pass), cloth) << "the pass button never showed\n" << report();
    const int trump = tavlo::JiaoZhuOptionOf(deal.offer)->trumpCode;
    const auto declared = clickUntil({{points.at(points.offer.center())}}, "declare seat=" + kBit + " .*");
    ASSERT_TRUE(declared.hasMatch() && declared.captured(0).startsWith("declare"))
        << "the click on offer " << deal.offer << " at " << points.at(points.offer.center()).x() << ","
        << points.at(points.offer.center()).y() << " declared nothing\n" << report();
    ASSERT_TRUE(server.waitFor(QRegularExpression(QString("^stage declared trump=%1 dealer=%2$").arg(trump).arg(kBit)), 30000)
                    .hasMatch()) << report();

    // The kitty arrives raised in the hand: 盖底牌 buries it, and the client leads.
    ASSERT_TRUE(server.waitFor(QRegularExpression("^stage kitty"), 30000).hasMatch()) << report();
    const auto buried = clickUntil({{points.at(points.bury.center())}}, "stage playing leader=" + kBit);
    ASSERT_TRUE(buried.hasMatch() && buried.captured(0).startsWith("stage")) << "the bury sent nothing\n" << report();

    // The first lead: a card raised by a left click, played by a right click on it.
    const QPoint card = points.lastCard(deal, trump);
    ASSERT_TRUE(desktop.click(card, 1));
    const auto led = clickUntil({{card, 3}}, "play seat=" + kBit + " cards=1 .*");
    ASSERT_TRUE(led.hasMatch() && led.captured(0).startsWith("play")) << "the right click played nothing\n" << report();

    // Every other turn: 提示 raises a legal choice and 出牌 plays it, to the settlement. A
    // play that wins the trick gives the client the next lead at once.
    const QString again = " turn=" + kBit;
    const QRegularExpression next("^(play .*" + again + "|stage settled.*)$");
    QString last = led.captured(0);
    int turns = 1;
    for (;;) {
        if (!last.endsWith(again)) {
            const auto m = server.waitFor(next, 60000);
            ASSERT_TRUE(m.hasMatch()) << "no turn and no settlement after " << turns << " turns\n" << report();
            if (m.captured(0).startsWith("stage settled")) break;
        }
        const auto played =
            clickUntil({{points.at(points.hint.center())}, {points.at(points.play.center())}}, "play seat=" + kBit + " .*");
        ASSERT_TRUE(played.hasMatch() && played.captured(0).startsWith("play"))
            << "turn " << turns + 1 << ": 提示 and 出牌 played nothing\n" << report();
        last = played.captured(0);
        ++turns;
    }

    // One play of the client's in every trick, nothing it sent broke the rules, and it is
    // still at the table.
    server.drain();
    EXPECT_EQ(turns, server.lines.filter(QRegularExpression("^stage trick \\d+ done")).size()) << report();
    EXPECT_TRUE(server.lines.filter(QRegularExpression("^MISMATCH")).isEmpty()) << report();
    hall.drain();
    EXPECT_TRUE(hall.lines.filter(QRegularExpression("^client exit=")).isEmpty()) << report();

    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), 10000).hasMatch());
}

}  // namespace
