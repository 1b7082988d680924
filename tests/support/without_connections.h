// For a test of a lower layer alone: start-up's connections between the layers are cut for
// the test's life and made afresh after it.
#pragma once

#include "app/connect_layers.h"

namespace tavlo::testing {

class WithoutConnections {
public:
    WithoutConnections() { DisconnectLayers(); }
    ~WithoutConnections() { ConnectLayers(); }
    WithoutConnections(const WithoutConnections&) = delete;
    WithoutConnections& operator=(const WithoutConnections&) = delete;
};

}  // namespace tavlo::testing
