// Start-up's one place that connects what the lower layers report to the layers above them.
#pragma once

namespace tavlo {

// Connects every lower layer's events, once; the program calls it before anything runs,
// and so does the tests' main.
void ConnectLayers();

}  // namespace tavlo
