// CmdSettle packets for the settlement tests.
#pragma once

#include "common/types.h"
#include "protocol/layout.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavlo::testing {

// SettlePacket turns a Settle into a CmdSettle packet: the header first, then the kitty pairs,
// then the four blocks, over a packet that starts zeroed. Every number is cut to the width of its
// wire field. The tests fill blocks by position, as in {1, 40, 10, 2, 60, 1, 0, 300, 1, 1, 291},
// so the order of the members here must stay.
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
    // The index picks a block's place in the packet; the seat bit is written inside it, and
    // nothing here ties the two together.
    std::array<SettleBlock, 4> blocks{SettleBlock{1}, SettleBlock{2}, SettleBlock{4}, SettleBlock{8}};
};

inline GamePacket SettlePacket(const Settle& s) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSettle;
    // High byte first: the default stake of 100 goes out as 0, 0, 0, 100.
    for (int i = 0; i < 4; ++i)
        p[static_cast<std::size_t>(SettleStakeByte + i)] = static_cast<std::uint8_t>(s.stake >> (24 - 8 * i));
    p[SettleTaxFlagByte] = static_cast<std::uint8_t>(s.taxFlag);
    p[SettleUnitByte] = static_cast<std::uint8_t>(s.unit);
    // Count and cards come from the same list with no limit of eight, so a test can send nine
    // cards as count 9 and eighteen bytes.
    p[SettleKittyCountByte] = static_cast<std::uint8_t>(s.kitty.size());
    for (std::size_t i = 0; i < s.kitty.size(); ++i) {
        p[SettleKittyByte + 2 * i] = static_cast<std::uint8_t>(s.kitty[i].first);
        p[SettleKittyByte + 2 * i + 1] = static_cast<std::uint8_t>(s.kitty[i].second);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const SettleBlock& b = s.blocks[k];
        const std::size_t at = SettleBlocksByte + SettleBlockSize * k;
        p[at + SettleTablePointsAt] = static_cast<std::uint8_t>(b.tablePoints);
        p[at + SettleKittyPointsAt] = static_cast<std::uint8_t>(b.kittyPoints);
        p[at + SettleMultiplierAt] = static_cast<std::uint8_t>(b.multiplier);
        p[at + SettleTotalAt] = static_cast<std::uint8_t>(b.total >> 8);
        p[at + SettleTotalAt + 1] = static_cast<std::uint8_t>(b.total);
        p[at + SettleDealerStatusAt] = static_cast<std::uint8_t>(b.status);
        p[at + SettleFailedThrowsAt] = static_cast<std::uint8_t>(b.failedThrows);
        // Low byte first, unlike the stake and the total: an amount of 300 goes out as 44, 1 and
        // six zeros.
        for (std::size_t i = 0; i < 8; ++i) {
            p[at + SettleAmountAt + i] = static_cast<std::uint8_t>(b.amount >> (8 * i));
            p[at + SettleAfterTaxAt + i] = static_cast<std::uint8_t>(b.afterTax >> (8 * i));
        }
        p[at + SettleResultAt] = static_cast<std::uint8_t>(b.result);
        p[at + SettleLevelAt] = static_cast<std::uint8_t>(b.level);
        p[at + SettleSeatAt] = static_cast<std::uint8_t>(b.seat);
    }
    return p;
}

}  // namespace tavlo::testing
