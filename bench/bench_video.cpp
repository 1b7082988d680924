// The video frame path: painting and coding one test picture; what the window thread
// spends on one received frame in a display box, honest or hostile; cutting relay
// messages out of a stream; and what the relay holds, and the whole process's memory,
// while a peer floods a receiver that does not read.
#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"
#include "qt_benchmark_main.h"
#include "relay_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace tavlo;

QByteArray picture(QSize size) { return EncodeFrame(PaintTestPicture(7, QStringLiteral("bench"), size)); }

// A small picture whose header claims 5600 x 5600.
QByteArray hugeHeader() {
    QByteArray f = picture({16, 16});
    const qsizetype sof = f.indexOf(QByteArray("\xFF\xC0", 2));
    for (int i : {5, 7}) {
        f[sof + i] = static_cast<char>(5600 >> 8);
        f[sof + i + 1] = static_cast<char>(5600 & 0xFF);
    }
    return f;
}

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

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

// One received frame as the window thread handles it: taken by the display and decoded
// for its box. range(0): the frame, by the list below; range(1): 0 a seat panel's box,
// 1 the large zoom window's box.
void BM_ShowFrame(benchmark::State& state) {
    const QByteArray camera = picture({FrameWidth, FrameHeight});
    const QByteArray frames[] = {camera, picture({MaxFrameWidth, MaxFrameHeight}), hugeHeader(),
                                 QByteArray(3000, '\x5A'), camera.left(camera.size() / 2)};
    const char* names[] = {"camera", "largest", "5600x5600 header", "garbage", "truncated"};
    const QByteArray& frame = frames[state.range(0)];
    DisplayControl box;
    box.resize(state.range(1) ? QSize(MaxFrameWidth, MaxFrameHeight) : QSize(116, 95));
    for (auto _ : state) {
        box.ShowFrame(frame);
        benchmark::DoNotOptimize(box.Picture().constBits());
    }
    state.SetLabel(names[state.range(0)]);
    state.counters["picture_px"] = box.Picture().width() * box.Picture().height();
    state.counters["rss_MiB"] = residentMiB();
}
BENCHMARK(BM_ShowFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}});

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

// A linked peer floods a receiver that reads nothing with 64 KiB format messages for
// range(0) ms. Counters: what the relay holds at the end and the process's memory.
void BM_RelayFloodToANonReader(benchmark::State& state) {
    for (auto _ : state) {
        const double rssBefore = residentMiB();
        RelayServer relay;
        relay.listen(QHostAddress::LocalHost, 0);
        QTcpSocket victim, flooder;
        const auto loginAndAsk = [&](QTcpSocket& s, const char* self, const char* other) {
            s.connectToHost(QHostAddress::LocalHost, relay.port());
            s.write(EncodeRelayMessage({RelayType::Login, 3, 0, 0, self, {}}));
            s.write(EncodeRelayMessage({RelayType::Request, 1, 0, 0, other, {}}));
        };
        loginAndAsk(victim, "victim", "flooder");
        victim.setReadBufferSize(1);  // takes nothing more from the kernel
        loginAndAsk(flooder, "flooder", "victim");
        const QByteArray format =
            EncodeRelayMessage({RelayType::Format, 1, 0, 0, {}, QByteArray(RelayMaxMessage - 64, 'f')});
        QElapsedTimer t;
        t.start();
        while (!t.hasExpired(state.range(0))) {
            if (flooder.bytesToWrite() < (4 << 20)) flooder.write(format);
            QCoreApplication::processEvents();
            flooder.readAll();  // the flooder reads its own answers; the victim reads nothing
        }
        state.counters["relay_held_MiB"] = static_cast<double>(relay.heldBytes()) / (1 << 20);
        state.counters["rss_growth_MiB"] = residentMiB() - rssBefore;
    }
}
BENCHMARK(BM_RelayFloodToANonReader)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts for the test picture, widgets for the display.
int main(int argc, char** argv) { return tavlo::bench::RunQtBenchmarks(argc, argv); }
