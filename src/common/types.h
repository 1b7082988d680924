// Shared wire and card vocabulary of the client. Qt-free: the rules, the packet frame,
// the benchmarks and the fuzzers include it alone.
#pragma once

#include <array>
#include <cstdint>

namespace tavlo {

// ---- Packets -------------------------------------------------------------
inline constexpr int PktSize = 272;
using GamePacket = std::array<std::uint8_t, PktSize>;

inline constexpr int CmdCodeByte = 3;
inline constexpr int SeatByteOffset = 6;
inline constexpr int ServerTagOffset = 260;  // 2 bytes, little-endian

enum CmdCode : std::uint8_t {
    CmdFaPai = 1,
    CmdJiaoZhu = 2,
    CmdDiPai = 3,
    CmdMaiDi = 4,
    CmdDaPai = 6,
    CmdChuPai = 7,
    CmdSettle = 9,
    CmdTableState = 16,
    CmdLogin = 18,
    CmdChat = 19,
    CmdSeatInfo = 20,
    CmdPlayerLeft = 21,
    CmdGameOver = 22,
    CmdReadyNotice = 23,
    CmdKeepAlive = 24,
    CmdReconnect = 28,
    CmdReconnectReply = 29,
};

// ---- Cards -----------------------------------------------------------------
// CardCode: bits 0-3 suit bit, 8-15 face, 16-23 carried, 24-31 the server's index.
using CardCode = std::int32_t;

enum HuaSe : int {
    HsDiamond = 1,
    HsClub = 2,
    HsHeart = 4,
    HsSpade = 8,
    HsMixed = 9,
};

enum CardFace : int {
    PmJack = 11,
    PmQueen = 12,
    PmKing = 13,
    PmAce = 14,
    PmSmallJoker = 15,
    PmBigJoker = 16,
};

enum ZhuCode : int {
    ZhuNone = 0,
    ZhuSmallJokers = 9,
    ZhuBigJokers = 10,
};

enum ChuPaiType : int {
    CpSingle = 1,
    CpPair = 2,
    CpThrow = 3,
    CpTractor = 4,
};

enum ChuPaiShape : int {
    ShapeSingles = 1,
    ShapePairs = 2,
    ShapeTractors = 4,
};

inline constexpr int CardBackPic = 18;

// ---- Seats and hands -------------------------------------------------------
inline constexpr int SeatCount = 4;
inline constexpr int HandSlots = 33;     // 25 dealt + 8 kitty
inline constexpr int DealtCards = 25;
inline constexpr int KittyCards = 8;
inline constexpr int TrickLayerSize = 28;  // element 27 holds the count
inline constexpr int TrickCountIndex = 27;

// ---- Web hosts -------------------------------------------------------------
// The platform's web servers: the rules and music-box pages and the welcome line.
inline constexpr char PlatformWebHost[] = "www.tavlo.example";
inline constexpr char PlatformWebHost2[] = "bbs.tavlo.example";

// Window places and sizes of the design are in twips, 15 to the pixel.
inline constexpr double TwipsPerPixel = 15;

// VB-style flags kept in integers: -1 yes, 0 no.
inline constexpr int VbTrue = -1;
inline constexpr int VbFalse = 0;

}  // namespace tavlo
