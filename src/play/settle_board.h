// The settlement of a hand read from the server's CmdSettle: the score board's lines (a
// column and a footer per RelSeat), the list of hands' entries and what each player's
// result does to gold, wins, losses, level and the running total. The client computes no
// result itself; everything comes from the packet. Builds text only, touches no window.
#pragma once

#include "common/types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tavlo {

// Settlement packet fields.
inline constexpr int SettleStakeByte = 8;        // 4 bytes, big-endian, signed
inline constexpr int SettleTaxFlagByte = 13;     // 0 = winners are taxed
inline constexpr int SettleUnitByte = 15;        // 1 = 金币, else 金条
inline constexpr int SettleKittyCountByte = 16;  // the board shows at most the first eight
inline constexpr int SettleKittyByte = 20;       // face, suit bit pairs
inline constexpr int SettleBlocksByte = 36;
inline constexpr int SettleBlockSize = 30;

// One player's result, in packet order.
struct SettleResult {
    int relSeat = 0;
    int result = 0;       // 1 won, 0 lost, anything else changes no money
    double amount = 0;    // after tax for a taxed winner
    double totalDelta = 0;  // what the running total gains (negative for a loss)
    int level = 0;        // 1..40, else the level label stays
};

struct SettleBoard {
    std::int32_t stake = 0;
    std::array<QStringList, 8> lines;        // Score.State(0..7)
    std::array<bool, 8> red{};               // lists drawn red
    std::array<bool, 4> redName{};           // Score.ID(0..3) drawn red
    std::array<QStringList, 4> grades;       // lines added to Hero.Grade(0..3)
    std::vector<SettleResult> results;       // the four blocks in packet order
    int dealer = 0;                          // RelSeat of this hand's dealer (0 when none)
    QString unit;                            // 金币 or 金条, for the money labels
};

// ownSeatBit places the blocks' seats at this table.
SettleBoard BuildSettleBoard(const GamePacket& packet, std::uint8_t ownSeatBit);

// "第一级" .. "第四十级" for 1..40; empty for any other level.
QString LevelTitle(int level);

// A whole amount as plain decimal digits: no exponent, no grouping, no decimal point.
QString AmountText(double v);

// Face and suit bit of kitty card i (0..7).
std::uint8_t KittyFace(const GamePacket& packet, int i);
std::uint8_t KittySuit(const GamePacket& packet, int i);

}  // namespace tavlo
