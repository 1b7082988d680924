// The real client with its advert helper, under the offscreen platform and under Xvfb: a
// login reply that carries a web address served here on loopback makes the client start
// the helper, which loads the page and shows it at the advert spot (inside the table's
// window under X); the browser engine never loads into the client. The client runs on,
// answers the hall and its server, and ends when the server removes its player, the
// helper with it. An address that is no web page loads nothing and starts no helper.
// Keys typed while the advert loads all reach the chat box of a table window that stays
// the same. The demo table serves its own advert to the client.
#include "child_process.h"
#include "common/types.h"
#include "desktop.h"
#include "protocol/layout.h"
#include "support/page_server.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

using tavlo::GamePacket;
using tavlo::PktSize;
using tavlo::test::Child;
using tavlo::test::Dist;
using tavlo::testing::PageServer;

constexpr int kBound = 90000;  // ms; only a failing test waits this long

// Runs the event loop, on which the servers below answer, until done() holds.
bool Until(const std::function<bool()>& done, int ms = kBound) { return tavlo::testing::RunUntil(done, ms); }

// The game server's part: the accepted login with an advert address, the commands the
// client sends, and the notice that removes the client's own player.
class GameServer : public QObject {
public:
    // holdLogin: the login is answered only when answerLogin() is called.
    explicit GameServer(QByteArray advert, bool holdLogin = false) : advert_(std::move(advert)), hold_(holdLogin) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            client_ = server_.nextPendingConnection();
            connect(client_, &QTcpSocket::readyRead, this, [this] { read(); });
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int count(int cmd) const { return static_cast<int>(std::count(received.begin(), received.end(), cmd)); }
    void answerLogin() {
        GamePacket reply{};
        reply[tavlo::CmdCodeByte] = tavlo::CmdLogin;
        reply[15] = 1;  // accepted
        put(reply, 16, advert_.left(100));
        send(reply);
    }
    void removePlayer(const QByteArray& account) {
        GamePacket p{};
        p[tavlo::CmdCodeByte] = tavlo::CmdPlayerLeft;
        put(p, 16, account);
        send(p);
    }
    std::vector<int> received;
    std::vector<QByteArray> packets;

private:
    static void put(GamePacket& p, int at, const QByteArray& text) {
        for (int i = 0; i < text.size(); ++i) p[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(text[i]);
    }
    void send(const GamePacket& p) { client_->write(reinterpret_cast<const char*>(p.data()), PktSize); }
    void read() {
        buffer_ += client_->readAll();
        for (; buffer_.size() >= PktSize; buffer_.remove(0, PktSize)) {
            const int cmd = static_cast<std::uint8_t>(buffer_[tavlo::CmdCodeByte]);
            received.push_back(cmd);
            packets.push_back(buffer_.left(PktSize));
            if (cmd == tavlo::CmdLogin && !hold_) answerLogin();
        }
    }
    QByteArray advert_;
    bool hold_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray buffer_;
};

// Offscreen; an X server without a window manager; the same with openbox managing it.
enum class Platform { Offscreen, Xvfb, Openbox };
const char* Name(Platform p) {
    constexpr const char* names[] = {"Offscreen", "Xvfb", "Openbox"};
    return names[static_cast<int>(p)];
}
void PrintTo(Platform p, std::ostream* os) { *os << Name(p); }

// The hall stand-in and the client it starts (with its output), on one platform; the
// lines between the client and its advert helper go to a trace file.
class AdvertClient : public testing::Test {
protected:
    void startPlatform(Platform p) {
        ASSERT_TRUE(dir.isValid());
        env = tavlo::test::PrivateEnvironment(dir.path());
        env.insert("TAVLO_ADVERT_TRACE", dir.filePath("advert.trace"));
        if (p == Platform::Offscreen) return;
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "no Xvfb";
        desktop = std::make_unique<tavlo::test::Desktop>();
        ASSERT_TRUE(desktop->start(QSize(1280, 1024))) << "Xvfb did not start";
        display = desktop->display();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        if (p != Platform::Openbox) return;
        if (QStandardPaths::findExecutable("openbox").isEmpty()) GTEST_SKIP() << "no openbox";
        ASSERT_TRUE(desktop->startWindowManager()) << "openbox did not start:\n"
                                                   << desktop->windowManagerLog().toStdString();
    }
    void start(GameServer& game) { startHall(game.port()); }
    void startHall(quint16 gamePort) {
        hall = std::make_unique<Child>(env);
        hall->proc.setProcessChannelMode(QProcess::MergedChannels);  // with the client's own output
        const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(gamePort);
        hall->proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
        const auto started = hall->waitFor(QRegularExpression("^started pid=(\\d+)"));
        ASSERT_TRUE(started.hasMatch()) << log();
        clientPid = started.captured(1);
    }
    // Waits for a line of the hall or the client, serving the pages meanwhile.
    bool hallSays(const QString& pattern) {
        const QRegularExpression re(pattern);
        Until([&] {
            hall->drain();
            return !hall->lines.filter(re).isEmpty() || hall->proc.state() == QProcess::NotRunning;
        });
        hall->drain();
        return !hall->lines.filter(re).isEmpty();
    }
    // The client is still there, answers the hall ("in game?": "left") and keeps its link.
    void expectRunningOn(GameServer& game) {
        hall->proc.write("send 0x465\n");
        EXPECT_TRUE(hallSays("^msg t=\\d+ 0x400 ")) << log();
        const int keepAlives = game.count(tavlo::CmdKeepAlive);
        EXPECT_TRUE(Until([&] { return game.count(tavlo::CmdKeepAlive) > keepAlives; })) << log();
    }
    // Removed by its server, the client ends by itself, with status 0, and its advert
    // helper ends with it. Nothing of the browser engine's reaches the client's output.
    void expectCleanEnd(GameServer& game) {
        const qint64 helper = helperPid();
        game.removePlayer("alice");
        ASSERT_TRUE(hallSays("^client exit=")) << log();
        EXPECT_TRUE(hall->lines.contains("client exit=0")) << log();
        hall->proc.waitForFinished(kBound);
        EXPECT_EQ(hall->proc.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(hall->lines.filter(QRegularExpression("webengine|chromium|initialized from a plugin",
                                                          QRegularExpression::CaseInsensitiveOption))
                        .isEmpty())
            << log();
        if (helper) {
            EXPECT_TRUE(Until([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(helper)); }));
        }
    }
    // The browser engine's libraries in the client's own process.
    bool engineInClient() const {
        QFile maps("/proc/" + clientPid + "/maps");
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
    }
    // The client's advert helper process, 0 when it runs none.
    qint64 helperPid() const {
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile stat("/proc/" + pid + "/stat");
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (line.contains("(tavlo-advert)") && after.value(1) == clientPid.toLatin1()) return pid.toLongLong();
        }
        return 0;
    }
    // The lines between the client and its helper so far.
    QStringList trace() const {
        QFile f(dir.filePath("advert.trace"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }
    // The last place of the trace's lines that start with prefix ("> place" or "< placed").
    QRect lastPlace(const QString& prefix) const {
        const QStringList lines = trace().filter(QRegularExpression("^" + QRegularExpression::escape(prefix) + " "));
        if (lines.isEmpty()) return {};
        const QStringList v = lines.last().split(' ');
        return QRect(v.value(2).toInt(), v.value(3).toInt(), v.value(4).toInt(), v.value(5).toInt());
    }
    QString xdotool(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment e = env;
        p.setProcessEnvironment(e);
        p.start("xdotool", args);
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }
    // The client's table window on the X screen (its id and its place); only once it is
    // shown, unless any will do (a window manager keeps it minimised until the login).
    std::pair<QString, QRect> tableWindow(bool shown = true) const {
        QStringList search{"search", "--pid", clientPid};
        if (shown) search.insert(1, "--onlyvisible");
        for (const QString& id : xdotool(search).split('\n', Qt::SkipEmptyParts)) {
            const QString shell = xdotool({"getwindowgeometry", "--shell", id});
            auto value = [&](const char* key) {
                return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(key), QRegularExpression::MultilineOption)
                    .match(shell).captured(1).toInt();
            };
            const QRect r(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
            if (r.width() >= 800) return {id, r};
        }
        return {};
    }
    std::string log() const {
        return (hall ? hall->lines.join('\n') : QString()).append("\n").append(trace().join('\n')).toStdString();
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
    std::unique_ptr<tavlo::test::Desktop> desktop;  // ends after the hall and the client
    std::unique_ptr<Child> hall;
    QString display, clientPid;
};

class AdvertEndToEnd : public AdvertClient, public testing::WithParamInterface<Platform> {
protected:
    void SetUp() override { startPlatform(GetParam()); }
};

// The bounds of the page's colour on a picture of the X screen, when the colour fills them.
QRect SolidPageBox(const QString& display, const QString& file) {
    if (QProcess::execute("import", {"-display", display, "-window", "root", file}) != 0) return {};
    const QImage screen = QImage(file).convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == PageServer::kColour) box |= QRect(x, y, 1, 1);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (screen.pixel(x, y) != PageServer::kColour) return {};
    return box;
}

TEST_P(AdvertEndToEnd, AWebPageIsLoadedAndShownAndTheClientRunsOn) {
    PageServer pages;
    GameServer game(pages.url("/ad").toLatin1());
    ASSERT_NO_FATAL_FAILURE(start(game));

    const auto shownAsked = [&] { return !pages.paths.filter("/shown?").isEmpty(); };
    Until([&] {  // or until the client (and with it the hall) has ended
        hall->drain();
        return shownAsked() || hall->proc.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(shownAsked()) << pages.paths.join(' ').toStdString() << "\n" << log();
    EXPECT_EQ(pages.paths.count("/ad"), 1);
    EXPECT_NE(helperPid(), 0);
    EXPECT_FALSE(engineInClient());
    const auto size = QRegularExpression("^/shown\\?w=(\\d+)&h=(\\d+)$").match(pages.paths.filter("/shown?").first());
    ASSERT_TRUE(size.hasMatch());
    const QSize shown(size.captured(1).toInt(), size.captured(2).toInt());
    EXPECT_FALSE(shown.isEmpty());
    // The helper's window stands where the table put the advert spot, at the page's size.
    const QRect place = lastPlace("> place");
    EXPECT_EQ(place.size(), shown) << log();
    EXPECT_TRUE(Until([&] { return trace().contains(QStringLiteral("< placed %1 %2 %3 %4 shown").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())); }))
        << log();
    if (GetParam() != Platform::Offscreen) {
        EXPECT_TRUE(trace().contains("< ready embedded")) << log();
        const QRect table = tableWindow().second;
        ASSERT_FALSE(table.isEmpty());
        // The page is painted some time after it is shown.
        const QRect expected(table.topLeft() + place.topLeft(), shown);
        QRect box;
        EXPECT_TRUE(Until([&] { return (box = SolidPageBox(display, dir.filePath("screen.png"))) == expected; }))
            << "page colour at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }

    expectRunningOn(game);
    expectCleanEnd(game);
}

// Addresses that would each ask the page server for something, were they ever loaded.
TEST_P(AdvertEndToEnd, AddressesThatAreNoWebPagesLoadNothing) {
    PageServer pages;
    QTemporaryDir files;
    QFile local(files.filePath("ad.html"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><body><img src='" + pages.url("/from-file").toLatin1() + "'></body></html>");
    local.close();
    for (const QString& address : {"file://" + local.fileName(), "javascript:fetch('" + pages.url("/from-js") + "')"}) {
        SCOPED_TRACE(address.toStdString());
        hall.reset();
        GameServer game(address.toLatin1());
        ASSERT_NO_FATAL_FAILURE(start(game));
        // The hall is handed the screen while the client handles the login reply.
        ASSERT_TRUE(hallSays("^restore table ok")) << log();
        expectRunningOn(game);
        EXPECT_TRUE(pages.paths.isEmpty()) << pages.paths.join(' ').toStdString();
        EXPECT_EQ(helperPid(), 0);
        EXPECT_TRUE(trace().isEmpty()) << log();
        expectCleanEnd(game);
    }
}

// Keys typed into the chat box while the advert loads, and after its page has been shown
// with the pointer resting on it, all arrive, and the table keeps its one window: the
// page's browser never touches the table's window and never takes its keys.
class AdvertKeys : public AdvertEndToEnd {};

TEST_P(AdvertKeys, KeysTypedWhileTheAdvertLoadsAndOverItAllReachTheChatBoxOfTheSameWindow) {
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "no xdotool";
    PageServer pages;
    pages.hold = true;
    GameServer game(pages.url("/ad").toLatin1(), true);
    ASSERT_NO_FATAL_FAILURE(start(game));
    QString window;
    ASSERT_TRUE(Until([&] { return game.count(tavlo::CmdLogin) > 0 && !(window = tableWindow(false).first).isEmpty(); }))
        << log();
    const QString loading = QStringLiteral("typedwhiletheadvertloads"), over = QStringLiteral("andoverit");
    game.answerLogin();
    // The hall hands the table the screen once the login is accepted; the person types then.
    ASSERT_TRUE(Until([&] {
        return xdotool({"search", "--pid", clientPid}).split('\n').contains(xdotool({"getwindowfocus"}));
    })) << log();
    const auto type = [&](const QString& text) {
        QProcess keys;
        keys.setProcessEnvironment(env);
        keys.start("xdotool", {"type", "--delay", "50", text});
        return Until([&] { return keys.state() == QProcess::NotRunning; });
    };
    ASSERT_TRUE(type(loading));
    EXPECT_TRUE(pages.paths.filter("/shown?").isEmpty()) << "the page was shown before the keys were typed";
    pages.release();
    ASSERT_TRUE(Until([&] { return !pages.paths.filter("/shown?").isEmpty(); })) << log();
    const QRect place = lastPlace("> place");
    xdotool({"mousemove", QString::number(tableWindow().second.x() + place.center().x()),
             QString::number(tableWindow().second.y() + place.center().y())});
    ASSERT_TRUE(type(over));
    const QString typed = loading + over;
    xdotool({"key", "Return"});
    ASSERT_TRUE(Until([&] { return game.count(tavlo::CmdChat) > 0; })) << log();
    const auto chat = std::find_if(game.packets.begin(), game.packets.end(), [](const QByteArray& p) {
        return static_cast<std::uint8_t>(p[tavlo::CmdCodeByte]) == tavlo::CmdChat;
    });
    EXPECT_TRUE(chat->mid(tavlo::ChatTextOffset).contains(typed.toLatin1()))
        << chat->mid(tavlo::ChatTextOffset).constData();
    EXPECT_EQ(tableWindow().first.toStdString(), window.toStdString());
    expectCleanEnd(game);
}

// The desktops the page is looked at on: each window manager (icewm with its taskbar) at a
// small and a large screen.
struct Desk {
    const char* name;
    tavlo::test::Desktop::WindowManager wm;
    QSize screen;
};
const Desk kDesks[] = {
    {"Openbox1024", tavlo::test::Desktop::WindowManager::Openbox, {1024, 768}},
    {"Openbox1920", tavlo::test::Desktop::WindowManager::Openbox, {1920, 1080}},
    {"IceWM1024", tavlo::test::Desktop::WindowManager::IceWM, {1024, 768}},
    {"IceWM1920", tavlo::test::Desktop::WindowManager::IceWM, {1920, 1080}},
};
void PrintTo(const Desk& d, std::ostream* os) { *os << d.name; }

const QSize kExitDialog{320, 181};
constexpr QPoint kExitCancel{224, 127};  // 取消, in the dialog

// The client at the demo table (the table server's game mode), whose login reply names a
// page of the test's, on a desktop with a window manager; only clicks and keys at the X
// server, and the screen's pixels, tell what the person sees.
class AdvertOnDesktop : public AdvertClient, public testing::WithParamInterface<Desk> {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import", tavlo::test::Desktop::name(GetParam().wm)})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) GTEST_SKIP() << "no " << tool;
        ASSERT_TRUE(dir.isValid());
        env = tavlo::test::PrivateEnvironment(dir.path());
        env.insert("TAVLO_ADVERT_TRACE", dir.filePath("advert.trace"));
        desktop = std::make_unique<tavlo::test::Desktop>();
        ASSERT_TRUE(desktop->start(GetParam().screen)) << "Xvfb did not start";
        ASSERT_TRUE(desktop->startWindowManager(GetParam().wm)) << desktop->windowManagerLog().toStdString();
        display = desktop->display();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
    }
    // Where the page's colour fills the screen, once it is exactly there (the page is
    // painted some time after it is shown); what it last was otherwise.
    QRect pageAt(const QRect& expected) {
        QRect box;
        Until([&] { return (box = SolidPageBox(display, dir.filePath("screen.png"))) == expected; });
        return box;
    }
    std::string shot() {
        const QString file = desktop->failureShot(QStringLiteral("advert-%1").arg(GetParam().name));
        return log() + "\n--- the screen: " + file.toStdString();
    }
    // A key pressed on the table, after a click on it (as a person gives a window the keys;
    // the first click can hand them to the chat box), again while nothing comes of it (a
    // key can go astray while another window closes): whether done() came to hold.
    bool keyOnTable(QPoint click, const QString& key, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            desktop->click(click);
            desktop->click(click);
            desktop->keys({key});
            if (Until(done, 8000)) return true;
        }
        return false;
    }
};

// The page lies in the advert spot inside the table window, moves with the table and goes
// with it when F1 minimises it; no window of the helper is a window of the desktop's. The
// page asks the person through every dialog a script can open: nothing is shown, it gets
// no answer, and the table keeps the keys, after a click on the page as well.
TEST_P(AdvertOnDesktop, ThePageLiesInTheTableAndNeverTakesTheKeys) {
    PageServer pages;
    Child server(env);
    server.proc.start(Dist() + "/tools/tavlo-tableserver",
                      {"--game", "1", "--advert-url", pages.url("/asks"), "--port", "0"});
    const auto listening = server.waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server.lines.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(startHall(static_cast<quint16>(listening.captured(1).toUInt())));
    const auto asked = [&] { return !pages.paths.filter("/notifications?").isEmpty() && !pages.paths.filter("/shown?").isEmpty(); };
    Until([&] {
        hall->drain();
        return asked() || hall->proc.state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(asked()) << pages.paths.join(' ').toStdString() << "\n" << log();
    EXPECT_TRUE(pages.paths.contains("/answered?confirm=false&prompt=null")) << pages.paths.join(' ').toStdString();
    EXPECT_TRUE(pages.paths.contains("/notifications?denied")) << pages.paths.join(' ').toStdString();
    const qint64 helper = helperPid();
    ASSERT_NE(helper, 0);

    const auto [id, table] = tableWindow();
    ASSERT_FALSE(table.isEmpty()) << log();
    const qulonglong tableId = id.toULongLong();
    const QRect place = lastPlace("> place");
    ASSERT_FALSE(place.isEmpty()) << log();
    // The table lies inside the work area, so no panel hides any of the page.
    const QRect work = desktop->workArea();
    EXPECT_TRUE(work.contains(table)) << "work area " << work.width() << "x" << work.height();
    EXPECT_EQ(pageAt(place.translated(table.topLeft())), place.translated(table.topLeft())) << shot();
    const QList<tavlo::test::Desktop::Window> windows = desktop->windowsOf(helper);
    EXPECT_FALSE(windows.isEmpty());
    for (const auto& w : windows) {
        EXPECT_EQ(desktop->parentOf(w.id), tableId) << "a window of its own: " << w.id;
        EXPECT_FALSE(desktop->stacking().contains(w.id)) << "managed by the window manager: " << w.id;
    }

    // A click on the page goes to the table, and so do the keys after it.
    const QPoint onPage = place.translated(table.topLeft()).center();
    const qint64 client = clientPid.toLongLong();
    std::optional<tavlo::test::Desktop::Window> dialog;
    EXPECT_TRUE(keyOnTable(onPage, "Escape", [&] { return (dialog = desktop->shown(client, kExitDialog, 0)).has_value(); }))
        << shot();
    if (dialog) {
        desktop->click(dialog->place.topLeft() + kExitCancel);
        EXPECT_TRUE(desktop->gone(client, kExitDialog, 30000)) << shot();
    }
    for (const auto& w : desktop->windowsOf(helper)) EXPECT_NE(desktop->focus(), w.id);

    // Moved, the table takes the page along (inside the work area where there is room).
    const QPoint by(work.right() - table.right() >= 40 ? 40 : -40, work.bottom() - table.bottom() >= 30 ? 30 : -30);
    ASSERT_TRUE(desktop->move(tableId, table.topLeft() + by));
    QRect moved;
    ASSERT_TRUE(Until([&] { return !(moved = tableWindow().second).isEmpty() && moved.topLeft() != table.topLeft(); }))
        << shot();
    moved = tableWindow().second;
    EXPECT_EQ(pageAt(place.translated(moved.topLeft()) & work), place.translated(moved.topLeft()) & work) << shot();

    // F1 minimises the table, and the page goes with it.
    EXPECT_TRUE(keyOnTable(place.translated(moved.topLeft()).center(), "F1", [&] { return tableWindow().first.isEmpty(); }))
        << "F1 left the table up\n" << shot();
    EXPECT_TRUE(Until([&] { return SolidPageBox(display, dir.filePath("screen.png")).isEmpty(); })) << shot();
    EXPECT_NE(QColor(desktop->pixel(place.translated(moved.topLeft()).center())).rgb(), PageServer::kColour);

    hall->proc.write("quit\n");
    EXPECT_TRUE(hallSays("^client exit=")) << log();
    EXPECT_TRUE(Until([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(helper)); }));
}

INSTANTIATE_TEST_SUITE_P(Desks, AdvertOnDesktop, testing::ValuesIn(kDesks),
                         [](const testing::TestParamInfo<Desk>& d) { return std::string(d.param.name); });

// The demo table (the table server's game mode with --advert) serves its own page, and the
// client asks for it.
TEST(AdvertDemo, TheDemoTableServesItsAdvertToTheClient) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());
    Child server(env);
    server.proc.start(Dist() + "/tools/tavlo-tableserver", {"--game", "1", "--advert", "--port", "0"});
    const auto listening = server.waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server.lines.join('\n').toStdString();
    ASSERT_TRUE(server.waitFor(QRegularExpression("^advert http://127\\.0\\.0\\.1:\\d+/$")).hasMatch())
        << server.lines.join('\n').toStdString();

    Child hall(env);
    const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(listening.captured(1));
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^started pid=")).hasMatch()) << hall.lines.join('\n').toStdString();
    EXPECT_TRUE(server.waitFor(QRegularExpression("^advert GET / 200$"), kBound).hasMatch())
        << server.lines.join('\n').toStdString();
    hall.proc.write("send 0x465\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^msg t=\\d+ 0x4(00|65) "), kBound).hasMatch())
        << hall.lines.join('\n').toStdString();
    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), kBound).hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Platforms, AdvertEndToEnd, testing::Values(Platform::Offscreen, Platform::Xvfb, Platform::Openbox),
                         [](const auto& info) { return Name(info.param); });
INSTANTIATE_TEST_SUITE_P(Desktops, AdvertKeys, testing::Values(Platform::Xvfb, Platform::Openbox),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
