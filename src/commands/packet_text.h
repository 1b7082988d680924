// Texts inside server packets, from the bytes of one field as the protocol hands them out.
// Every decoder reads the field character by character from its first byte, and stops at
// the first 0 byte or after the field's last byte. Multi-byte characters are the system's
// GBK code page, one character at a time.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace tavlo {

using FieldBytes = std::span<const std::uint8_t>;

// One character per byte, the byte's own code.
QString ByteText(FieldBytes field);

// A byte below 0x80 is one character; a byte of 0x80 or more and the byte after it are
// one GBK character whatever the second byte is. A lead byte standing in the field's last
// byte takes `next`, the byte after the field, as its trail where the field has one that
// counts; without it the lead is decoded as a one-byte character by itself.
QString MixedText(FieldBytes field, std::optional<std::uint8_t> next = std::nullopt);

// Read in (lead, trail) pairs; stops at a lead byte of 0 or when the field is used up.
QString PairText(FieldBytes field);

// One GBK character from a lead and trail byte; a pair that is no GBK character gives
// U+FFFD, so that a pair always stays exactly one character.
QChar GbkPair(std::uint8_t lead, std::uint8_t trail);
// A byte of 0x80 or more decoded alone (U+FFFD unless GBK gives it a character).
QChar GbkSingle(std::uint8_t byte);

}  // namespace tavlo
