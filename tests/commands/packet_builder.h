// Server packets for the command tests.
#pragma once

#include "common/types.h"
#include "protocol/layout.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace tavlo::test {

inline GamePacket MakePacket(std::uint8_t code, std::initializer_list<std::pair<int, std::uint8_t>> bytes = {}) {
    GamePacket p{};
    p[CmdCodeByte] = code;
    for (auto [at, value] : bytes) p[static_cast<std::size_t>(at)] = value;
    return p;
}

// Raw bytes written from offset `at` (no terminator added).
inline void PutBytes(GamePacket& p, int at, std::string_view bytes) {
    for (char c : bytes) p[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(c);
}

}  // namespace tavlo::test
