// Command sections that later work fills in. Each receives the whole packet.
#pragma once

#include "common/types.h"

namespace tavlo {

void OnSettle(const GamePacket& packet);
void OnTableState(const GamePacket& packet);
void OnPlayerLeft(const GamePacket& packet);
void OnGameOver(const GamePacket& packet);

}  // namespace tavlo
