// Start-up's one place that connects the lower layers' hooks to the layers above them.
#pragma once

namespace tavlo {

// Sets every hook; the program calls it before anything runs, and so does the tests' main.
void ConnectHooks();

}  // namespace tavlo
