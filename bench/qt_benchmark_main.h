// The main of the benchmarks that need a Qt application (offscreen unless told otherwise).
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace tavlo::bench {

enum class AtEnd { Return, EndAtOnce };

// before runs once the application exists. EndAtOnce ends the process as soon as the
// figures are out: Qt's sample cache can deadlock in its exit handler while a load is
// still under way.
inline int RunQtBenchmarks(int argc, char** argv, void (*before)() = nullptr, AtEnd atEnd = AtEnd::Return) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (before) before();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (atEnd == AtEnd::EndAtOnce) {
        std::fflush(stdout);
        std::_Exit(0);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace tavlo::bench
