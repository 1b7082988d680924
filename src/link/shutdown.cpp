/*
 * Winds the table down in a fixed order, then ends the process with code 0.
 */
#include "link/shutdown.h"

#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_table.h"
#include "link/hall_link.h"
#include "link/link_events.h"
#include "platform/program_end.h"
#include "platform/video_library.h"

namespace tavlo {

void Form_Unload() {
    // With the hall watch stopped first, a hall that closes now cannot end the program part-way
    // with ExitHallGone.
    RemoveMainWindowProc();
    if (g_functionSoundOn) StopWav();
    P2PSocket1().RelayLogout();
    if (g_cameraOn) {
        vcap1Capture().StopCapture();
        vcap1Capture().CloseCapture();
    }
    emit linkEvents().shuttingDown();
    // Ending the process closes every side window with it.
    EndProgram(0);
}

}  // namespace tavlo
