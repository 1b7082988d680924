// The decoders' reading of one packet: bytes, numbers, card codes and text fields at the
// positions of layout.h. Internal to the protocol. Qt-free.
#pragma once

#include "common/types.h"
#include "protocol/layout.h"
#include "protocol/server_commands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tavlo::wire {

inline constexpr int LastByte = PktSize - 1;

class PacketReader {
public:
    explicit PacketReader(const GamePacket& p) : p_(p) {}

    // Callers keep at inside the packet; every variable position is checked before.
    std::uint8_t byte(int at) const { return p_[static_cast<std::size_t>(at)]; }

    // Built unsigned and then taken as the signed value of the same width (a value of 2^31
    // or more wraps, without overflowing while it is built).
    std::int32_t littleEndian32(int at) const {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | byte(at + k);
        return static_cast<std::int32_t>(v);
    }
    std::uint64_t littleEndian64(int at) const {
        std::uint64_t v = 0;
        for (int k = 7; k >= 0; --k) v = (v << 8) | byte(at + k);
        return v;
    }
    std::int32_t bigEndian32(int at) const {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 8) | byte(at + k);
        return static_cast<std::int32_t>(v);
    }
    std::int16_t bigEndian16(int at) const {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>((byte(at) << 8) | byte(at + 1)));
    }

    // A CardCode of four bytes, little-endian (card lists) or big-endian (returned cards).
    CardCode card(int at) const { return MakeCard(byte(at), byte(at + 1), byte(at + 2), byte(at + 3)); }
    CardCode cardBigEndian(int at) const { return MakeCard(byte(at + 3), byte(at + 2), byte(at + 1), byte(at)); }

    template <TextSpan Field>
    TextBytes<Field> text() const {
        static_assert(Field.first >= 0 && Field.first <= Field.last && Field.last <= LastByte);
        TextBytes<Field> out;
        std::copy_n(p_.begin() + Field.first, Field.size(), out.begin());
        return out;
    }
    template <TextSpan Field>
    SpillText<Field> spillText() const {
        static_assert(Field.last < LastByte, "the byte after the field lies in the packet");
        return {text<Field>(), byte(Field.last + 1)};
    }

private:
    const GamePacket& p_;
};

}  // namespace tavlo::wire
