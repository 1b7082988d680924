/*
 * Keeps who sits where, with names and seat bits in hand() and profiles in g_playerInfo, both
 * indexed by the place relative to the own seat. The own seat bit must be noted before other seat
 * bytes are converted, because RelSeat measures from it. Money and the count of seat informations
 * are updated here too.
 */
#include "play/seat.h"

#include "cards/cardcode.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "game/hand.h"

namespace tavlo {

namespace {

void clearPlayerInfo(PlayerInfo& p) {
    p.nickName.clear();
    p.avatar.clear();
    p.location.clear();
    p.levelTitle.clear();
    p.sex = 0;
    p.points = p.credit = p.gold = 0;
    p.logins = p.disconnects = p.wins = p.losses = 0;
}

// pos must already be a place from 0 to 3; it is used as an index without a check.
PlayerInfo& player(int pos) { return g_playerInfo[static_cast<std::size_t>(pos)]; }

}  // namespace

int RelSeat(std::uint8_t seatByte) { return RelSeatFrom(seatByte, hand().seat(0).seatBit); }

void SetOwnAccount(const QString& account) { hand().setSeatName(0, account); }

void ForgetOwnSeat() { hand().setSeatBit(0, 0); }

void NoteOwnSeatBit(std::uint8_t seatBit) {
    // 0 stands for not known yet, so a bit once stored stays until ForgetOwnSeat or EmptyAllSeats
    // clears it.
    if (hand().seat(0).seatBit == 0) hand().setSeatBit(0, seatBit & 0x0F);
}

void SeatPlayer(int pos, const QString& account, std::uint8_t seatBit) {
    hand().setSeatName(pos, account);
    if (pos != 0) hand().setSeatBit(pos, seatBit & 0x0F);
}

void EmptySeat(int place) {
    hand().setSeatName(place, QString());
    clearPlayerInfo(player(place));
}

void ForgetOtherSeats() {
    for (int i = 1; i < SeatCount; ++i) hand().setSeatName(i, QString());
}

void EmptyAllSeats() {
    for (int i = 0; i < SeatCount; ++i) {
        EmptySeat(i);
        hand().setSeatBit(i, 0);
    }
}

void NotePlayerInfo(int pos, const PlayerInfo& info) { player(pos) = info; }

void NotePlayerVoice(int pos, const QString& group, const QString& number) {
    player(pos).voiceGroup = group;
    player(pos).voiceNo = number;
}

void NotePlayerVoiceSex(int pos, std::uint8_t code) { player(pos).voiceSexCode = code; }

double NoteSettledMoney(int pos, bool won, double amount) {
    PlayerInfo& p = player(pos);
    if (won) {
        ++p.wins;
        p.gold += amount;
    } else {
        ++p.losses;
        p.gold -= amount;
    }
    // With 500 gold, a loss of 800 leaves 0 and not -300.
    if (p.gold < 0) p.gold = 0;
    return p.gold;
}

void TakeKittyCard(int k, CardCode code) {
    hand().setSlot(0, k, {code, k});
    hand().setCardCount(0, hand().seat(0).cardCount + 1);
}

void NoteSeatInfo() { ++g_seatInfoCount; }

bool SeatsJustComplete() {
    // Ask after each NoteSeatInfo: a count that goes from 2 to 4 unasked never gives true. Storing
    // 4 keeps the third packet from being reported twice.
    if (g_seatInfoCount != 3) return false;
    g_seatInfoCount = 4;
    return true;
}

}  // namespace tavlo
