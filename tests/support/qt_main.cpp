// Shared main for tests that need Qt: headless unless told otherwise, one QApplication.
#include "app/connect_layers.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A private runtime folder and temp folder per test process: window-link sockets
    // and files written by the code under test never collide between tests.
    QTemporaryDir runtime;
    // Always our own: the window link uses the runtime folder as it is, so a shared one would
    // let parallel tests that listen under the same title reach each other.
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    if (!std::getenv("TAVLO_DIST_DIR")) setenv("TAVLO_DIST_DIR", TAVLO_TEST_DIST_DIR, 1);
    if (!std::getenv("TAVLO_BUILD_DIR")) setenv("TAVLO_BUILD_DIR", TAVLO_TEST_BUILD_DIR, 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    tavlo::ConnectLayers();
    return RUN_ALL_TESTS();
}
