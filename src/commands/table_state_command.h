// CmdTableState (16) from the server: a player quit the running game, or players lack the
// gold for another hand. Either way the game at this table ends.
#pragma once

#include "protocol/server_commands.h"

#include <QString>

namespace tavlo {

void OnTableState(const TableStateCommand& state);

// The texts of a gold notice. missing: the seat bits short of gold; ownBit: the own seat
// bit; nicknames by RelSeat; ownAccount: the own account name.
struct GoldNoticeTexts {
    QString line;  // the system-message line
    QString box;   // the game-over box
};
GoldNoticeTexts GoldNotice(int missing, int ownBit, const QString (&nicknames)[4], const QString& ownAccount);

}  // namespace tavlo
