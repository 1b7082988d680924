// CmdPlayerLeft (21): a player left the table (the own player: the end). CmdGameOver (22):
// the server ends the game at this table with a text of its own.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

void OnPlayerLeft(const PlayerLeftCommand& left);
void OnGameOver(const GameOverCommand& over);

}  // namespace tavlo
