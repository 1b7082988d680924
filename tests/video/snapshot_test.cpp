// Snapshots into the album folder and the music-box launcher.
#include "video/snapshot.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "video_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavlo {
namespace {

using testing::TestFrame;
using testing::VideoTest;

// The marker keeps a file that cannot be opened apart from an empty one. An empty photo is a valid
// result below, and a plain empty return would let a missing file pass for it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Year, month, day, hour, minute and second are joined without padding: 2007, 3, 5, 7, 8, 9 gives
// 200735789. Such names neither sort by time nor can be split back into a date for certain, and
// different moments may share one.
TEST(SnapshotName, NumbersWithoutLeadingZeros) {
    EXPECT_EQ(SnapshotFileName(QDateTime(QDate(2007, 3, 5), QTime(7, 8, 9))), "200735789.bmp");
    EXPECT_EQ(SnapshotFileName(QDateTime(QDate(2007, 12, 25), QTime(23, 59, 5))), "2007122523595.bmp");
}

// Neither program nor photo exists yet, so saving has to create both levels. The first file is
// read again after the later saves to show that they left it alone, and the numbering of repeats
// starts at -2.
TEST(Snapshot, WritesTheFrameIntoANewFolderAndNeverOverwrites) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("program/photo");
    const QDateTime when(QDate(2007, 3, 5), QTime(7, 8, 9));
    const QString first = SaveSnapshot(folder, TestFrame(1), when);
    EXPECT_EQ(first, folder + "/200735789.bmp");
    EXPECT_EQ(readAll(first), TestFrame(1));
    // The same second (or 11 January and 1 November alike): a new name each time.
    const QString second = SaveSnapshot(folder, TestFrame(2), when);
    const QString third = SaveSnapshot(folder, QByteArray(), when);  // no frame yet: an empty photo
    EXPECT_EQ(second, folder + "/200735789-2.bmp");
    EXPECT_EQ(third, folder + "/200735789-3.bmp");
    EXPECT_EQ(readAll(first), TestFrame(1));
    EXPECT_EQ(readAll(second), TestFrame(2));
    EXPECT_EQ(readAll(third), QByteArray());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);  // no temporary file left behind
}

// The program folder is shared state outside the fixture. The destructor clears it before the
// temporary directory goes, so no later test is left pointing at a deleted path.
class Snapshots : public VideoTest {
protected:
    Snapshots() { setVideoProgramFolder(dir.path()); }
    ~Snapshots() override { setVideoProgramFolder({}); }
    // Index 1 is the newer message line and 0 the one before it: after a success and then a
    // failure, the failure stands in 1 and the success has moved to 0.
    QString line(int i) const { return f.Sysmsg[i].List(0); }
    QTemporaryDir dir;
};

TEST_F(Snapshots, ConfirmedOnSuccessAndToldOnFailure) {
    TakeSnapshot(TestFrame(1));
    EXPECT_EQ(line(1), QStringLiteral("照相成功,照片保存在本机相册中。"));
    EXPECT_EQ(QDir(dir.filePath("photo")).entryList(QDir::Files).size(), 1);

    QTemporaryDir other;
    setVideoProgramFolder(other.path());
    // A plain file of that name makes creating the folder fail for any user, whereas removed write
    // permission would not stop root.
    QFile blocker(other.filePath("photo"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TakeSnapshot(TestFrame(2));
    EXPECT_EQ(line(1), QStringLiteral("照相失败,照片未能保存。"));
    EXPECT_EQ(line(0), QStringLiteral("照相成功,照片保存在本机相册中。"));
}

// The program folder is moved two levels down, to games/tavlo, with plugin beside games. The
// launcher therefore has to climb two levels from the program folder to find the plug-in.
class MusicBoxLauncher : public Snapshots {
protected:
    MusicBoxLauncher() {
        QDir(dir.path()).mkpath("games/tavlo");
        QDir(dir.path()).mkpath("plugin");
        setVideoProgramFolder(dir.filePath("games/tavlo"));
        m_credential = "s3cret";
    }
    // An empty file is enough, since the fake launcher only records what would be started.
    void install(const char* name) {
        QFile program(dir.filePath(QStringLiteral("plugin/") + name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
};

// The program is installed here as well, so the empty start list shows that an open window takes
// precedence over starting it.
TEST_F(MusicBoxLauncher, RunningIsOnlyRaised) {
    install("music.exe");
    p.link.windows.insert("musicbox");
    MusicBox();
    EXPECT_EQ(p.link.postedTo("musicbox"), std::vector<std::uint32_t>{0x46F});
    EXPECT_TRUE(p.launcher.started.isEmpty());
}

TEST_F(MusicBoxLauncher, PresentIsStartedWithTheThreeFields) {
    install("music.exe");
    // Account, credential and site each end in a dollar sign. With no account yet the argument
    // begins directly with the first one, and the start still goes ahead.
    MusicBox();  // before the own player information: the account is empty
    g_playerInfo[0].account = "alice";
    MusicBox();
    // The recorded path must equal this cleaned form, so a path that still contained ".." steps
    // would not match.
    const QString program = QDir::cleanPath(dir.filePath("plugin/music.exe"));
    EXPECT_EQ(p.launcher.started, QStringList({program + " $s3cret$www.tavlo.example$",
                                               program + " alice$s3cret$www.tavlo.example$"}));
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// Declining the dialog opens no page and accepting opens exactly one; in neither case is anything
// started.
TEST_F(MusicBoxLauncher, MissingOffersTheDownloadPage) {
    install("Music.exe");  // another letter case is not the plug-in
    p.dialogs.okCancelAnswer = false;
    MusicBox();
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].title, QStringLiteral("Brannoch山庄提示"));
    EXPECT_EQ(p.dialogs.shown[0].text, QStringLiteral("您的大厅安装不完整，请重新安装或到网站上下载独立的安装程序！"));
    EXPECT_TRUE(p.urls.opened.empty());
    p.dialogs.okCancelAnswer = true;
    MusicBox();
    ASSERT_EQ(p.urls.opened.size(), 1u);
    EXPECT_EQ(p.urls.opened[0], QUrl("http://www.tavlo.example/magic.php"));
    EXPECT_TRUE(p.launcher.started.isEmpty());
}

}  // namespace
}  // namespace tavlo
