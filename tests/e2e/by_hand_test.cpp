// The real client at the demo table, played by a person's mouse: the client, the demo
// game server and the hall stand-in run on a private X server, and the test clicks at
// screen points through the X server's input, so every click reaches the table as a real
// one would, through whatever control lies on top at that point. The client declares with
// a click on an offer, buries the kitty with 盖底牌, leads the first trick with a card raised
// by a left click and played by a right click, plays every other turn with 提示 and 出牌, and
// reaches the settlement; the server checks every packet it sends. Then the side windows
// a person opens must show above the table: the settlement's score board, the exit dialog
// on Esc and the chat log on Alt then C; and when the server ends the game, the table
// stays as it stood, to be looked at after 查看牌局 and left through the exit dialog. It
// runs on a bare X server and under a window manager, at two screen sizes. The points come
// from the layout tables the table is built from, and the deal from the server's own game.
// Each run takes about a minute of real time.
#include "app/startup.h"
#include "cards/sorting.h"
#include "child_process.h"
#include "common/state_link_pure.h"
#include "desktop.h"
#include "game/jiaozhu_options.h"
#include "table/hand_geometry.h"
#include "table/layout.h"
#include "table_game.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

namespace {

using tavlo::CardCode;
using tavlo::test::Child;
using tavlo::test::Desktop;
using tavlo::test::StartHall;
using tavlo::test::StartTableServer;

// The desktops the hand is played on: the table alone on the screen, and a framed table.
struct Desk {
    const char* name;
    QSize screen;
    std::optional<Desktop::WindowManager> wm;  // none: a bare X server
};
// The clicks go to the full-size layout: icewm's taskbar leaves it room at 1920 x 1080.
const Desk kDesks[] = {
    {"Bare1024", {1024, 768}, std::nullopt},
    {"Openbox1024", {1024, 768}, Desktop::WindowManager::Openbox},
    {"Openbox1920", {1920, 1080}, Desktop::WindowManager::Openbox},
    {"IceWM1920", {1920, 1080}, Desktop::WindowManager::IceWM},
};
void PrintTo(const Desk& d, std::ostream* out) { *out << d.name; }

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

// The screen points the test clicks, in the full-size layout of a 1024 x 768 table.
struct Points {
    QPoint surface;  // the table surface's top-left corner on the screen
    QRect offer, pass, bury, play, hint;
    int handTop = 0;

    QPoint at(QPoint tablePoint) const { return surface + tablePoint; }
    // The centre of toolbar button i.
    QPoint button(int i) const { return at(Pixels(tavlo::Displayed(tavlo::kToolbar[static_cast<std::size_t>(i)].place)).center()); }
    // The leftmost card of the own hand after the bury: the middle of the strip the next
    // card leaves of it, low enough to be inside it whether raised or not.
    QPoint firstCard(const Deal& d, int zhu) const {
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
        const std::vector<double> lefts = tavlo::ComputeHandLefts(in);
        return at(QPoint(static_cast<int>(std::lround((lefts[0] + lefts[1]) / 2)), handTop + 40));
    }
};

Points TablePoints(const Deal& d, QSize screen, QPoint window) {
    const tavlo::WindowLayout layout = tavlo::ComputeWindowLayout(screen);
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

// A window a person opens over the table: its size, a point inside it and the colour its
// own painting gives that point.
struct Look {
    const char* name;
    QSize size;
    QPoint inside;
    QColor colour;
};
const Look kScoreBoard{"the score board", {639, 480}, {400, 200}, QColor(255, 222, 173)};
const Look kExitDialog{"the exit dialog", {320, 181}, {16, 90}, QColor(96, 36, 28)};
const Look kChatLog{"the chat log", {319, 181}, {160, 4}, QColor(100, 160, 200)};
const Look kGameOverBox{"the game-over box", {319, 180}, {16, 90}, QColor(96, 36, 28)};
// Buttons of the two boxes, in the box.
constexpr QPoint kExitConfirm{88, 127}, kExitCancel{224, 127}, kLookAtTable{203, 127};
// A spot of bare cloth on the table once the hand is settled, clear of the score board.
constexpr QPoint kCloth{150, 120};

bool Near(const QString& pixel, const QColor& colour) {
    const QColor c(pixel);
    return c.isValid() && std::abs(c.red() - colour.red()) <= 24 && std::abs(c.green() - colour.green()) <= 24 &&
           std::abs(c.blue() - colour.blue()) <= 24;
}

std::string Ids(const QList<qulonglong>& ids) {
    QStringList out;
    for (qulonglong id : ids) out << QString::number(id);
    return out.join(' ').toStdString();
}

class ByHand : public ::testing::TestWithParam<Desk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(desktop.start(GetParam().screen)) << "no Xvfb";
        if (const auto wm = GetParam().wm) {
            ASSERT_TRUE(desktop.startWindowManager(*wm)) << Desktop::name(*wm) << " did not start:\n"
                                                         << desktop.windowManagerLog().toStdString();
        }
        env = desktop.programEnvironment(dir.path());
    }

    // Everything the server and the hall said, and the screen, for a failure's message.
    std::string report() {
        hall.drain();
        const QString shot = desktop.failureShot(QStringLiteral("by-hand-%1").arg(GetParam().name));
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

    // Keys typed on the table surface. A click on the bare cloth gives the surface the keys,
    // once the click has made the table the active window (which hands the keys to the chat
    // box first): a second one.
    void typeOnTable(QPoint cloth, const QStringList& keys) {
        ASSERT_TRUE(desktop.click(cloth));
        ASSERT_TRUE(desktop.active(table.id, 30000)) << "the table never got the focus\n" << report();
        ASSERT_TRUE(desktop.click(cloth));
        ASSERT_TRUE(desktop.keys(keys));
    }

    // Opens a window as a person does: again when nothing came of it after a while (a click
    // or a key can go astray while another window closes). Then it must show above the table.
    std::optional<Desktop::Window> open(const std::function<void()>& act, const Look& look) {
        for (int attempt = 1; attempt <= 4; ++attempt) {
            act();
            if (desktop.shown(client, look.size, 8000)) break;
            std::cout << look.name << ": attempt " << attempt << " opened nothing" << std::endl;
        }
        return expectAboveTable(look);
    }

    // The window shows above the table: the window manager stacks it over the table, and
    // the screen shows its own picture at a point inside it.
    std::optional<Desktop::Window> expectAboveTable(const Look& look) {
        const auto w = desktop.shown(client, look.size, 30000);
        if (!w) {
            ADD_FAILURE() << look.name << " never showed\n" << report();
            return w;
        }
        if (GetParam().wm) {
            EXPECT_TRUE(desktop.stackedAbove(w->id, table.id)) << look.name << " is stacked below the table\n" << report();
        }
        const QPoint inside = w->place.topLeft() + look.inside;
        QElapsedTimer t;
        t.start();
        while (!Near(desktop.pixel(inside), look.colour) && t.elapsed() < 20000) QThread::msleep(200);
        EXPECT_TRUE(Near(desktop.pixel(inside), look.colour))
            << look.name << " does not show at " << inside.x() << "," << inside.y() << ": "
            << desktop.pixel(inside).toStdString() << " (window " << w->id << ", stacking " << Ids(desktop.stacking()) << ")\n"
            << report();
        return w;
    }

    QTemporaryDir dir;
    Desktop desktop;
    QProcessEnvironment env;
    Child server{QProcessEnvironment::systemEnvironment()};
    Child hall{QProcessEnvironment::systemEnvironment()};
    qint64 client = 0;
    Desktop::Window table;
};

TEST_P(ByHand, DeclaresBuriesAndPlaysAHandToTheSettlementByClicks) {
    const QSize screen = GetParam().screen;
    const Deal deal = FirstDealWithASingleOffer();
    ASSERT_GE(deal.offer, 0) << "no seed offers the client a single";

    // The demo game server as scripts/run starts it (with its advert), its players quick, and countdowns
    // long enough that the clicks, not the client's own countdowns, declare and bury; one hand
    // only, so that the settled table waits for the test, which ends the game.
    server.proc.setProcessEnvironment(env);
    const QString port =
        StartTableServer(server, {"--game", QString::number(deal.seed), "--seat", kBit, "--autostart", "--advert",
                                  "--declare-seconds", "120", "--bury-seconds", "120", "--bot-delay", "100", "--hands", "1",
                                  "--commands"});
    ASSERT_FALSE(port.isEmpty()) << server.lines.join('\n').toStdString();

    hall.proc.setProcessEnvironment(env);
    StartHall(hall, port);
    const auto started = hall.waitFor(QRegularExpression("^started pid=(\\d+)"));
    ASSERT_TRUE(started.hasMatch()) << hall.lines.join('\n').toStdString();
    client = started.captured(1).toLongLong();

    const tavlo::WindowLayout layout = tavlo::ComputeWindowLayout(screen);
    ASSERT_FALSE(layout.small());
    const auto window = desktop.shown(client, layout.window, 60000);
    ASSERT_TRUE(window.has_value()) << "the table window never showed\n" << report();
    table = *window;
    const Points points = TablePoints(deal, screen, table.place.topLeft());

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
    const QPoint card = points.firstCard(deal, trump);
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

    // The settlement's score board shows above the table. Then the player is ready (or the
    // ready countdown was quicker), which clears the table for a hand that the server
    // never deals.
    expectAboveTable(kScoreBoard);
    const QString noDeal = "ready after the last hand: no deal";
    server.drain();
    if (!server.lines.contains(noDeal)) {
        const auto ready = clickUntil({{points.button(tavlo::kReadyButton)}}, noDeal);
        ASSERT_TRUE(ready.hasMatch() && ready.captured(0) == noDeal) << "继续 sent nothing\n" << report();
    }
    // Under a window manager: Esc opens the exit dialog, its 取消 closes it, and Alt then C
    // opens the chat log. (On the bare X server nobody gives the table the keys.)
    if (GetParam().wm) {
        const QPoint bare = points.at(kCloth);
        const auto dialog = open([&] { typeOnTable(bare, {"Escape"}); }, kExitDialog);
        ASSERT_TRUE(dialog.has_value());
        ASSERT_TRUE(desktop.click(dialog->place.topLeft() + kExitCancel));
        ASSERT_TRUE(desktop.gone(client, kExitDialog.size, 30000)) << "取消 left the exit dialog up\n" << report();
        open([&] { typeOnTable(bare, {"Alt_L", "c"}); }, kChatLog);
    }

    // The server ends the game. The box shows above the table, which stays as it stood:
    // the other players' portraits are still there once the client has reset and left.
    std::vector<QPoint> portraits;
    QStringList before;
    for (int seat = 1; seat <= 3; ++seat) {
        portraits.push_back(points.at(Pixels(tavlo::kTouPlaces[static_cast<std::size_t>(seat)].r).center()));
        before << desktop.pixel(portraits.back());
    }
    server.proc.write("gameover 本桌游戏结束\n");
    ASSERT_TRUE(server.waitFor(QRegularExpression("^stage game over"), 30000).hasMatch()) << report();
    const auto box = expectAboveTable(kGameOverBox);
    ASSERT_TRUE(box.has_value());
    // 查看牌局: the box's buttons answer once the client has reset and left.
    QElapsedTimer t;
    t.start();
    bool closed = false;
    while (!closed && t.elapsed() < 60000) {
        ASSERT_TRUE(desktop.click(box->place.topLeft() + kLookAtTable));
        closed = desktop.gone(client, kGameOverBox.size, 3000);
    }
    ASSERT_TRUE(closed) << "查看牌局 left the box up\n" << report();
    ASSERT_TRUE(desktop.shown(client, layout.window, 10000)) << "no table to look at\n" << report();

    // The player leaves through the exit dialog, and the hall gets the screen back.
    const auto leave = open([&] { desktop.click(points.button(8)); }, kExitDialog);
    ASSERT_TRUE(leave.has_value());
    for (std::size_t i = 0; i < portraits.size(); ++i)
        EXPECT_EQ(desktop.pixel(portraits[i]).toStdString(), before[i].toStdString())
            << "seat " << i + 1 << "'s portrait is gone\n" << report();
    ASSERT_TRUE(desktop.click(leave->place.topLeft() + kExitConfirm));
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^msg .* 0x112 wparam=0xf120$"), 30000).hasMatch())
        << "the hall was not restored\n" << report();

    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), 10000).hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Desks, ByHand, ::testing::ValuesIn(kDesks),
                         [](const ::testing::TestParamInfo<Desk>& d) { return std::string(d.param.name); });

}  // namespace
