// The score-board history: saving one settled hand's board after the hands before it, as
// every settlement does, and loading one back, as the list of hands does on a double-click.
// Both go through the INI class, which reads and rewrites the whole file for every key.
#include "play/score_file.h"
#include "play/settle_board.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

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

}  // namespace

BENCHMARK_MAIN();
