// Opening the quick-phrase window for the first time, as the first click on a phrase
// button does: "chat.ini" beside the program is read into the two lists and the window
// is shown.
#include "qt_benchmark_main.h"
#include "side/quick_phrases.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace tavlo;

enum Shape { Phrases500, Phrases500DamagedCount, CountAtCap, LineEnds40MiB };

QByteArray phraseFile(Shape shape) {
    // Far past any real phrase file: the reading must neither take seconds nor hold a copy
    // of it per line.
    if (shape == LineEnds40MiB) return QByteArray(40 << 20, '\n');
    QString text = QStringLiteral("[chat]\r\n");
    const int phrases = shape == CountAtCap ? 10 : 500;
    text += QStringLiteral("num=%1\r\n").arg(shape == CountAtCap ? 32767 : phrases);
    for (int i = 1; i <= phrases; ++i) text += QStringLiteral("%1=第%1句：大家好，快点出牌吧\r\n").arg(i);
    text += QStringLiteral("[chat1]\r\nnum=%1\r\n1=再见\r\n").arg(shape == Phrases500DamagedCount ? "1e9" : "1");
    return QStringEncoder("GBK").encode(text);
}

// range(0): the file's Shape.
void BM_OpenPhraseWindow(benchmark::State& state) {
    // The window reads the file beside the program: here, beside the benchmark.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ChatIniFile));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write chat.ini");
            return;
        }
        f.write(phraseFile(static_cast<Shape>(state.range(0))));
    }
    for (auto _ : state) {
        HuifuWindow& w = huifu();
        w.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete &w;  // the next huifu() loads the window afresh
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QFile::remove(path);
}
BENCHMARK(BM_OpenPhraseWindow)
    ->ArgName("shape")
    ->Arg(Phrases500)
    ->Arg(Phrases500DamagedCount)
    ->Arg(CountAtCap)
    ->Arg(LineEnds40MiB)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tavlo::bench::RunQtBenchmarks(argc, argv); }
