// Shutdown: the table window closed from outside (the close command, logging off). It
// undoes what start-up set up, in order, and ends the program. No leave packet: the
// closed connection tells the server.
#pragma once

namespace tavlo {

void Form_Unload();

// Connects the table window's unload event to Form_Unload.
void WireShutdown();

}  // namespace tavlo
