// The table-and-hand state that the server's commands write and the input handlers,
// the play flow and the pump read. Flags hold -1 (yes) / 0 (no). The hand's phase, its
// course flags and its countdowns are Hand's (game/hand.h).
//
// The level face, the trump code and the lead flag (jipai, g_zhuhuase, g_ChuPaiQuan)
// live with the card rules in state_rules.h.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tavlo {

// ---- Declarations ------------------------------------------------------------
extern int g_zhuangJiaBit;   // dealer's seat bit, 0 while there is none
extern int g_jiaoZhuBit;     // seat bit of the last declarer
extern int g_jiaoZhuRel;     // RelSeat of the last declarer; not 0 = another player declared
extern int g_jiaoZhuCount;   // cards shown by the last declaration, 1 or 2
extern int g_jiaoZhuFace;    // face of the last declared card; kept from hand to hand
extern int g_canJiaoZhu;     // the own player may declare now
extern int g_fanZhu;         // another player's declaration stands: an own pair counters it
extern int g_jiaoZhuDone;    // the own player has answered the current declaration

inline constexpr int JiaoZhuOptions = 16;
extern std::array<int, JiaoZhuOptions> g_jiaoZhuEnabled;  // per declare button: offered

// ---- Kitty -----------------------------------------------------------------------
extern int CanMaiDiPai;      // own seat is the dealer and may bury now
extern int SendDiPaiFlag;    // own seat must bury: the bury countdown buries by itself
extern int g_diPaiArrived;   // the kitty command has been handled in this hand

// ---- Plays and turns -------------------------------------------------------------
extern int g_trickStep;      // play packets since the last new-trick notice (which counts 1)
extern int g_trickPlays;     // plays shown in the current trick, 0 to 4
extern int g_myTurn;         // the own seat plays next
extern int g_canPlay;        // the play buttons were offered for this turn
extern int g_played;         // -1: no play may be made in this turn
extern int g_autoPlayDue;    // the running turn countdown is the own turn's

// ---- Hands and seats -------------------------------------------------------------
extern int g_dealCount;      // deals since the players sat down
extern int g_seatedCount;    // players seated at the table
extern int g_seatInfoCount;  // seat-information packets since the seats were last reset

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
