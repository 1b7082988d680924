// A received chat line: the text decoded from its packet, composed, filtered and wrapped
// for the chat log, once per chat packet that the pump hands over; and the line added to
// the shown chat log, which grows while the player does not type, and painted.
#include "commands/chat_receive.h"
#include "qt_benchmark_main.h"
#include "side/chat_text.h"
#include "side/talk.h"
#include "side/word_filter.h"

#include <QApplication>
#include <QStringEncoder>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace tavlo;

GamePacket fullChat(bool twoByte) {
    GamePacket p{};
    p[CmdCodeByte] = CmdChat;
    p[SeatByteOffset] = 8;
    QStringEncoder gbk("GBK");
    const QByteArray text = gbk.encode(twoByte ? QString(100, u'中') : QString(200, u'x'));
    for (int i = 0; i < text.size(); ++i) p[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(text[i]);
    return p;
}

// range(0): 1 for a text of 100 two-byte characters, 0 for 200 one-byte ones.
void BM_ReceivedLine(benchmark::State& state) {
    const GamePacket p = fullChat(state.range(0) != 0);
    for (auto _ : state) {
        const QString line = FiltText(ComposeReceivedLine(ChatPacketText(DecodeChat(p)), 1, 0));
        benchmark::DoNotOptimize(WrapText(line, 44));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReceivedLine)->Arg(0)->Arg(1);

// range(0): the rows the log holds before the line. Outside the timing, the log is filled
// again to that size once it has grown by a tenth.
void BM_ChatLogLine(benchmark::State& state) {
    auto& list = *Talk().Text1;
    const int rows = static_cast<int>(state.range(0));
    Talk().show();
    const QString line = QStringLiteral("老王说道： 这一手打得漂亮");
    for (auto _ : state) {
        if (list.count() > rows + rows / 10 || list.count() < rows) {
            state.PauseTiming();
            ClearChatLog();
            for (int i = 0; i < rows; ++i) list.addItem(QStringLiteral("玩家%1说道： 早上好 %2").arg(i % 4).arg(i));
            ScrollChatLogToEnd();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        AddChatLogLine(line);
        QApplication::processEvents();
    }
    Talk().hide();
    ClearChatLog();
}
BENCHMARK(BM_ChatLogLine)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A received line of the whole text a packet holds, wrapped to the rows of the chat log
// and added to it. range(0): 1 for 100 two-byte characters, 0 for 200 one-byte ones.
void BM_ChatLogLongLine(benchmark::State& state) {
    auto& list = *Talk().Text1;
    Talk().show();
    const QString line = state.range(0) != 0 ? QString(100, u'中') : QString(200, u'x');
    for (auto _ : state) {
        if (list.count() > 1000) {
            state.PauseTiming();
            ClearChatLog();
            state.ResumeTiming();
        }
        AddChatLogLine(line);
    }
    state.SetItemsProcessed(state.iterations());
    Talk().hide();
    ClearChatLog();
}
BENCHMARK(BM_ChatLogLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tavlo::bench::RunQtBenchmarks(argc, argv); }
