#include "commands/pending.h"

namespace tavlo {

void OnSettle(const GamePacket&) {}
void OnTableState(const GamePacket&) {}
void OnPlayerLeft(const GamePacket&) {}
void OnGameOver(const GamePacket&) {}

}  // namespace tavlo
