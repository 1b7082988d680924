// The system's font configuration, which the first text the table lays out needs, is read
// on a worker thread while Qt starts, so that the window thread does not read it before
// the first window.
#pragma once

namespace tavlo {

// Starts reading it; call before the application is made. Should the window thread ask
// first, it reads the configuration itself and neither waits for the other.
void StartReadingFontConfig();

}  // namespace tavlo
