/*
 * Resets the table at most once per hand, then tells the server. PrepareHand comes before the
 * running-game test, so that test holds back only the packet.
 */
#include "play/ready.h"

#include "common/state_commands.h"
#include "game/hand.h"
#include "link/send_queue.h"
#include "play/resets.h"
#include "protocol/client_packets.h"

namespace tavlo {

void PrepareHand() {
    if (hand().handPrepared()) return;
    ResetForNewHand();
    ResetSeatsAndRings();
    hand().prepareNextHand();
}

void ReadyPressed() {
    hand().ready();
    PrepareHand();
    if (!hand().gameRunning()) QueueSend(MakeReadyPacket(hand().seat(0).seatBit));
}

}  // namespace tavlo
