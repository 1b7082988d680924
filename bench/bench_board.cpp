// The score-board history: saving one settled hand's board after the hands before it, as
// every settlement does, and loading one back, as the list of hands does on a double-click.
// Both go through the INI class: a load reads the file once, a save reads it once and
// writes it once.
#include "play/settle_board.h"
#include "side/score_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tavlo;

// A board as a settlement writes it: about twenty lines a column, one footer line each.
BoardLists typicalBoard() {
    BoardLists b;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 20; ++j) b[static_cast<std::size_t>(i)] << QStringLiteral("总 得 分：%1").arg(j * 5);
        b[static_cast<std::size_t>(i + 4)] << QStringLiteral("最终分：291金币");
    }
    return b;
}

// Saving hand n + 1 into a file that already holds n hands.
void BM_SaveBoardAfterHands(benchmark::State& state) {
    QTemporaryDir dir;
    classIniFile file;
    file.INIFileName = dir.filePath(QStringLiteral("info.ob"));
    const BoardLists board = typicalBoard();
    const int earlier = static_cast<int>(state.range(0));
    for (int h = 1; h <= earlier; ++h) SaveBoard(file, h, board);
    for (auto _ : state) SaveBoard(file, earlier + 1, board);
}
BENCHMARK(BM_SaveBoardAfterHands)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_LoadBoardAmongHands(benchmark::State& state) {
    QTemporaryDir dir;
    classIniFile file;
    file.INIFileName = dir.filePath(QStringLiteral("info.ob"));
    const BoardLists board = typicalBoard();
    const int hands = static_cast<int>(state.range(0));
    for (int h = 1; h <= hands; ++h) SaveBoard(file, h, board);
    for (auto _ : state) {
        BoardLists lists;
        benchmark::DoNotOptimize(LoadBoard(file, hands, lists));
    }
}
BENCHMARK(BM_LoadBoardAmongHands)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// A history file of 1000 KiB, just under the most that is read, whose first hand's counts
// are damaged (each list claims the most lines a load reads, none of them present) and
// whose section runs on in bytes that are no INI text.
QString damagedFile(const QTemporaryDir& dir) {
    classIniFile file;
    file.INIFileName = dir.filePath(QStringLiteral("info.ob"));
    QByteArray bytes = "[juNum:1]\r\n";
    for (int i = 0; i < 8; ++i) bytes += BoardCountKey(i).toLatin1() + "=99999\r\n";
    quint32 seed = 12345;
    while (bytes.size() < 1000 * 1024) {
        seed = seed * 1103515245u + 12345u;
        const char c = static_cast<char>(0x20 + (seed >> 16) % 0xDF);
        bytes += c == '[' ? ' ' : c;
        if ((seed >> 8) % 61 == 0) bytes += "\r\n";
    }
    QFile f(file.INIFileName);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return file.INIFileName;
}

void BM_LoadBoardFromDamagedFile(benchmark::State& state) {
    QTemporaryDir dir;
    classIniFile file;
    file.INIFileName = damagedFile(dir);
    for (auto _ : state) {
        BoardLists lists;
        benchmark::DoNotOptimize(LoadBoard(file, 1, lists));
    }
}
BENCHMARK(BM_LoadBoardFromDamagedFile)->Unit(benchmark::kMillisecond);

void BM_SaveBoardIntoDamagedFile(benchmark::State& state) {
    QTemporaryDir dir;
    classIniFile file;
    file.INIFileName = damagedFile(dir);
    const BoardLists board = typicalBoard();
    for (auto _ : state) SaveBoard(file, 1, board);  // a new board over the damaged one
}
BENCHMARK(BM_SaveBoardIntoDamagedFile)->Unit(benchmark::kMillisecond);

// The bytes of a history that holds board alone, as hand 1, saved through file.
QByteArray OneHandHistory(classIniFile& file, const BoardLists& board) {
    SaveBoard(file, 1, board);
    QFile f(file.INIFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A history file in a folder of its own, with the typical board saved once as hand 1.
struct HistoryFile {
    HistoryFile() {
        file.INIFileName = dir.filePath(QStringLiteral("info.ob"));
        hand = OneHandHistory(file, board);
    }
    // The one hand's sections numbered n.
    QByteArray handNumbered(int n) const {
        return QByteArray(hand).replace("[juNum:1]", "[juNum:" + QByteArray::number(n) + "]");
    }
    bool write(const QByteArray& bytes) {
        QFile f(file.INIFileName);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QTemporaryDir dir;
    classIniFile file;
    const BoardLists board = typicalBoard();
    QByteArray hand;
};

// A settlement's save into a history file of range(0) MiB, past the size of any real
// history, where a save must not take seconds: earlier hands' boards (range(1) 0), or line
// ends (range(1) 1).
void BM_SaveBoardIntoLargeFile(benchmark::State& state) {
    HistoryFile history;
    if (history.hand.isEmpty()) return state.SkipWithError("no history file");
    const qsizetype size = static_cast<qsizetype>(state.range(0)) << 20;
    QByteArray bytes;
    if (state.range(1) == 1) bytes = QByteArray(size, '\n');
    for (int h = 1; bytes.size() < size; ++h) bytes += history.handNumbered(h);
    if (!history.write(bytes)) return state.SkipWithError("cannot write the history file");
    for (auto _ : state) SaveBoard(history.file, 1, history.board);
}
BENCHMARK(BM_SaveBoardIntoLargeFile)->ArgNames({"MiB", "lineEnds"})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

// A long sitting's settlements once its history is full: the file holds as many typical
// hands as fit in the most that is read, and each save of the next hand drops the oldest.
// range(0) 0: the file is one board short of full, so that the save only writes (the cost
// of a save before the history fills).
void BM_SaveBoardIntoFullHistory(benchmark::State& state) {
    HistoryFile history;
    const QByteArray& hand = history.hand;
    if (hand.isEmpty()) return state.SkipWithError("no history file");
    const qsizetype room = (1 << 20) - (state.range(0) == 0 ? 2 * hand.size() : hand.size() / 2);
    QByteArray bytes;
    int hands = 0;
    while (bytes.size() + hand.size() <= room) bytes += history.handNumbered(++hands);
    if (!history.write(bytes)) return state.SkipWithError("cannot write the history file");
    for (auto _ : state) {
        if (state.range(0) == 0) {
            // Stays one board short of full: the same new hand, written over itself.
            SaveBoard(history.file, hands + 1, history.board);
        } else {
            SaveBoard(history.file, ++hands, history.board);
        }
    }
    if (QFileInfo(history.file.INIFileName).size() > (1 << 20)) state.SkipWithError("the history passed the most that is read");
}
BENCHMARK(BM_SaveBoardIntoFullHistory)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
