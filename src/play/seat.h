// Seat bytes of server packets turned into places at this table.
#pragma once

#include "cards/cardcode.h"
#include "common/state_commands.h"

#include <QString>

#include <cstdint>

namespace tavlo {

// The RelSeat (0 own, 1 left, 2 opposite, 3 right) of a seat byte: its low four bits hold
// a seat bit, the high four are ignored. Always 0 to 3; while the own seat bit is still 0
// it is the seat's own index.
int RelSeat(std::uint8_t seatByte);

// The seat records (hand().seat()) as the server and the command line fill them.
// The account of the command line sits in the own seat; the own seat bit waits for the
// first seat information.
void SetOwnAccount(const QString& account);
void ForgetOwnSeat();
// The first seat information gives the own seat bit; later ones leave it.
void NoteOwnSeatBit(std::uint8_t seatBit);
// A player took the seat at RelSeat pos (its bit kept for the other seats only).
void SeatPlayer(int pos, const QString& account, std::uint8_t seatBit);
// The player at RelSeat place left it: the name and the profile (g_playerInfo) go, but
// for the account and voice identity, which the server's later packets reuse.
void EmptySeat(int place);
// The own seat leaves the table: the other seats' players are forgotten.
void ForgetOtherSeats();
// The table is left for good: every seat empty as above, every seat bit 0.
void EmptyAllSeats();

// The profile of the player at RelSeat pos as a seat information reported it.
void NotePlayerInfo(int pos, const PlayerInfo& info);
// The voice the player at pos speaks chat with: its group and number, and the sex code.
void NotePlayerVoice(int pos, const QString& group, const QString& number);
void NotePlayerVoiceSex(int pos, std::uint8_t code);
// A settlement moved the money of the player at pos: a win or a loss is counted and the
// gold floored at 0. Returns the gold now.
double NoteSettledMoney(int pos, bool won, double amount);
// A kitty card goes into own slot k, shown by its picture k, and the hand grows by one.
void TakeKittyCard(int k, CardCode code);

// Seat-information packets since the seats were last reset. Counts one; true once, for
// the third, when the seats are complete (later ones count no more).
void NoteSeatInfo();
bool SeatsJustComplete();

}  // namespace tavlo
