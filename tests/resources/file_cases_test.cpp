// The program's files as a player's machine may hold them, in a real folder: the history of
// hands "info.ob" as a settlement saves a board into it and the list of hands loads it
// back, the phrase file "chat.ini" as the phrase window reads it, and a wave file as the
// real player hands it to the decoder. Links, FIFOs, devices, read-only files and files far
// past any real size are among them; none of them may stop the table.
#include "platform/qt_sound_player.h"
#include "side/quick_phrases.h"
#include "side/score_file.h"
#include "wave_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace tavlo {
namespace {

enum class Subject { History, Phrases, Wave };

// How the file lies in the program's folder.
enum class Lay {
    File,           // the bytes, as a plain file
    ReadOnlyFile,   // the same, mode 0444
    LinkOut,        // a link to the bytes in another, writable folder; the program's folder read-only
    DanglingLink,   // a link to a file that does not exist yet
    LinkThroughLinkedFolder,  // a link to "linkdir/../x/<name>", linkdir a link to a folder elsewhere
    Fifo,           // a FIFO that no one writes
    LinkToZero,     // a link to /dev/zero
};

struct FileCase {
    const char* what;
    Subject subject;
    Lay lay;
    QByteArray bytes;
    // History: the board saved is loaded back, from the file the name leads to (else that
    // file keeps its bytes). Wave: the decoder gets the sound. Phrases: see `phrases`.
    bool works = false;
    QStringList phrases = {};
};

using namespace test;

const QByteArray kSamples(2000, '\x10');

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

// A phrase file of exactly `size` bytes: one phrase, then a comment that fills it up.
QByteArray phrasesOfSize(qsizetype size) {
    QByteArray b = "[chat]\r\nnum=1\r\n1=a\r\n;";
    return b + QByteArray(size - b.size(), 'x');
}

BoardLists board() {
    BoardLists b;
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] << QStringLiteral("总 得 分：%1").arg(i * 5) << QStringLiteral("第%1手").arg(i);
    return b;
}

// The first `size` bytes of one of the program's own sounds.
QByteArray cutSound(const char* file, qsizetype size) {
    QFile f(QStringLiteral(TAVLO_TEST_DIST_DIR "/games/common/") + QString::fromLatin1(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    const QByteArray bytes = f.read(size);
    EXPECT_EQ(bytes.size(), size) << file;
    return bytes;
}

// A frozen table is a test that never ends: past the bound the process ends with a failure.
class FreezeGuard {
public:
    explicit FreezeGuard(int seconds)
        : thread_([this, seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
                  std::fprintf(stderr, "the sound calls did not return within %d s: the table froze\n", seconds);
                  std::_Exit(1);
              }
          }) {}
    ~FreezeGuard() {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

// What the decoder makes of the file through the real player: Null when it is not handed
// over at all, else its status once loading ends.
QSoundEffect::Status decoded(QtSoundPlayer& player, const QString& path) {
    if (!player.load(path)) return QSoundEffect::Null;
    QSignalSpy changed(player.effect(), &QSoundEffect::statusChanged);
    while (player.effect()->status() == QSoundEffect::Loading && changed.wait(20000)) {
    }
    return player.effect()->status();
}

class FileCases : public ::testing::Test {
protected:
    // The name's file in the program's folder, laid out as the case says; returns where its
    // bytes lie (the link's target for a link).
    QString lay(const FileCase& c, const QString& name) {
        const QString program = root.filePath(QString::fromLatin1(c.what) + "/program");
        const QString elsewhere = root.filePath(QString::fromLatin1(c.what) + "/elsewhere");
        EXPECT_TRUE(QDir().mkpath(program) && QDir().mkpath(elsewhere));
        path = QDir(program).filePath(name);
        QString holder = path;
        const QByteArray native = QFile::encodeName(path);
        switch (c.lay) {
        case Lay::File:
        case Lay::ReadOnlyFile: write(path, c.bytes); break;
        case Lay::LinkOut:
            holder = QDir(elsewhere).filePath(name);
            write(holder, c.bytes);
            EXPECT_TRUE(QFile::link("../elsewhere/" + name, path));
            break;
        case Lay::DanglingLink:
            holder = QDir(elsewhere).filePath(name);
            EXPECT_TRUE(QFile::link("../elsewhere/" + name, path));
            break;
        case Lay::LinkThroughLinkedFolder: {
            // The system leaves linkdir for far/inner, and ".." for far: the bytes lie in
            // far/x; program/x, which the text would name, is there to be written by mistake.
            const QString far = root.filePath(QString::fromLatin1(c.what) + "/far");
            EXPECT_TRUE(QDir().mkpath(far + "/inner") && QDir().mkpath(far + "/x") && QDir().mkpath(program + "/x"));
            holder = far + "/x/" + name;
            if (!c.bytes.isEmpty()) write(holder, c.bytes);
            EXPECT_EQ(::symlink(QFile::encodeName(far + "/inner").constData(), QFile::encodeName(program + "/linkdir").constData()), 0);
            EXPECT_EQ(::symlink(QFile::encodeName("linkdir/../x/" + name).constData(), native.constData()), 0);
            break;
        }
        case Lay::Fifo: EXPECT_EQ(::mkfifo(native.constData(), 0600), 0); break;
        case Lay::LinkToZero: EXPECT_TRUE(QFile::link("/dev/zero", path)); break;
        }
        if (c.lay == Lay::ReadOnlyFile) {
            EXPECT_EQ(::chmod(native.constData(), 0444), 0);
        }
        if (c.lay == Lay::LinkOut) {
            EXPECT_EQ(::chmod(QFile::encodeName(program).constData(), 0555), 0);
            readOnly << program;
        }
        return holder;
    }
    static void write(const QString& at, const QByteArray& bytes) {
        QFile f(at);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A plain file's bytes; nothing is read from a FIFO or a device.
    static QByteArray read(const QString& at) {
        QFile f(at);
        return QFileInfo(at).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writable again at the end, so that the folders can be removed.
    void TearDown() override {
        for (const QString& folder : readOnly) ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    QTemporaryDir root;
    QString path;
    QStringList readOnly;
};

TEST_F(FileCases, TheTableReadsWritesAndPlaysWhatItCanAndNeverStops) {
    const QByteArray history = "[juNum:7]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=old\r\n";
    const QByteArray phrases = "[chat]\r\nnum=2\r\n1=你好\r\n2=  加油 \r\n[chat1]\r\nnum=1\r\n1=再见\r\n";
    const QByteArray tone = riff(fmtChunk() + chunk("data", kSamples));
    const QByteArray longData = fmtChunk() + "data" + le(kSamples.size() + 4000, 4) + kSamples;
    const FileCase cases[] = {
        {"history as a plain file", Subject::History, Lay::File, history, true},
        {"history linked out of a read-only folder", Subject::History, Lay::LinkOut, history, true},
        {"history linked to a file not made yet", Subject::History, Lay::DanglingLink, {}, true},
        {"history linked through a linked folder and ..", Subject::History, Lay::LinkThroughLinkedFolder, history, true},
        {"history linked through a linked folder and .., not made yet", Subject::History, Lay::LinkThroughLinkedFolder, {},
         true},
        {"history read-only", Subject::History, Lay::ReadOnlyFile, history, false},
        {"history a FIFO", Subject::History, Lay::Fifo, {}, false},
        {"history linked to /dev/zero", Subject::History, Lay::LinkToZero, {}, false},
        {"history past 1 MiB", Subject::History, Lay::File, history + QByteArray((1 << 20) - history.size() + 1, ';'),
         false},

        {"phrases in GBK", Subject::Phrases, Lay::File, gbk(QString::fromUtf8(phrases)), false, {"你好", "加油"}},
        {"phrases in UTF-8 behind a byte-order mark", Subject::Phrases, Lay::File, "\xEF\xBB\xBF" + phrases, false,
         {"你好", "加油"}},
        {"phrases of 1 MiB", Subject::Phrases, Lay::File, phrasesOfSize(1 << 20), false, {"a"}},
        {"phrases past 1 MiB", Subject::Phrases, Lay::File, phrasesOfSize((1 << 20) + 1), false, {}},
        {"phrases a FIFO", Subject::Phrases, Lay::Fifo, {}, false, {}},
        {"phrases linked to /dev/zero", Subject::Phrases, Lay::LinkToZero, {}, false, {}},

        {"wave, plain", Subject::Wave, Lay::File, tone, true},
        {"wave, extensible", Subject::Wave, Lay::File, riff(fmtChunk(0xFFFE) + chunk("data", kSamples)), true},
        {"wave, plain, data past the file's end", Subject::Wave, Lay::File, "RIFF" + le(4 + longData.size(), 4) + "WAVE" + longData,
         true},
        {"wave, plain, a padded odd chunk before the data", Subject::Wave, Lay::File,
         riff(chunk("junk", "abc") + QByteArray(1, '\0') + fmtChunk() + chunk("data", kSamples)), true},
        {"wave, empty data", Subject::Wave, Lay::File, riff(fmtChunk() + chunk("data", {})), false},
        {"wave, extensible, empty data", Subject::Wave, Lay::File, riff(fmtChunk(0xFFFE) + chunk("data", {})), false},
        {"wave, less than one block", Subject::Wave, Lay::File, riff(fmtChunk() + chunk("data", "x")), false},
        // Each of these once held the decoder for good, and with it the next sound's release.
        {"music cut at an odd byte", Subject::Wave, Lay::File, cutSound("music/majiang.wav", 441023), true},
        {"deal sound cut at an odd byte", Subject::Wave, Lay::File, cutSound("music/dapai.wav", 2001), true},
        {"table sound cut at an odd byte", Subject::Wave, Lay::File, cutSound("pk/sys070.wav", 3001), true},
        {"wave, stereo, cut 2 bytes into a frame", Subject::Wave, Lay::File,
         riff(pcmFormat(2, 16, 4) + chunk("data", kSamples + "ab")), true},
        {"wave, stereo, a block smaller than a frame", Subject::Wave, Lay::File,
         riff(pcmFormat(2, 16, 2) + chunk("data", kSamples)), false},
        {"wave linked out", Subject::Wave, Lay::LinkOut, tone, true},
        {"wave a FIFO", Subject::Wave, Lay::Fifo, {}, false},
        {"wave linked to /dev/zero", Subject::Wave, Lay::LinkToZero, {}, false},
        {"wave past 8 MiB", Subject::Wave, Lay::File, riff(fmtChunk() + chunk("data", QByteArray(8 << 20, '\x10'))), false},
    };
    const FreezeGuard guard(180);
    QtSoundPlayer player;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.subject) {
        case Subject::History: {
            const QString holder = lay(c, QStringLiteral("info.ob"));
            const QByteArray before = read(holder);
            classIniFile file;
            file.INIFileName = path;
            SaveBoard(file, 1, board());
            BoardLists loaded;
            EXPECT_EQ(LoadBoard(file, 1, loaded) == 8 && loaded == board(), c.works);
            if (c.works) {
                EXPECT_TRUE(read(holder).contains("[juNum:1]"));
            } else if (!before.isEmpty()) {
                EXPECT_EQ(read(holder), before);
            }
            if (c.lay != Lay::File && c.lay != Lay::ReadOnlyFile && c.lay != Lay::Fifo) {
                EXPECT_TRUE(QFileInfo(path).isSymLink());
            }
            if (c.lay == Lay::LinkThroughLinkedFolder) {
                EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path() + "/x/info.ob"));
            }
            break;
        }
        case Subject::Phrases:
            lay(c, QStringLiteral("chat.ini"));
            EXPECT_EQ(ReadPhrases(path).chat, c.phrases);
            break;
        case Subject::Wave:
            lay(c, QStringLiteral("t.wav"));
            EXPECT_EQ(decoded(player, path), c.works ? QSoundEffect::Ready : QSoundEffect::Null);
            break;
        }
    }
    player.release();
}

// A wave is checked at its first play; later plays of it do not read the file again.
TEST_F(FileCases, AWaveIsCheckedOncePerFile) {
    const FileCase c{"checked once", Subject::Wave, Lay::File, riff(fmtChunk() + chunk("data", kSamples))};
    lay(c, QStringLiteral("t.wav"));
    QtSoundPlayer player;
    ASSERT_EQ(decoded(player, path), QSoundEffect::Ready);
    write(path, "no wave any more");
    EXPECT_TRUE(player.load(path));
    player.release();
}

// A load the decoder never ends (here a file damaged after its check) holds no later sound
// and no release: the sounds after it play, and once MaxParked of them have gone by the
// output is given up as a device error.
TEST_F(FileCases, ALoadThatNeverEndsHoldsNoLaterSound) {
    const FreezeGuard guard(180);
    const FileCase damaged{"never ends", Subject::Wave, Lay::File, riff(fmtChunk() + chunk("data", kSamples))};
    lay(damaged, QStringLiteral("t.wav"));
    const QString good = QDir(root.path()).filePath(QStringLiteral("good.wav"));
    write(good, riff(fmtChunk() + chunk("data", kSamples)));
    QtSoundPlayer player;
    ASSERT_EQ(decoded(player, path), QSoundEffect::Ready);
    player.release();
    write(path, riff(fmtChunk() + chunk("data", kSamples + "x")));
    ASSERT_TRUE(player.load(path));
    EXPECT_EQ(player.effect()->status(), QSoundEffect::Loading);
    std::size_t played = 0;
    while (player.stop()) {
        ASSERT_LT(played, QtSoundPlayer::MaxParked);
        ASSERT_EQ(decoded(player, good), QSoundEffect::Ready);
        player.play(false);
        ++played;
    }
    EXPECT_EQ(played + 1, QtSoundPlayer::MaxParked);  // they and the damaged one wait
    EXPECT_TRUE(player.givenUp());
    EXPECT_FALSE(player.load(good));
}

}  // namespace
}  // namespace tavlo
