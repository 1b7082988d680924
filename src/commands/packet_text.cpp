/*
 * Decodes the text fields of server packets to QString. ByteText, MixedText and PairText differ in
 * how they step through the bytes; the last two send bytes of 0x80 and up through GbkPair or
 * GbkSingle, which share DecodeGbkChar.
 */
#include "commands/packet_text.h"

#include "common/gbk.h"

#include <QByteArray>

namespace tavlo {
namespace {

// One character from one or two bytes; bytes that are not exactly one GBK character give
// U+FFFD.
QChar DecodeGbkChar(const char* bytes, qsizetype size) {
    QStringDecoder& decoder = GbkDecoder();
    QChar out[16];
    // Checked before decoding, since appendToBuffer does not check the buffer's size itself.
    if (decoder.requiredSpace(size) > 16) return QChar(QChar::ReplacementCharacter);
    const QChar* end = decoder.appendToBuffer(out, QByteArrayView(bytes, size));
    // No unit or more than one counts as a failure, so a caller adds exactly one character per
    // call.
    return end - out == 1 ? out[0] : QChar(QChar::ReplacementCharacter);
}

}  // namespace

QChar GbkPair(std::uint8_t lead, std::uint8_t trail) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    return DecodeGbkChar(bytes, 2);
}

QChar GbkSingle(std::uint8_t byte) {
    if (byte < 0x80) return QChar(byte);
    const char b = static_cast<char>(byte);
    return DecodeGbkChar(&b, 1);
}

QString ByteText(FieldBytes field) {
    QString text;
    for (std::size_t i = 0; i < field.size() && field[i] != 0; ++i) text += QChar(field[i]);
    return text;
}

QString MixedText(FieldBytes field, std::optional<std::uint8_t> next) {
    QString text;
    const std::size_t size = field.size();
    std::size_t i = 0;
    while (i < size && field[i] != 0) {
        const std::uint8_t b = field[i];
        if (b < 0x80) {
            text += QChar(b);
            ++i;
        } else if (i + 1 < size || next) {
            // With size 3 and a lead at i = 2, the trail comes from `next`; i then becomes 4,
            // which ends the loop.
            text += GbkPair(b, i + 1 < size ? field[i + 1] : *next);
            i += 2;
        } else {
            text += GbkSingle(b);
            ++i;
        }
    }
    return text;
}

QString PairText(FieldBytes field) {
    QString text;
    // A last byte without a partner is not read: a field of 5 bytes gives at most the pairs at 0
    // and 2.
    for (std::size_t i = 0; i + 1 < field.size() && field[i] != 0; i += 2) {
        const std::uint8_t lead = field[i];
        const std::uint8_t trail = field[i + 1];
        if (lead >= 0x80) {
            text += GbkPair(lead, trail);
            continue;
        }
        // A lead below 0x80 makes the pair two separate characters: 0x41 0x42 gives "AB".
        text += QChar(lead);
        // A NUL trail ends nothing but must not land in a label as a character.
        if (trail != 0) text += GbkSingle(trail);
    }
    return text;
}

}  // namespace tavlo
