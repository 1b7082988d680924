#include "commands/table_fit.h"

#include "play/seat.h"
#include "common/state_play.h"

namespace tavlo {
namespace {

bool kittyFits(const DiPaiCommand& k) {
    if (RelSeat(k.dealerSeat) != 0) return true;
    const int held = g_seat[0].cardCount;
    return k.list.count <= KittyCards && held >= 0 && held + k.list.count <= HandSlots;
}

bool playFits(const DaPaiCommand& p) {
    if (p.count == 0) return true;
    const int s = RelSeat(p.seat);
    const int played = g_playedPm[s][TrickCountIndex];
    if (played < 0 || played + p.count > DealtCards) return false;
    return s == 0 || (g_tableRowStart[s] >= 0 && g_tableRowStart[s] + p.count <= DealtCards);
}

}  // namespace

bool FitsTable(const ServerCommand& command) {
    if (const auto* kitty = std::get_if<DiPaiCommand>(&command)) return kittyFits(*kitty);
    if (const auto* play = std::get_if<DaPaiCommand>(&command)) return playFits(*play);
    return true;
}

}  // namespace tavlo
