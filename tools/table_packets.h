// Server packets of the demo table that carry more than a few bytes: the seat report with
// its player block, and the settlement.
#pragma once

#include "common/types.h"
#include "protocol/layout.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::tablegame {

struct Player {
    std::string account;  // ByteText on the wire: ASCII
    QString nick;         // GBK
    std::string avatar;   // "m1".."m10", "w1".."w10"
    int sex = 1;          // 0 woman, 1 man
    QString location, levelTitle, nid;  // two-byte characters only (the wire pairs bytes)
    std::int64_t gold = 0;
    int level = 1;  // 1..40, the settlement's PlayerLevel
    std::int32_t logins = 0, disconnects = 0, wins = 0, losses = 0;
    std::string voiceNo = "10";
};

// CmdSeatInfo for the client at ownBit about a player at seatBit.
GamePacket SeatInfo(std::uint8_t ownBit, const Player& player, std::uint8_t seatBit, bool ready);

// CmdReadyNotice naming a player.
GamePacket ReadyNotice(std::uint8_t ownBit, const std::string& account);

struct SettleBlock {
    int tablePoints = 0, kittyPoints = 0, multiplier = 0, totalPoints = 0;
    int dealerStatus = 3;  // 1 this hand, 2 steps down, 3 none, 4 next hand
    std::int64_t amount = 0;
    bool won = false;
    int level = 1;
    std::uint8_t seatBit = 0;
};

// CmdSettle: the stake, no tax, gold in 金币, the kitty and one block per seat.
GamePacket Settle(std::uint8_t ownBit, int stake, const std::vector<CardCode>& kitty,
                  const std::array<SettleBlock, SeatCount>& blocks);

}  // namespace tavlo::tablegame
