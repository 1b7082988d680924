// The client's link code through a real SOCKS5 proxy (Debian's danted, started here on
// loopback with a configuration of its own) to tavlo-tableserver: the login byte for byte,
// a wrong password, the proxy down, the server's bytes right after the connect reply, and
// the reconnection through the proxy. The table runs in this process on the offscreen
// platform with the real socket, timers and waits; only the hall, the message boxes and
// the program's end are stand-ins. The user-and-password part creates a system user, so
// it runs as root only (as CI does) and removes the user again.
#include "common/state_commands.h"
#include "common/state_link.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "link/socks5.h"
#include "link/watchdogs.h"
#include "protocol/client_packets.h"
#include "support/fake_platform.h"
#include "table/mainform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace tavlo {
namespace {

const QString kHall = QStringLiteral("Brannoch山庄");
// One user per test process: runs in other trees of the same machine make and delete theirs
// at the same time.
const QString kUser = QStringLiteral("tavlop%1").arg(::getpid());
const QString kPassword = QStringLiteral("s0cks-Pw");

QString Dist() { return qEnvironmentVariable("TAVLO_DIST_DIR"); }

bool processUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A child whose output lines are collected while the test handles events.
class Child {
public:
    Child() {
        proc.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&proc, &QProcess::readyRead, [this] {
            while (proc.canReadLine()) lines << QString::fromUtf8(proc.readLine()).trimmed();
        });
    }
    ~Child() {
        proc.kill();
        proc.waitForFinished(3000);
    }
    bool saw(const QString& prefix) const {
        for (const QString& l : lines)
            if (l.startsWith(prefix)) return true;
        return false;
    }
    QProcess proc;
    QStringList lines;
};

class ProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("danted", {"/usr/sbin", "/usr/bin", "/sbin"}).isEmpty())
            GTEST_SKIP() << "danted is not installed (scripts/deps)";
        setWindowLink(&link);
        setDialogs(&dialogs);
        setProgramEnd(&end);
        link.windows.insert(kHall);
        g_hallTitle = kHall;
        mainForm();
        WireGameSocket();
        WireLinkTimers();
        const std::uint8_t name[] = {'a', 'l', 'i', 'c', 'e'}, cred[] = {'p', 'w', '9'};
        BuildLoginPacket(g_loginPacket, name, 5, cred, 3);
        g_proxyType = ProxyTypeSocks5;
    }
    void TearDown() override {
        Winsock1().Close();
        StopPump();  // the link's timers outlive the window
        StopKeepAlive();
        destroyMainForm();
        setWindowLink(nullptr);
        setDialogs(nullptr);
        setProgramEnd(nullptr);
        if (madeUser) QProcess::execute("userdel", {kUser});
    }

    // The table server on a free port with the given scenario.
    void startServer(const QByteArray& scenario) {
        QFile f(dir.filePath("s.scenario"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(scenario);
        f.close();
        server.proc.start(Dist() + "/tools/tavlo-tableserver", {"--scenario", f.fileName(), "--port", "0"});
        ASSERT_TRUE(processUntil([&] { return server.saw("listening "); }, 15000));
        for (const QString& l : server.lines)
            if (l.startsWith("listening ")) g_server = {QStringLiteral("127.0.0.1"), l.mid(10).toInt()};
    }

    // danted on a free loopback port with the given method ("none" or "username").
    void startProxy(const QString& method) {
        const int port = freePort();
        QFile f(dir.filePath("danted.conf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("logoutput: stderr\n"
                               "internal: 127.0.0.1 port = %1\n"
                               "external: 127.0.0.1\n"
                               "clientmethod: none\n"
                               "socksmethod: %2\n"
                               "user.privileged: root\n"
                               "user.unprivileged: nobody\n"
                               "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n"
                               "socks pass { from: 127.0.0.0/8 to: 127.0.0.0/8 command: connect }\n")
                    .arg(port)
                    .arg(method)
                    .toUtf8());
        f.close();
        proxy.proc.start(QStandardPaths::findExecutable("danted", {"/usr/sbin", "/usr/bin", "/sbin"}),
                         {"-f", f.fileName(), "-p", dir.filePath("danted.pid"), "-N", "1"});
        ASSERT_TRUE(proxy.proc.waitForStarted(5000));
        // Ready once it accepts a connection.
        ASSERT_TRUE(processUntil([&] {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
            return probe.waitForConnected(200);
        }, 10000)) << proxy.lines.join('\n').toStdString();
        g_proxy = {QStringLiteral("127.0.0.1"), port};
    }

    bool makeUser() {
        if (::geteuid() != 0) return false;
        QProcess::execute("userdel", {kUser});  // a leftover of an interrupted run with this pid
        if (QProcess::execute("useradd", {"-M", "-s", "/usr/sbin/nologin", kUser}) != 0) return false;
        madeUser = true;
        QProcess chpasswd;
        chpasswd.start("chpasswd");
        chpasswd.write((kUser + ":" + kPassword + "\n").toUtf8());
        chpasswd.closeWriteChannel();
        return chpasswd.waitForFinished(5000) && chpasswd.exitCode() == 0;
    }

    bool serverDone() { return server.saw("done mismatches="); }

    QTemporaryDir dir;
    testing::FakeWindowLink link;
    testing::FakeDialogs dialogs;
    testing::FakeProgramEnd end;
    Child server, proxy;
    bool madeUser = false;
};

const QByteArray kLogin = "expect 18 6=0 16=\"alice\" 21=0 32=\"pw9\" 35=0 260=0 within=20000\n";

// The server speaks first: more than a kilobyte right after the connect reply, then the
// login is checked byte for byte.
TEST_F(ProxyTest, NoAuthenticationLoginWithTheServerSpeakingFirst) {
    QByteArray scenario;
    for (int i = 0; i < 6; ++i) scenario += "send 0x7e 16=1\n";  // a code no section handles
    startServer(scenario + kLogin + "send 18 15=1 9=0\n");
    startProxy("none");
    ConnectGameServer();
    ASSERT_TRUE(processUntil([&] { return serverDone(); }, 20000)) << server.lines.join('\n').toStdString();
    EXPECT_TRUE(server.saw("done mismatches=0")) << server.lines.join('\n').toStdString();
    EXPECT_FALSE(end.ended);
    EXPECT_TRUE(g_recvDirect);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(link.postedTo(kHall).front(), HallMsgConnected);
}

TEST_F(ProxyTest, UserAndPasswordRightAndWrong) {
    if (!makeUser()) GTEST_SKIP() << "needs root to create the proxy's user";
    startServer(kLogin + "send 18 15=1 9=0\n");
    startProxy("username");

    g_proxyLogin = {kUser, QStringLiteral("wrong"), static_cast<int>(kUser.size()), 5};
    ConnectGameServer();
    ASSERT_TRUE(processUntil([&] { return !dialogs.shown.empty(); }, 10000)) << proxy.lines.join('\n').toStdString();
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("代理服务器用户验证失败！"));
    EXPECT_EQ(Winsock1().State(), GameSocket::StateClosed);

    g_proxyLogin = {kUser, kPassword, static_cast<int>(kUser.size()), static_cast<int>(kPassword.size())};
    ConnectGameServer();
    ASSERT_TRUE(processUntil([&] { return serverDone(); }, 20000)) << server.lines.join('\n').toStdString();
    EXPECT_TRUE(server.saw("done mismatches=0")) << server.lines.join('\n').toStdString();
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Nothing listens where the proxy should be: the refusal is seen at once, not at the
// negotiation's bound, and the person is told.
TEST_F(ProxyTest, TheProxyDown) {
    g_proxy = {QStringLiteral("127.0.0.1"), freePort()};
    g_server = {QStringLiteral("127.0.0.1"), freePort()};
    QElapsedTimer t;
    t.start();
    ConnectGameServer();
    ASSERT_TRUE(processUntil([] { return !ProxyNegotiating(); }, 5000));
    EXPECT_LT(t.elapsed(), ProxyNegotiationWaitMs / 2);
    EXPECT_EQ(Winsock1().State(), GameSocket::StateClosed);
    EXPECT_FALSE(g_loginPending);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("请求代理失败！"));
    EXPECT_FALSE(end.ended);
}

// The server drops the connection during a hand: the attempts go through the proxy again
// and the reconnect request reaches the server on the new connection.
TEST_F(ProxyTest, ReconnectionThroughTheProxy) {
    startServer(kLogin + "send 18 15=1 9=0\npause 2000\nclose\nexpect 28 6=0 16=\"alice\" within=20000\n");
    startProxy("none");
    ConnectGameServer();
    ASSERT_TRUE(processUntil([&] { return g_loggedIn; }, 20000)) << server.lines.join('\n').toStdString();
    hand().setGameRunning(true);  // a hand runs when the link goes
    ASSERT_TRUE(processUntil([&] { return serverDone(); }, 30000)) << server.lines.join('\n').toStdString();
    EXPECT_TRUE(server.saw("done mismatches=0")) << server.lines.join('\n').toStdString();
    EXPECT_FALSE(end.ended);
}

}  // namespace
}  // namespace tavlo
