// The settlement of a hand as the server's CmdSettle reports it: the score board's lines (a
// column and a footer per RelSeat), the list of hands' entries and what each player's
// result does to gold, wins, losses, level and the running total. The client computes no
// result itself; everything comes from the command. Builds text only, touches no window.
#pragma once

#include "protocol/server_commands.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tavlo {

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
SettleBoard BuildSettleBoard(const SettleCommand& settle, std::uint8_t ownSeatBit);

// "第一级" .. "第四十级" for 1..40; empty for any other level.
QString LevelTitle(int level);

// A whole amount as plain decimal digits: no exponent, no grouping, no decimal point.
QString AmountText(double v);

}  // namespace tavlo
