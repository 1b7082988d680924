// Limits of the server's packets against the client's tables, and the readers of the card
// lists they carry. Qt-free: the fuzzers and benchmarks use it alone.
#pragma once

#include "common/state_rules.h"
#include "common/types.h"

#include <array>
#include <cstdint>

namespace tavlo {

// False when a count or field of the packet would index past a table or read past the
// packet's last byte, or a card that goes into a hand or onto the table has no picture of
// its own; such a packet changes nothing at all. Whether a kitty is read depends on the own
// seat bit. A settlement's kitty is only shown, so it never makes the packet misfit.
bool PacketFits(const GamePacket& packet, std::uint8_t ownSeatBit);

// The CardCode of entry i of a card list (CmdFaPai, CmdDiPai): bytes 16 + 4i, little-endian.
CardCode CardListEntry(const GamePacket& packet, int i);
inline constexpr int CardListCountByte = 8;
inline constexpr int CardListFirstByte = 16;

// Bytes of the play that a CmdDaPai carries.
inline constexpr int PlayTurnFlagByte = 15;
inline constexpr int PlayCountByte = 17;
inline constexpr int PlayTypeByte = 18;
inline constexpr int PlaySuitByte = 19;
inline constexpr int PlayCardsByte = 22;
inline constexpr int TurnFlagFailedThrow = 2;

// Bytes of the forced play and the returned cards of a failed throw.
inline constexpr int ForcedCountByte = 144;
inline constexpr int ForcedCardsByte = 148;

// The cards of one play in packet order, face and suit bits as the packet gives them.
struct PlayCards {
    int count = 0;
    int singles = 0;  // single elements of the element form
    std::array<std::uint8_t, MaxPlayCards> pm{};
    std::array<std::uint8_t, MaxPlayCards> hs{};
};

// True when the play is sent as a sequence of elements (single, pair, tractor) rather
// than as plain (face, suit) pairs: a throw of one suit, and every failed throw.
bool PlayInElements(const GamePacket& packet);

// Reads the PlayCount cards of a CmdDaPai from byte 22 into out. False, with out left
// unspecified, for a list that cannot be the play: more cards than a hand can play, an
// unknown element code, elements that do not add up to PlayCount, a read past the packet,
// or a card without a picture.
bool ReadPlayCards(const GamePacket& packet, PlayCards& out);

}  // namespace tavlo
