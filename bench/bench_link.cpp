// Packet rings: the cost of moving packets through the receive and send rings, which the
// pump does once per 50 ms tick at most, and of receiving bytes in small pieces.
#include "protocol/client_packets.h"
#include "protocol/rings.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tavlo;

void BM_SendRingPushTake(benchmark::State& state) {
    GamePacket p = MakeKeepAlivePacket(4), out{};
    for (auto _ : state) {
        SendRingPush(p);
        SendRingTake(out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendRingPushTake);

// A packet arriving in pieces of the given size, then cut out of the ring.
void BM_ReceiveInPieces(benchmark::State& state) {
    const auto piece = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> bytes(PktSize, 0x5A);
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            RecvRingStore(bytes.data() + at, std::min(piece, bytes.size() - at));
        RecvRingTake();
        benchmark::DoNotOptimize(g_recvPacket);
    }
    state.SetBytesProcessed(state.iterations() * PktSize);
}
BENCHMARK(BM_ReceiveInPieces)->Arg(1)->Arg(16)->Arg(272);

}  // namespace

BENCHMARK_MAIN();
