// The score-board history file: its exact section and key names, and loading saved boards
// back into the score board, damaged files included.
#include "side/score_file.h"

#include "side/score_window.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

class ScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        SetScoreBoardFolder(dir_.path());
        file_.INIFileName = ScoreBoardPath();
    }
    void TearDown() override { SetScoreBoardFolder(QString()); }

    static QListWidget& list(int i) { return *scoreForm().State[static_cast<std::size_t>(i)]; }
    static void show(const BoardLists& b) {
        for (int i = 0; i < 8; ++i) SetListLines(list(i), b[static_cast<std::size_t>(i)]);
    }
    static BoardLists shown() {
        BoardLists b;
        for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = ListLines(list(i));
        return b;
    }
    // The file's bytes (GBK) as Latin-1 text, so that they go back unchanged.
    QString raw() const {
        QFile f(file_.INIFileName);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir dir_;
    classIniFile file_;
};

BoardLists sample(int seed) {
    BoardLists b;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j <= (i + seed) % 4; ++j) b[static_cast<std::size_t>(i)] << QStringLiteral("总分：%1 %2").arg(i).arg(j);
    return b;
}

TEST_F(ScoreFile, RoundTripUnderTheExactNames) {
    const BoardLists saved{QStringList{"面 上 分：40", "房间条数：100金币"}, {}, {"x"}, {}, {"最终分：291金币"}, {}, {}, {}};
    SaveScoreBoard(3, saved);
    const QString text = raw();
    EXPECT_TRUE(text.startsWith("[juNum:3]\r\n")) << qPrintable(text);
    for (const char* line : {"count( 0 )=2\r\n", "count( 0 )( 0 )=", "count( 0 )( 1 )=", "count( 1 )=0\r\n",
                             "count( 2 )( 0 )=x\r\n", "count( 7 )=0\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    EXPECT_EQ(BoardCountKey(5), QStringLiteral("count( 5 )"));
    EXPECT_EQ(BoardLineKey(5, 12), QStringLiteral("count( 5 )( 12 )"));

    show(sample(1));
    LoadScoreBoard(3);
    EXPECT_EQ(shown(), saved);
}

TEST_F(ScoreFile, ShorterBoardRemovesTheSurplusAndBlankLinesComeBackAsOneBlank) {
    SaveScoreBoard(1, {QStringList{"a", "", " ", "d"}, {"b"}, {}, {}, {}, {}, {}, {}});
    show(sample(2));
    LoadScoreBoard(1);
    EXPECT_EQ(ListLines(list(0)), (QStringList{"a", " ", " ", "d"}));
    EXPECT_EQ(ListLines(list(1)), QStringList{"b"});
    EXPECT_TRUE(ListLines(list(2)).isEmpty());
}

// The file drops one pair of quotes around a value when it is read: a line that begins
// and ends with a quote still comes back as it was shown.
TEST_F(ScoreFile, LinesInQuotesComeBackWithTheirQuotes) {
    const QStringList quoted = {"\"阿明\"", "'x'", " \"a\" ", "\"", "''"};
    SaveScoreBoard(1, {quoted, {}, {}, {}, {}, {}, {}, {}});
    show(sample(0));
    LoadScoreBoard(1);
    EXPECT_EQ(ListLines(list(0)), (QStringList{"\"阿明\"", "'x'", "\"a\"", "\"", "''"}));
}

TEST_F(ScoreFile, NothingToLoadLeavesTheBoard) {
    show(sample(0));
    const BoardLists before = shown();
    LoadScoreBoard(1);  // no file
    EXPECT_EQ(shown(), before);
    SaveBoard(file_, 2, sample(3));
    LoadScoreBoard(0);  // hand 0 is never loaded
    LoadScoreBoard(7);  // no such section
    EXPECT_EQ(shown(), before);
}

TEST_F(ScoreFile, MissingCountKeyStopsAtThatList) {
    SaveBoard(file_, 1, sample(1));
    QString text = raw();
    text.replace(QLatin1String("count( 3 )=") + QString::number(sample(1)[3].size()), QStringLiteral("other=1"));
    QFile f(file_.INIFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
    f.close();

    show(sample(2));
    const BoardLists before = shown();
    LoadScoreBoard(1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shown()[static_cast<std::size_t>(i)],
                  (i < 3 ? sample(1) : before)[static_cast<std::size_t>(i)]) << i;
}

TEST_F(ScoreFile, DamagedCountsAreClamped) {
    const std::pair<const char*, int> cases[] = {{"abc", 0}, {"-5", 0}, {"3x", 3}, {" 2", 2}, {"99999999999", 200},
                                                 {"201", 200}};
    for (auto [count, lines] : cases) {
        file_.WriteIniKey(QStringLiteral("juNum:1"), BoardCountKey(0), QString::fromLatin1(count));
        file_.WriteIniKey(QStringLiteral("juNum:1"), BoardLineKey(0, 0), QStringLiteral("first"));
        show(sample(0));
        LoadScoreBoard(1);
        ASSERT_EQ(list(0).count(), lines) << count;
        if (lines > 0) { EXPECT_EQ(list(0).item(0)->text(), QStringLiteral("first")); }
        if (lines > 1) { EXPECT_EQ(list(0).item(lines - 1)->text(), QStringLiteral(" ")) << count; }
    }
}

// A board that names its hand in every line; 20 times a real one (about 2 KB), so that a
// few dozen saves cross the most that is read, as about 527 real hands do.
BoardLists handBoard(int hand) {
    BoardLists b;
    const QString filler(60, u'x');
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 100; ++j)
            b[static_cast<std::size_t>(i)] << QStringLiteral("第%1手 总 得 分：%2 ").arg(hand).arg(j * 5) + filler;
        b[static_cast<std::size_t>(i + 4)] << QStringLiteral("第%1手 最终分：291金币").arg(hand);
    }
    return b;
}

// A history that would pass the most that is read keeps its newest hands instead, as many
// as fit, and every hand the list names opens its own board or none.
TEST_F(ScoreFile, ALongSittingKeepsItsNewestHands) {
    SaveScoreBoard(1, handBoard(1));
    const qint64 board = QFileInfo(file_.INIFileName).size();
    const int hands = static_cast<int>((3 << 20) / board);  // three times what fits
    for (int n = 2; n <= hands; ++n) SaveScoreBoard(n, handBoard(n));
    const qint64 size = QFileInfo(file_.INIFileName).size();
    EXPECT_LE(size, 1 << 20);
    EXPECT_GT(size, (1 << 20) - 2 * board);  // only what had to go is gone
    int oldestKept = 0;
    for (int n = 1; n <= hands; ++n) {
        BoardLists lists;
        const int read = LoadBoard(file_, n, lists);
        if (read == 0) {
            ASSERT_EQ(oldestKept, 0) << "hand " << n << " lost after an older one was kept";
            continue;
        }
        if (oldestKept == 0) oldestKept = n;
        ASSERT_EQ(read, 8) << n;
        ASSERT_EQ(lists, handBoard(n)) << n;
    }
    EXPECT_GT(oldestKept, 1);
    show(handBoard(1));
    LoadScoreBoard(hands);
    EXPECT_EQ(shown(), handBoard(hands));
}

// A history left by an earlier sitting, or holding other sections, is full: what goes first
// is what this sitting never wrote, other sections, then boards numbered above the new one.
TEST_F(ScoreFile, AFullHistoryFirstLosesWhatThisSittingNeverWrote) {
    const QByteArray filler(2000, 'x');
    auto fill = [&](const std::function<QByteArray(int)>& section) {
        QByteArray bytes;
        for (int n = 1; bytes.size() + 2100 <= (1 << 20); ++n) bytes += section(n);
        QFile f(file_.INIFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Boards of an earlier sitting, one line each: hand 2 overwrites its old board and the
    // highest numbers go to make room for it.
    fill([&](int n) { return "[juNum:" + QByteArray::number(n) + "]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=" + filler + "\r\n"; });
    const int last = static_cast<int>(raw().count("[juNum:"));
    SaveScoreBoard(2, handBoard(2));
    BoardLists lists;
    EXPECT_EQ(LoadBoard(file_, 2, lists), 8);
    EXPECT_EQ(lists, handBoard(2));
    EXPECT_EQ(LoadBoard(file_, 1, lists), 1);  // older than the new one: kept
    EXPECT_EQ(LoadBoard(file_, 3, lists), 1);
    EXPECT_EQ(LoadBoard(file_, last, lists), 0);
    EXPECT_LE(QFileInfo(file_.INIFileName).size(), 1 << 20);

    // Sections that hold no board go before any board.
    fill([&](int n) {
        return n == 5 ? "[juNum:5]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=" + filler + "\r\n"
                      : "[notes " + QByteArray::number(n) + "]\r\nk=" + filler + "\r\n";
    });
    SaveScoreBoard(6, handBoard(6));
    EXPECT_EQ(LoadBoard(file_, 6, lists), 8);
    EXPECT_EQ(LoadBoard(file_, 5, lists), 1);
}

}  // namespace
}  // namespace tavlo
