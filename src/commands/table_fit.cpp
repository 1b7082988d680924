/*
 * Passes each command but a kitty for the own seat, which is judged by counts: 25 held plus 8
 * makes 33 and fits, 26 held does not.
 */
#include "commands/table_fit.h"

#include "game/hand.h"
#include "play/seat.h"

namespace tavlo {
namespace {

bool kittyFits(const DiPaiCommand& k) {
    if (RelSeat(k.dealerSeat) != 0) return true;
    const int held = hand().seat(0).cardCount;
    return k.list.count <= KittyCards && held >= 0 && held + k.list.count <= HandSlots;
}

}  // namespace

bool FitsTable(const ServerCommand& command) {
    if (const auto* kitty = std::get_if<DiPaiCommand>(&command)) return kittyFits(*kitty);
    return true;
}

}  // namespace tavlo
