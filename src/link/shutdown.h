// Shutdown: the table window closed from outside (the close command, logging off). It
// undoes what start-up set up, in order, and ends the program. No leave packet: the
// closed connection tells the server.
#pragma once

namespace tavlo {

// Also what the table window's close event (TableEvents::windowClosed) is connected to.
void Form_Unload();

}  // namespace tavlo
