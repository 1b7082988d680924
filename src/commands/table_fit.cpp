#include "commands/table_fit.h"

#include "commands/packet_check.h"
#include "commands/seat.h"
#include "common/state_play.h"
#include "play/deal.h"

namespace tavlo {
namespace {

bool kittyFits(const GamePacket& p) {
    if (RelSeat(p[SeatByteOffset]) != 0) return true;
    const int count = p[CardListCountByte];
    const int held = g_seat[0].cardCount;
    return count <= KittyCards && held >= 0 && held + count <= HandSlots;
}

bool playFits(const GamePacket& p) {
    const int count = p[PlayCountByte];
    if (count == 0) return true;
    const int s = RelSeat(p[SeatByteOffset]);
    const int played = g_playedPm[s][TrickCountIndex];
    if (played < 0 || played + count > DealtCards) return false;
    return s == 0 || (g_tableRowStart[s] >= 0 && g_tableRowStart[s] + count <= DealtCards);
}

}  // namespace

bool FitsTable(const GamePacket& packet) {
    switch (packet[CmdCodeByte]) {
    case CmdDiPai: return kittyFits(packet);
    case CmdDaPai: return playFits(packet);
    default: return true;
    }
}

}  // namespace tavlo
