// A player sitting down (CmdSeatInfo) and a player getting ready (CmdReadyNotice).
#pragma once

#include "protocol/server_commands.h"

#include <QString>

namespace tavlo {

void OnSeatInfo(const SeatInfoCommand& seat);
void OnReadyNotice(const ReadyNoticeCommand& notice);

// No player counted as seated (start-up, the table left).
void ForgetSeatedPlayers();

// Portrait entry 0..19 of an avatar text: "m1".."m10" 0..9, "w1".."w10" 10..19; a number
// that does not parse or lies outside 1..10 gives the first portrait of that range.
int AvatarIndex(const QString& avatar);
// Ready-mark entry 0..2 by gold: below 20000, below 60000, the rest.
int ReadyMarkIndex(double gold);

// Gives every seat a chat voice (group "27", one of four numbers per sex, none twice).
void AssignVoices();
// The voice choice's random generator, seeded from the time of day unless a test seeds it.
void SeedVoiceChoice(unsigned seed);

}  // namespace tavlo
