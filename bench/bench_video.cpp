// The video frame path: painting and coding one test picture, decoding it for display,
// and cutting relay messages out of a stream.
#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace tavlo;

void BM_PaintAndEncodeFrame(benchmark::State& state) {
    int n = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray f = EncodeFrame(PaintTestPicture(++n, QStringLiteral("bench")));
        bytes = static_cast<std::size_t>(f.size());
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["frame_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaintAndEncodeFrame);

void BM_DecodeFrame(benchmark::State& state) {
    const QByteArray f = EncodeFrame(PaintTestPicture(1, QStringLiteral("bench")));
    for (auto _ : state) benchmark::DoNotOptimize(DecodeFrame(f).constBits());
}
BENCHMARK(BM_DecodeFrame);

void BM_RelayReaderFrames(benchmark::State& state) {
    const QByteArray one = EncodeRelayMessage({RelayType::PeerFrame, 1, 0, 0, {}, QByteArray(6000, 'x')});
    QByteArray stream;
    for (int i = 0; i < 64; ++i) stream += one;
    for (auto _ : state) {
        RelayReader r;
        for (qsizetype at = 0; at < stream.size(); at += 1460) r.append(stream.mid(at, 1460));  // TCP-sized pieces
        RelayMessage m;
        int count = 0;
        while (r.next(m)) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * stream.size());
}
BENCHMARK(BM_RelayReaderFrames);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts for the test picture
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
