// A received chat line: the text decoded from its packet, composed, filtered and wrapped
// for the chat log, once per chat packet that the pump hands over.
#include "commands/chat_receive.h"
#include "side/chat_text.h"
#include "side/word_filter.h"

#include <benchmark/benchmark.h>

#include <QStringEncoder>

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

}  // namespace

BENCHMARK_MAIN();
