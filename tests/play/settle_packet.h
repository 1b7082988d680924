// CmdSettle packets for the settlement tests.
#pragma once

#include "common/types.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavlo::testing {

struct SettleBlock {
    int seat = 1;  // SeatBit
    int tablePoints = 0;
    int kittyPoints = 0;
    int multiplier = 0;
    int total = 0;  // big-endian 16-bit
    int status = 0;
    int failedThrows = 0;
    std::uint64_t amount = 0;
    int result = 0;
    int level = 0;
    std::uint64_t afterTax = 0;
};

struct Settle {
    std::uint32_t stake = 100;  // big-endian 32-bit
    int taxFlag = 1;            // 0 = taxed
    int unit = 1;
    std::vector<std::pair<int, int>> kitty;  // (face, suit bit)
    std::array<SettleBlock, 4> blocks{SettleBlock{1}, SettleBlock{2}, SettleBlock{4}, SettleBlock{8}};
};

inline GamePacket SettlePacket(const Settle& s) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSettle;
    for (int i = 0; i < 4; ++i) p[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(s.stake >> (24 - 8 * i));
    p[13] = static_cast<std::uint8_t>(s.taxFlag);
    p[15] = static_cast<std::uint8_t>(s.unit);
    p[16] = static_cast<std::uint8_t>(s.kitty.size());
    for (std::size_t i = 0; i < s.kitty.size(); ++i) {
        p[20 + 2 * i] = static_cast<std::uint8_t>(s.kitty[i].first);
        p[21 + 2 * i] = static_cast<std::uint8_t>(s.kitty[i].second);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const SettleBlock& b = s.blocks[k];
        const std::size_t at = 36 + 30 * k;
        p[at] = static_cast<std::uint8_t>(b.tablePoints);
        p[at + 1] = static_cast<std::uint8_t>(b.kittyPoints);
        p[at + 2] = static_cast<std::uint8_t>(b.multiplier);
        p[at + 3] = static_cast<std::uint8_t>(b.total >> 8);
        p[at + 4] = static_cast<std::uint8_t>(b.total);
        p[at + 6] = static_cast<std::uint8_t>(b.status);
        p[at + 7] = static_cast<std::uint8_t>(b.failedThrows);
        for (std::size_t i = 0; i < 8; ++i) {
            p[at + 8 + i] = static_cast<std::uint8_t>(b.amount >> (8 * i));
            p[at + 18 + i] = static_cast<std::uint8_t>(b.afterTax >> (8 * i));
        }
        p[at + 16] = static_cast<std::uint8_t>(b.result);
        p[at + 17] = static_cast<std::uint8_t>(b.level);
        p[at + 27] = static_cast<std::uint8_t>(b.seat);
    }
    return p;
}

}  // namespace tavlo::testing
