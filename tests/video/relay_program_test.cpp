// tavlo-relay as a deployment runs it: without an accounts file it says at start that
// names are taken as given; with one made by its own --account-line, a client proves the
// hall's credential and a wrong credential is refused. What it will not take: a broken
// accounts file, an account line it could not read back, and (with a warning) a file any
// user can read.
#include "relay_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tavlo {
namespace {

using testing::Client;
using testing::WaitMs;
using testing::WaitUntil;

QString relayProgram() { return qEnvironmentVariable("TAVLO_DIST_DIR") + "/tools/tavlo-relay"; }

// The relay's first lines: "listening <port>", then what it does about accounts.
struct RelayProgram {
    explicit RelayProgram(const QStringList& args) { proc.start(relayProgram(), QStringList{"--port", "0"} + args); }
    ~RelayProgram() {
        proc.kill();
        proc.waitForFinished(5000);
    }
    bool firstLines() {
        return WaitUntil([&] {
            proc.waitForReadyRead(50);
            while (proc.canReadLine()) lines << QString::fromUtf8(proc.readLine()).trimmed();
            return lines.size() >= 2 || proc.state() == QProcess::NotRunning;
        }) && lines.size() >= 2;
    }
    quint16 port() const { return static_cast<quint16>(lines[0].section(' ', 1).toUInt()); }
    QProcess proc;
    QStringList lines;
};

TEST(RelayProgramAccounts, WithoutAFileItSaysNamesAreTakenAsGiven) {
    RelayProgram relay({});
    ASSERT_TRUE(relay.firstLines()) << relay.lines.join('\n').toStdString();
    EXPECT_TRUE(relay.lines[0].startsWith("listening ")) << relay.lines[0].toStdString();
    EXPECT_EQ(relay.lines[1], "no accounts file: account names are taken as given");
}

TEST(RelayProgramAccounts, WithAFileALoginProvesTheCredential) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess line;
    line.start(relayProgram(), {"--account-line", "阿明"});
    line.write("hall-credential-1\n");
    line.closeWriteChannel();
    ASSERT_TRUE(line.waitForFinished(WaitMs));
    ASSERT_EQ(line.exitCode(), 0);
    const QByteArray entry = line.readAllStandardOutput();
    EXPECT_FALSE(entry.contains("hall-credential-1"));
    QFile file(dir.filePath("accounts"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# the table's players\n" + entry);
    file.close();

    RelayProgram relay({"--accounts", file.fileName()});
    ASSERT_TRUE(relay.firstLines()) << relay.lines.join('\n').toStdString();
    EXPECT_EQ(relay.lines[1], "accounts: 1 from " + file.fileName());

    testing::ScopedFakeClock time;  // no retries during the test
    Client wrong(relay.port(), "阿明", "hall-credential-2");
    ASSERT_TRUE(WaitUntil([&] { return !wrong.states.empty() && wrong.states.back() == RelayLoginRefused; }));
    Client right(relay.port(), "阿明", "hall-credential-1");
    EXPECT_TRUE(WaitUntil([&] { return right.loggedIn(); }));
}

TEST(RelayProgramAccounts, ABrokenAccountsFileStopsTheRelay) {
    const QByteArray good = RelayAccounts::Line("alice", "alice-cred", 64);
    const QByteArray fields = good.left(good.lastIndexOf(' ') + 1);  // "<iterations> <salt> <key> "
    struct Case {
        QByteArray line;
        const char* says;
    } cases[] = {
        {"4096 00 11 alice", "accounts line 1: salt"},
        {fields + " alice", "accounts line 1: name begins with a space"},
        {fields + "ali\x1b[2Jce", "accounts line 1: name begins with a space or holds a control character"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QFile file(dir.filePath("accounts"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.line + '\n');
        file.close();
        QProcess relay;
        relay.start(relayProgram(), {"--port", "0", "--accounts", file.fileName()});
        ASSERT_TRUE(relay.waitForFinished(WaitMs));
        EXPECT_EQ(relay.exitCode(), 2) << c.says;
        const QByteArray out = relay.readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(c.says)) << out.toStdString();
    }
}

TEST(RelayProgramAccounts, AccountLineRefusesAnEmptyCredentialAndNamesItCouldNotGiveBack) {
    struct Case {
        QString name;
        QByteArray input;
    } cases[] = {
        {"alice", "\n"},
        {"alice", ""},
        {" alice", "cred\n"},
        {"alice ", "cred\n"},
        {"ali\nce", "cred\n"},
        {"ali\u001b[31mce", "cred\n"},
    };
    for (const Case& c : cases) {
        QProcess line;
        line.start(relayProgram(), {"--account-line", c.name});
        line.write(c.input);
        line.closeWriteChannel();
        ASSERT_TRUE(line.waitForFinished(WaitMs));
        EXPECT_EQ(line.exitCode(), 2) << c.name.toStdString() << " / " << c.input.toStdString();
        EXPECT_EQ(line.readAllStandardOutput().count('\n'), 1);  // what is wrong, and no accounts line
    }
}

TEST(RelayProgramAccounts, AnAccountsFileEveryUserCanReadIsLoadedWithAWarning) {
    QTemporaryDir dir;
    QFile file(dir.filePath("accounts"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RelayAccounts::Line("alice", "alice-cred", 64) + '\n');
    file.close();
    for (bool everyone : {true, false}) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            (everyone ? QFileDevice::ReadGroup | QFileDevice::ReadOther : QFileDevice::Permissions()));
        RelayProgram relay({"--accounts", file.fileName()});
        ASSERT_TRUE(relay.firstLines());
        // The next line: the warning, or else what a login makes the relay say.
        testing::ScopedFakeClock time;
        Client alice(relay.port(), "alice", "alice-cred");
        ASSERT_TRUE(WaitUntil([&] {
            relay.proc.waitForReadyRead(10);
            while (relay.proc.canReadLine()) relay.lines << QString::fromUtf8(relay.proc.readLine()).trimmed();
            return relay.lines.size() >= 3;
        }));
        if (everyone)
            EXPECT_EQ(relay.lines[2], "warning: every user can read " + file.fileName() +
                                          ": make it readable by the relay alone");
        else  // what happens carries its time
            EXPECT_TRUE(relay.lines[2].contains(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z login alice$)")))
                << relay.lines[2].toStdString();
    }
}

}  // namespace
}  // namespace tavlo
