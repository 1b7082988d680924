// For a test of a lower layer alone: start-up's connections between the layers are cut for
// the test's life and made afresh after it.
#pragma once

#include "app/connect_layers.h"
#include "link/link_events.h"
#include "table/table_events.h"

#include <QObject>

namespace tavlo::testing {

class WithoutConnections {
public:
    WithoutConnections() { cut(); }
    ~WithoutConnections() {
        cut();
        ConnectLayers();
    }
    WithoutConnections(const WithoutConnections&) = delete;
    WithoutConnections& operator=(const WithoutConnections&) = delete;

private:
    static void cut() {
        QObject::disconnect(&linkEvents(), nullptr, nullptr, nullptr);
        QObject::disconnect(&tableEvents(), nullptr, nullptr, nullptr);
    }
};

}  // namespace tavlo::testing
