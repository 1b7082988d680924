// Playing a wave file on the real sound player, as every card sound and the music do: the
// file is read and checked at its first play, then handed to the media library. Each
// iteration of BM_PlaySameWave is one play of the same file (the wait for its load to end is
// not counted); BM_CheckWave is the check.
#include "platform/qt_sound_player.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavlo;

QByteArray le32(quint32 v) {
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian(v, out.data());
    return out;
}

// Mono 16-bit PCM at 22050 Hz; `padding` bytes of empty "junk" chunks between the format
// and the data.
QByteArray wave(qsizetype samples, qsizetype padding) {
    QByteArray format("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16);
    QByteArray chunks = "fmt " + le32(16) + format;
    const QByteArray empty = "junk" + le32(0);
    chunks.reserve(chunks.size() + padding + 8 + 2 * samples);
    for (qsizetype n = 0; n + empty.size() <= padding; n += empty.size()) chunks += empty;
    chunks += "data" + le32(static_cast<quint32>(2 * samples)) + QByteArray(2 * samples, '\x01');
    return "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
}

enum Shape { Effect, Music, EmptyChunks8MiB, EmptyChunks50MiB };

bool writeWave(const QString& path, Shape shape) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    switch (shape) {
    case Effect: f.write(wave(4000, 0)); break;                           // a card sound: 0.2 s
    case Music: f.write(wave(22050 * 20, 0)); break;                      // the music: 20 s
    case EmptyChunks8MiB: f.write(wave(4000, (8 << 20) - 8100)); break;  // just under the most that is read
    case EmptyChunks50MiB: f.write(wave(4000, 50 << 20)); break;          // far past any real file
    }
    return true;
}

// Runs the window thread's events until the player's sound has loaded, at most 10 s.
void awaitLoad(const QtSoundPlayer& player) {
    const QSoundEffect* effect = player.effect();
    if (!effect || effect->status() != QSoundEffect::Loading) return;
    QEventLoop loop;
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

// range(0): the file's Shape.
void BM_PlaySameWave(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.wav"));
    if (!writeWave(path, static_cast<Shape>(state.range(0)))) return state.SkipWithError("cannot write the wave");
    QtSoundPlayer player;
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.load(path));
        // Between two sounds of the table the window thread takes the end of each load; a
        // player that finds its loads never end gives up its output.
        state.PauseTiming();
        awaitLoad(player);
        state.ResumeTiming();
    }
    if (player.givenUp()) state.SkipWithError("the loads did not end");
    player.release();
}
BENCHMARK(BM_PlaySameWave)
    ->ArgName("shape")
    ->Arg(Effect)
    ->Arg(Music)
    ->Arg(EmptyChunks8MiB)
    ->Arg(EmptyChunks50MiB)
    ->Unit(benchmark::kMillisecond);

// The check of a file at its first play. range(0): the file's Shape.
void BM_CheckWave(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.wav"));
    if (!writeWave(path, static_cast<Shape>(state.range(0)))) return state.SkipWithError("cannot write the wave");
    for (auto _ : state) benchmark::DoNotOptimize(CheckWave(path));
}
BENCHMARK(BM_CheckWave)
    ->ArgName("shape")
    ->Arg(Music)
    ->Arg(EmptyChunks8MiB)
    ->Arg(EmptyChunks50MiB)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tavlo::bench::RunQtBenchmarks(argc, argv, nullptr, tavlo::bench::AtEnd::EndAtOnce);
}
