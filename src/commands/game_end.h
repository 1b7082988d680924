// CmdPlayerLeft (21): a player left the table (the own player: the end). CmdGameOver (22):
// the server ends the game at this table with a text of its own.
#pragma once

#include "common/types.h"

namespace tavlo {

void OnPlayerLeft(const GamePacket& packet);
void OnGameOver(const GamePacket& packet);

}  // namespace tavlo
