#include "play/ready.h"

#include "common/state_commands.h"
#include "common/state_play.h"
#include "link/send_queue.h"
#include "play/resets.h"
#include "protocol/client_packets.h"

namespace tavlo {

void PrepareHand() {
    if (g_handPrepared) return;
    ResetForNewHand();
    ResetSeatsAndRings();
    g_handPrepared = VbTrue;
}

void ReadyPressed() {
    PrepareHand();
    if (!g_gameRunning) QueueSend(MakeReadyPacket(g_seat[0].seatBit));
}

}  // namespace tavlo
