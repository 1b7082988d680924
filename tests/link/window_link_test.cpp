#include "platform/window_link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavlo {
namespace {

// A private temporary folder for the sockets of one test.
class WindowLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("TMPDIR", dir.path().toLocal8Bit());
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

TEST_F(WindowLinkTest, PathIsTheHashOfTheTitleInTmpdir) {
    const QString p = WindowLinkPath(QStringLiteral("Brannoch山庄"));
    EXPECT_EQ(QFileInfo(p).path(), dir.path());
    EXPECT_TRUE(QFileInfo(p).fileName().startsWith(QStringLiteral("tavlo-win-")));
    EXPECT_EQ(QFileInfo(p).fileName().size(), 10 + 16);
    EXPECT_NE(p, WindowLinkPath(QStringLiteral("velsk")));
}

TEST_F(WindowLinkTest, MessagesArriveWithNumberAndWParam) {
    LocalWindowLink hall, table;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
    ASSERT_TRUE(hall.listen(QStringLiteral("Brannoch山庄"), [&](std::uint32_t m, std::uint32_t w) { got.push_back({m, w}); }));
    EXPECT_TRUE(table.exists(QStringLiteral("Brannoch山庄")));
    EXPECT_FALSE(table.exists(QStringLiteral("nobody")));
    EXPECT_TRUE(table.post(QStringLiteral("Brannoch山庄"), 0x303, 0));
    EXPECT_TRUE(table.post(QStringLiteral("Brannoch山庄"), WM_SYSCOMMAND, SC_RESTORE));
    EXPECT_FALSE(table.post(QStringLiteral("nobody"), 0x16, 0));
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

}  // namespace
}  // namespace tavlo
