// Texts inside server packets. Every decoder reads one field, character by character
// from its first byte, and stops at the first 0 byte or after the field's last byte.
// Multi-byte characters are the system's GBK code page, one character at a time.
#pragma once

#include "common/types.h"

#include <QString>

#include <cstdint>

namespace tavlo {

// One character per byte, the byte's own code.
QString ByteText(const GamePacket& packet, int first, int last);

// What a lead byte (0x80 or more) standing in the field's last byte does.
enum class LeadAtEnd {
    DecodeAlone,   // decoded as a one-byte character by itself
    TakeNextByte,  // takes the byte after the field as its trail byte
};

// A byte below 0x80 is one character; a byte of 0x80 or more and the byte after it are
// one GBK character whatever the second byte is.
QString MixedText(const GamePacket& packet, int first, int last, LeadAtEnd atEnd);

// Read in (lead, trail) pairs; stops at a lead byte of 0 or when the field is used up.
QString PairText(const GamePacket& packet, int first, int last);

// One GBK character from a lead and trail byte; a pair that is no GBK character gives
// U+FFFD, so that a pair always stays exactly one character.
QChar GbkPair(std::uint8_t lead, std::uint8_t trail);
// A byte of 0x80 or more decoded alone (U+FFFD unless GBK gives it a character).
QChar GbkSingle(std::uint8_t byte);

}  // namespace tavlo
