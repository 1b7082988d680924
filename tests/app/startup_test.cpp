/*
 * Feeds a command line of fields separated by $ to Form_Load over a fake platform, then reads the
 * outcome from the fake socket, the posted window messages, the dialogs and the start-up globals.
 * The fixture gives each test its own runtime directory, so instance locks of different tests do
 * not meet. A start that cannot go on leaves Form_Load by an exception, which lets the test check
 * what happened before the end. The turn-length cases go further: they put a login reply into the
 * socket and step the timer by hand until it is handled.
 */
#include "app/startup.h"

#include "cards/sound.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/link_fixture.h"
#include "link/pump.h"
#include "platform/sound_player.h"
#include "protocol/layout.h"

#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo {
namespace {

using testing::kHall;
using testing::ProgramEnded;

// The last field is closed by a separator too: {"a", "b"} becomes "a$b$".
QString Line(const QStringList& f) { return f.join(QLatin1Char('$')) + QLatin1Char('$'); }

// A valid direct start, which the tests alter one field at a time. Indexes here count from 0 while
// the refusal messages count from 1, so the port is f[3] but "field 4". Index 10 is the
// custom-title switch; 11 and 12 hold the hall and table titles it brings into force.
QStringList Fields() {
    return {"abc", "xy", "127.0.0.1", "40000", "上海", "0", "", "0", "", "", "0", "Other hall", "Other table"};
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());  // the instance lock lives here
        SetSoundPlayerFactory([] { return std::make_unique<FakeSoundPlayer>(); });
        p.link.windows.insert(kHall);
    }
    ~StartupTest() override {
        // This body runs before the members are destroyed, so the form goes while the fake
        // platform and the runtime directory still exist.
        destroyMainForm();
        SetSoundPlayerFactory(nullptr);
    }
    // The wParam of every WM_SYSCOMMAND posted to that title, in posting order; comparing the
    // whole list also catches a command sent twice.
    std::vector<std::uint32_t> sysCommandsTo(const QString& title) const {
        std::vector<std::uint32_t> out;
        for (const auto& m : p.link.posted)
            if (m.title == title && m.message == WM_SYSCOMMAND) out.push_back(m.wParam);
        return out;
    }
    QTemporaryDir runtime;
    testing::FakePlatform p;
};

TEST_F(StartupTest, DirectStartConnectsAndBuildsTheLogin) {
    Form_Load(Line(Fields()));
    EXPECT_EQ(p.socket.connects, 1);
    EXPECT_EQ(p.socket.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.socket.port, 40000);
    EXPECT_TRUE(g_connectPending);
    EXPECT_TRUE(PumpTimer().isActive());
    EXPECT_EQ(hand().seat(0).gameusername, QStringLiteral("abc"));
    EXPECT_EQ(m_credential, QStringLiteral("xy"));

    GamePacket want{};
    want[3] = 18;
    // The account name starts at byte 16 and the credential at 32, which leaves 16 bytes for the
    // name. The whole packet is compared, so the unused bytes must be zero.
    want[16] = 'a', want[17] = 'b', want[18] = 'c', want[32] = 'x', want[33] = 'y';
    EXPECT_EQ(g_loginPacket, want);

    // Without the custom-title switch the hall is the default one, whatever field 12 says.
    EXPECT_EQ(g_hallTitle, kHall);
    EXPECT_EQ(mainForm().windowTitle(), QStringLiteral("velsk"));
    EXPECT_EQ(sysCommandsTo(kHall), std::vector<std::uint32_t>{SC_RESTORE});
    EXPECT_EQ(p.link.listeningAs, QStringLiteral("velsk"));
    EXPECT_EQ(mainForm().Sysmsg[0].List(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(mainForm().Location->Caption(), QStringLiteral("上海"));
    EXPECT_FLOAT_EQ(g_scaleX, 1.0f);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST_F(StartupTest, CustomTitleNamesTheHallAndTheTable) {
    QStringList f = Fields();
    f[10] = "1";
    p.link.windows.insert("Other hall");
    Form_Load(Line(f));
    EXPECT_EQ(g_hallTitle, QStringLiteral("Other hall"));
    EXPECT_EQ(mainForm().windowTitle(), QStringLiteral("Other table"));
    EXPECT_EQ(sysCommandsTo("Other hall"), std::vector<std::uint32_t>{SC_RESTORE});
    EXPECT_EQ(p.link.listeningAs, QStringLiteral("Other table"));
}

// The turn length the login reply sets: the server's, but one second while the boss key
// hides the table and after a start with the custom-title switch.
struct TurnCase {
    const char* what;
    const char* customTitle;  // command-line field 10
    bool bossKey;             // F1 on the table before the reply
    bool restored;            // the table shown again after it
    int turnSeconds;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

class LoginTurnLength : public StartupTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LoginTurnLength, FollowsTheBossKeyAndTheCustomTitle) {
    const TurnCase& c = GetParam();
    QStringList f = Fields();
    f[10] = QString::fromLatin1(c.customTitle);
    p.link.windows.insert("Other hall");
    Form_Load(Line(f));
    MainForm& form = mainForm();
    form.show();
    if (c.bossKey) QTest::keyClick(form.Pic1, Qt::Key_F1);
    // Restoring comes before the reply arrives. The expected 25 seconds therefore show that an
    // earlier press of the key has no effect once the table is visible again.
    if (c.restored) form.showNormal();

    GamePacket login{};
    login[CmdCodeByte] = CmdLogin;
    login[11] = 25;  // the server's turn seconds
    login[15] = 1;   // accepted
    p.socket.state = GameSocket::StateConnected;
    p.socket.arrive(QByteArray(reinterpret_cast<const char*>(login.data()), PktSize));
    // Time moves only by hand, 50 ms a round. The bound of four rounds makes a reply that is never
    // handled fail at the assertion below instead of looping forever.
    for (int t = 0; t < 4 && !g_loggedIn; ++t) {
        p.clock.clock.advance(50);
        TimerBong_Timer();
    }
    ASSERT_TRUE(g_loggedIn);
    EXPECT_EQ(hand().cdTurnLen(), c.turnSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LoginTurnLength,
    ::testing::Values(TurnCase{"plain", "0", false, false, 25}, TurnCase{"custom title", "1", false, false, 1},
                      TurnCase{"boss key", "0", true, false, 1},
                      TurnCase{"boss key, table restored", "0", true, true, 25}),
    [](const auto& info) {
        // Test names may hold no blanks or commas, so only letters are kept: "boss key, table
        // restored" becomes "bosskeytablerestored". The descriptions must still differ after that.
        QString name = QString::fromLatin1(info.param.what);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        return name.toStdString();
    });

TEST_F(StartupTest, UnknownProxyTypeConnectsNothing) {
    QStringList f = Fields();
    f[5] = "3";
    Form_Load(Line(f));
    EXPECT_EQ(p.socket.connects, 0);
    EXPECT_FALSE(PumpTimer().isActive());
    // The connecting line is written even though no connection is tried, so that text alone does
    // not prove a connect.
    EXPECT_EQ(mainForm().Sysmsg[0].List(0), QStringLiteral("正在连接服务器..."));
}

TEST_F(StartupTest, SmallScreenSetsTheSmallFactors) {
    setScreenSizeOverride(QSize(800, 600));
    Form_Load(Line(Fields()));
    // 800 / 1024 and 600 / 768 are both 0.78125.
    EXPECT_FLOAT_EQ(g_scaleX, 0.78125f);
    EXPECT_FLOAT_EQ(g_scaleY, 0.78125f);
    EXPECT_EQ(mainForm().size(), QSize(800, 600));
}

TEST_F(StartupTest, BlankCommandLineShowsTheBoxAndLeavesTheHallAlone) {
    EXPECT_THROW(Form_Load(QStringLiteral("   ")), ProgramEnded);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
    EXPECT_EQ(p.dialogs.shown[0].title, QStringLiteral("警告"));
    EXPECT_TRUE(p.link.posted.empty());
    EXPECT_EQ(p.socket.connects, 0);
}

// A bad command line shows nothing on the screen: the reason goes to the hall's log, the
// screen back to the hall, and the status tells the hall the command line was bad.
TEST_F(StartupTest, BadFieldsRestoreTheHallAndEndSilently) {
    struct Case { const char* what; int field; QString value; const char* reason; };
    // Both limits follow from the login packet: a name of 17 bytes would run from byte 16 into the
    // credential at 32, and a credential of 229 bytes from 32 would take byte 260. The
    // two-character name is short enough and is refused for its characters. Each reason is only
    // the start of the expected text.
    const Case cases[] = {
        {"port abc", 3, "abc", "the server port (field 4)"},
        {"account name of 17 bytes", 0, QString(17, 'n'), "the account name (field 1)"},
        {"account name with a double-byte character", 0, QStringLiteral("张三"), "the account name (field 1) or"},
        {"credential into the server tag", 1, QString(229, 'c'), "the credential (field 2) is longer than 228 bytes"},
    };
    for (const auto& c : cases) {
        QStringList f = Fields();
        f[c.field] = c.value;
        // Cleared so that the restore found below belongs to this case. The dialogs and the
        // connect count are left to add up, as they must stay empty and zero throughout.
        p.link.posted.clear();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(testing::EndCode([&] { Form_Load(Line(f)); }), ExitBadCommandLine) << c.what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("tavlo: bad command line: ") + c.reason), std::string::npos) << said;
        EXPECT_EQ(sysCommandsTo(kHall).back(), SC_RESTORE) << c.what;
        EXPECT_TRUE(p.dialogs.shown.empty()) << c.what;
        EXPECT_EQ(p.socket.connects, 0) << c.what;
    }
}

TEST_F(StartupTest, SecondInstanceIsRefused) {
    // The lock is held until this object is destroyed at the end of the test, so it is still in
    // force when Form_Load tries for its own.
    QLockFile other(runtime.filePath("tavlo-client.lock"));
    ASSERT_TRUE(other.tryLock(0));
    // The lock file names this very process; take it over as another client's.
    EXPECT_THROW(Form_Load(Line(Fields())), ProgramEnded);
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, QStringLiteral("Tavlo已经运行！"));
    EXPECT_EQ(p.dialogs.shown[0].title, QStringLiteral("警告"));
    EXPECT_EQ(sysCommandsTo(kHall), std::vector<std::uint32_t>{SC_RESTORE});
}

}  // namespace
}  // namespace tavlo
