#include "play/seat.h"

#include "cards/cardcode.h"
#include "common/state_play.h"

namespace tavlo {

int RelSeat(std::uint8_t seatByte) { return RelSeatFrom(seatByte, g_seat[0].seatBit); }

void SetOwnAccount(const QString& account) { g_seat[0].gameusername = account; }

void ForgetOwnSeat() { g_seat[0].seatBit = 0; }

void NoteOwnSeatBit(std::uint8_t seatBit) {
    if (g_seat[0].seatBit == 0) g_seat[0].seatBit = seatBit & 0x0F;
}

void SeatPlayer(int pos, const QString& account, std::uint8_t seatBit) {
    g_seat[pos].gameusername = account;
    if (pos != 0) g_seat[pos].seatBit = seatBit & 0x0F;
}

void EmptySeat(int place) { g_seat[place].gameusername.clear(); }

void ForgetOtherSeats() {
    for (int i = 1; i < SeatCount; ++i) g_seat[i].gameusername.clear();
}

void EmptyAllSeats() {
    for (SeatRecord& s : g_seat) {
        s.gameusername.clear();
        s.seatBit = 0;
    }
}

void TakeKittyCard(int k, CardCode code) {
    g_seat[0].slot[k] = {code, k};
    ++g_seat[0].cardCount;
}

void NoteSeatInfo() { ++g_seatInfoCount; }

bool SeatsJustComplete() {
    if (g_seatInfoCount != 3) return false;
    g_seatInfoCount = 4;
    return true;
}

}  // namespace tavlo
