// Start-up's one place that connects what the lower layers report to the layers above them.
#pragma once

namespace tavlo {

// Connects every lower layer's events, once (a call while they are connected does nothing);
// the program calls it before anything runs, and so does the tests' main.
void ConnectLayers();
// Takes away exactly the connections ConnectLayers made, for a test of a lower layer alone.
void DisconnectLayers();

}  // namespace tavlo
