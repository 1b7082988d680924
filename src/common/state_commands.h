// The table's state that the server's commands write and the input handlers, the play flow
// and the pump read: the seats' counts, the server tag and the players' profiles. The
// hand's phase, its declarations, kitty, turns, countdowns, level, trump and lead are
// Hand's (game/hand.h).
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tavlo {

// ---- Hands and seats -------------------------------------------------------------
extern int g_seatedCount;    // players seated at the table

// Server tag of the last packet other than a reconnect reply;
// returned to the server by the reconnect request.
extern std::array<std::uint8_t, 2> g_serverTag;

// ---- Players ---------------------------------------------------------------------
// One seated player's profile as the seat-information packet reports it.
struct PlayerInfo {
    QString nickName;
    QString avatar;
    std::uint8_t sex = 0;
    QString location;
    double points = 0;
    double credit = 0;
    double gold = 0;
    QString levelTitle;
    std::int32_t logins = 0;
    std::int32_t disconnects = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    QString account;
    QString nidTag;
    QString voiceGroup;
    QString voiceNo;
    std::uint8_t voiceSexCode = 0;
    double seatId = 0;
};

// By RelSeat; an empty nickName means an empty seat.
extern std::array<PlayerInfo, 4> g_playerInfo;

// Advert address of the last accepted login reply.
extern QString g_advertUrl;

}  // namespace tavlo
