// Shared wire and card vocabulary of the client. Qt-free: the rules, the packet frame,
// the benchmarks and the fuzzers include it alone.
#pragma once

#include <array>
#include <cstdint>

namespace tavlo {

// ---- Packets -------------------------------------------------------------
// Where each field lies is the protocol's (protocol/layout.h).
inline constexpr int PktSize = 272;
using GamePacket = std::array<std::uint8_t, PktSize>;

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

// Every field is taken by masking: an ind of 128 or more makes the code negative as a
// signed 32-bit value, and no field may depend on that.
inline constexpr std::uint32_t CardBits(CardCode c) { return static_cast<std::uint32_t>(c); }
// Suit bits (0-3): 1, 2, 4 or 8 for a suit, 0 for a joker.
inline constexpr int CardSuit(CardCode c) { return static_cast<int>(CardBits(c) & 0x0Fu); }
// Face (8-15): 2 to 14, 15 small joker, 16 big joker.
inline constexpr int CardFace(CardCode c) { return static_cast<int>((CardBits(c) >> 8) & 0xFFu); }
// The server's index of the card (24-31), the only card data sent back.
inline constexpr int CardInd(CardCode c) { return static_cast<int>((CardBits(c) >> 24) & 0xFFu); }

// A code combined from its four bytes.
inline constexpr CardCode MakeCard(std::uint8_t hs, std::uint8_t pm, std::uint8_t carried = 0,
                                   std::uint8_t ind = 0) {
    return static_cast<CardCode>(static_cast<std::uint32_t>(hs) | (static_cast<std::uint32_t>(pm) << 8) |
                                 (static_cast<std::uint32_t>(carried) << 16) |
                                 (static_cast<std::uint32_t>(ind) << 24));
}

// One of the decks' 54 cards: a suit bit (1, 2, 4 or 8) with a face of 2 to ace, or no
// suit with a joker's face. Only these have a face picture of their own.
constexpr bool IsDeckCard(CardCode c) {
    const int suit = CardSuit(c), face = CardFace(c);
    if (suit == 0) return face == PmSmallJoker || face == PmBigJoker;
    return (suit == HsDiamond || suit == HsClub || suit == HsHeart || suit == HsSpade) && face >= 2 &&
           face <= PmAce;
}

// ---- Seats and hands -------------------------------------------------------
inline constexpr int SeatCount = 4;
inline constexpr int HandSlots = 33;     // 25 dealt + 8 kitty
inline constexpr int DealtCards = 25;
inline constexpr int KittyCards = 8;
inline constexpr int TrickLayerSize = 28;  // element 27 holds the count
inline constexpr int TrickCountIndex = 27;

// How often x halves while above 1: 0 for x <= 1, 1 for 2-3, 2 for 4-7, 3 for 8-15 ...
constexpr std::uint8_t BitToIndex(std::int16_t x) {
    std::uint8_t n = 0;
    while (x > 1) {
        x = static_cast<std::int16_t>(x / 2);
        ++n;
    }
    return n;
}

// 2 to the power n for 0..14, 1 for n <= 0 (and for n past the 16-bit range).
constexpr std::int16_t IndexToBit(std::int16_t n) {
    if (n <= 0 || n > 14) return 1;
    return static_cast<std::int16_t>(1 << n);
}

// The RelSeat (0 own, 1 left, 2 opposite, 3 right) of a seat byte against the own seat bit:
// the byte's low four bits hold a seat bit, the high four are ignored. Always 0 to 3.
constexpr int RelSeatFrom(std::uint8_t seatByte, std::uint8_t ownSeatBit) {
    const int seat = BitToIndex(static_cast<std::int16_t>(seatByte & 0x0F));
    const int own = BitToIndex(static_cast<std::int16_t>(ownSeatBit & 0x0F));
    return (seat + 4 - own) % 4;
}

// ---- Web hosts -------------------------------------------------------------
// The platform's web servers: the rules and music-box pages and the welcome line.
inline constexpr char PlatformWebHost[] = "www.tavlo.example";
inline constexpr char PlatformWebHost2[] = "bbs.tavlo.example";

// Window places and sizes of the design are in design units, 15 to a pixel; the code that
// places windows by the design keeps its arithmetic in them.
inline constexpr double DesignUnitsPerPixel = 15;

// ---- Side windows ----------------------------------------------------------
// The side windows by name: everyone opens and closes them through the table's registry
// (table/side_window_registry.h), the side layer builds them (side/side_windows.h).
enum class SideWindow { Talk, huifu, frmTishi, Score, Hero, ChuPai, frmMingXi, VosSet, frmExit, Information, Count };

}  // namespace tavlo
