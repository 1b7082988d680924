#include "platform/window_link.h"

#include "common/state_link.h"
#include "link/hall_link.h"
#include "support/fake_platform.h"
#include "support/window_sockets.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace tavlo {
namespace {

// A private temporary folder for the sockets of one test.
class WindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    // Handles events until cond holds; driven by the socket events, bounded for safety.
    template <class F>
    bool processUntil(F cond) {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return cond();
    }
    QTemporaryDir dir;
};

TEST_F(WindowLinkTest, PathIsTheHashOfTheTitleInTheRuntimeFolder) {
    const QString p = WindowLinkPath(QStringLiteral("Brannoch山庄"));
    EXPECT_EQ(QFileInfo(p).path(), dir.path());
    EXPECT_TRUE(QFileInfo(p).fileName().startsWith(QStringLiteral("tavlo-win-")));
    EXPECT_EQ(QFileInfo(p).fileName().size(), 10 + 16);
    EXPECT_NE(p, WindowLinkPath(QStringLiteral("velsk")));
}

// Without a runtime folder the sockets go into a folder of the user's own inside the
// temporary folder, never into the shared folder itself.
TEST_F(WindowLinkTest, WithoutARuntimeFolderAPrivateFolderIsUsed) {
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    const QString own = dir.filePath(QStringLiteral("tavlo-%1").arg(::getuid()));
    const QString p = WindowLinkPath(QStringLiteral("velsk"));
    EXPECT_EQ(QFileInfo(p).path(), own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder of that name open to others, or a link in its place, is not used.
    ASSERT_EQ(::chmod(own.toLocal8Bit().constData(), 0777), 0);
    EXPECT_TRUE(WindowLinkPath(QStringLiteral("velsk")).isEmpty());
    EXPECT_FALSE(LocalWindowLink().listen(QStringLiteral("velsk"), [](std::uint32_t, std::uint32_t) {}));
    EXPECT_EQ(LocalWindowLink().post(QStringLiteral("velsk"), 0x16, 0), WindowReach::Gone);
    ASSERT_TRUE(QDir(own).removeRecursively());
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, own));
    EXPECT_TRUE(WindowLinkPath(QStringLiteral("velsk")).isEmpty());
}

TEST_F(WindowLinkTest, MessagesArriveWithNumberAndWParam) {
    LocalWindowLink hall, table;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
    ASSERT_TRUE(hall.listen(QStringLiteral("Brannoch山庄"), [&](std::uint32_t m, std::uint32_t w) { got.push_back({m, w}); }));
    EXPECT_TRUE(table.exists(QStringLiteral("Brannoch山庄")));
    EXPECT_FALSE(table.exists(QStringLiteral("nobody")));
    EXPECT_EQ(table.post(QStringLiteral("Brannoch山庄"), 0x303, 0), WindowReach::Delivered);
    EXPECT_EQ(table.post(QStringLiteral("Brannoch山庄"), WM_SYSCOMMAND, SC_RESTORE), WindowReach::Delivered);
    EXPECT_EQ(table.post(QStringLiteral("nobody"), 0x16, 0), WindowReach::Gone);
    ASSERT_TRUE(processUntil([&] { return got.size() >= 2; }));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(0x303u, 0u));
    EXPECT_EQ(got[1], std::make_pair(WM_SYSCOMMAND, SC_RESTORE));
}

TEST_F(WindowLinkTest, SocketIsOwnerOnlyAndAStaleFileIsReplaced) {
    const QString title = QStringLiteral("velsk");
    const QString path = WindowLinkPath(title);
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    LocalWindowLink table;
    ASSERT_TRUE(table.listen(title, [](std::uint32_t, std::uint32_t) {}));
    struct stat st {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    table.stopListening();
    EXPECT_FALSE(LocalWindowLink().exists(title));
}

// Silent connections are dropped after the message wait and never more than the cap are
// open; a message that comes meanwhile still arrives.
TEST_F(WindowLinkTest, SilentConnectionsAreCappedAndDropped) {
    LocalWindowLink table;
    table.setTimings(300, 1000);
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(table.listen(QStringLiteral("velsk"), [&](std::uint32_t m, std::uint32_t) { got.push_back(m); }));
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < LocalWindowLink::MaxOpenConnections + 8; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(WindowLinkPath(QStringLiteral("velsk")));
    }
    ASSERT_TRUE(processUntil([&] { return table.openConnections() == LocalWindowLink::MaxOpenConnections; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_LE(table.openConnections(), LocalWindowLink::MaxOpenConnections);
    // Every silent one is dropped in the end, the waiting ones after the first.
    EXPECT_TRUE(processUntil([&] {
        for (const auto& s : silent)
            if (s->state() != QLocalSocket::UnconnectedState) return false;
        return table.openConnections() == 0;
    }));
    EXPECT_EQ(LocalWindowLink().post(QStringLiteral("velsk"), 0x400, 0), WindowReach::Delivered);
    EXPECT_TRUE(processUntil([&] { return got.size() == 1; }));
}

// A failed accept closes the server; the link listens again and is reached again.
TEST_F(WindowLinkTest, AClosedServerListensAgain) {
    LocalWindowLink table;
    table.setTimings(2000, 20);
    std::vector<std::uint32_t> got;
    ASSERT_TRUE(table.listen(QStringLiteral("velsk"), [&](std::uint32_t m, std::uint32_t) { got.push_back(m); }));
    table.closeServer();
    EXPECT_FALSE(table.isListening());
    ASSERT_TRUE(processUntil([&] { return table.isListening(); }));
    EXPECT_EQ(LocalWindowLink().post(QStringLiteral("velsk"), 0x465, 0), WindowReach::Delivered);
    EXPECT_TRUE(processUntil([&] { return got.size() == 1; }));
}

// A window is gone only when its socket is missing or refuses; one whose queue is full
// still exists, and a message to it waits its turn rather than being taken for gone.
TEST_F(WindowLinkTest, OnlyAMissingOrRefusingSocketIsAGoneWindow) {
    LocalWindowLink sender;
    sender.setBusyWait(200);
    const QString refusing = QStringLiteral("refusing"), stalled = QStringLiteral("stalled");
    testing::RefusingSocket refuser(WindowLinkPath(refusing));
    ASSERT_TRUE(refuser.ok());
    testing::StalledWindow staller(WindowLinkPath(stalled));
    ASSERT_TRUE(staller.ok());
    struct Case { QString title; bool exists; WindowReach post; };
    const Case cases[] = {
        {QStringLiteral("nobody"), false, WindowReach::Gone},
        {refusing, false, WindowReach::Gone},
        {stalled, true, WindowReach::Queued},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sender.exists(c.title), c.exists) << c.title.toStdString();
        EXPECT_EQ(sender.post(c.title, 0x465, 0), c.post) << c.title.toStdString();
    }
}

// Far more silent connections than the listener's places and its queue hold do not keep
// a message out, in either direction.
TEST_F(WindowLinkTest, SilentConnectionsKeepNoMessageOut) {
    testing::ThreadWindow hall(QStringLiteral("Brannoch山庄"));
    ASSERT_TRUE(hall.listening());
    testing::SilentConnections crowd(WindowLinkPath(QStringLiteral("Brannoch山庄")), 200, 500);
    EXPECT_GT(crowd.opened(), LocalWindowLink::MaxOpenConnections);
    LocalWindowLink table;
    const auto taken = [](WindowReach r) { return r == WindowReach::Delivered || r == WindowReach::Queued; };
    EXPECT_TRUE(table.exists(QStringLiteral("Brannoch山庄")));
    EXPECT_TRUE(taken(table.post(QStringLiteral("Brannoch山庄"), WM_SYSCOMMAND, SC_RESTORE)));
    testing::SilentConnections more(WindowLinkPath(QStringLiteral("Brannoch山庄")), 200, 500);
    EXPECT_TRUE(taken(table.post(QStringLiteral("Brannoch山庄"), 0x400, 0)));
    const auto got = hall.waitFor(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_pair(WM_SYSCOMMAND, SC_RESTORE));
    EXPECT_EQ(got[1], std::make_pair(0x400u, 0u));
}

// The table with the real link: a crowded or stalled hall is still there; only a hall
// that has gone ends the table, and with a status of its own.
TEST_F(WindowLinkTest, OnlyAGoneHallEndsTheTable) {
    struct Installed {
        Installed() {
            link.setBusyWait(200);
            setWindowLink(&link);
            setProgramEnd(&end);
        }
        ~Installed() {
            setWindowLink(nullptr);
            setProgramEnd(nullptr);
        }
        LocalWindowLink link;
        testing::FakeProgramEnd end;
    } installed;
    g_hallTitle = QStringLiteral("Brannoch山庄");
    {
        testing::ThreadWindow hall(g_hallTitle);
        ASSERT_TRUE(hall.listening());
        testing::SilentConnections crowd(WindowLinkPath(g_hallTitle), 200, 500);
        EXPECT_TRUE(HallExists());
        RestoreHall();
        const auto got = hall.waitFor(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], std::make_pair(WM_SYSCOMMAND, SC_RESTORE));
    }
    {
        testing::StalledWindow hall(WindowLinkPath(g_hallTitle));
        ASSERT_TRUE(hall.ok());
        EXPECT_TRUE(HallExists());
        MinimizeHall();
    }
    EXPECT_FALSE(installed.end.ended);
    int code = -1;
    try {
        RestoreHall();
    } catch (const testing::ProgramEnded& e) {
        code = e.code;
    }
    EXPECT_EQ(code, ExitHallGone);
}

}  // namespace
}  // namespace tavlo
