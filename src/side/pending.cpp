#include "side/pending.h"

namespace tavlo {

void ReceiveChat(const GamePacket&) {}

}  // namespace tavlo
