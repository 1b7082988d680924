#include "commands/packet_text.h"

#include "common/gbk.h"

#include <QByteArray>

#include <algorithm>

namespace tavlo {
namespace {

constexpr int LastByte = PktSize - 1;

// One character from one or two bytes; bytes that are not exactly one GBK character give
// U+FFFD.
QChar DecodeGbkChar(const char* bytes, qsizetype size) {
    QStringDecoder& decoder = GbkDecoder();
    QChar out[16];
    if (decoder.requiredSpace(size) > 16) return QChar(QChar::ReplacementCharacter);
    const QChar* end = decoder.appendToBuffer(out, QByteArrayView(bytes, size));
    return end - out == 1 ? out[0] : QChar(QChar::ReplacementCharacter);
}

// Callers pass field bounds from their tables; clamp them to the packet anyway.
bool ClampField(int& first, int& last) {
    first = std::max(first, 0);
    last = std::min(last, LastByte);
    return first <= last;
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

QString ByteText(const GamePacket& packet, int first, int last) {
    QString text;
    if (!ClampField(first, last)) return text;
    for (int i = first; i <= last && packet[i] != 0; ++i) text += QChar(packet[i]);
    return text;
}

QString MixedText(const GamePacket& packet, int first, int last, LeadAtEnd atEnd) {
    QString text;
    if (!ClampField(first, last)) return text;
    int i = first;
    while (i <= last && packet[i] != 0) {
        const std::uint8_t b = packet[i];
        if (b < 0x80) {
            text += QChar(b);
            ++i;
        } else if (i < last || (atEnd == LeadAtEnd::TakeNextByte && i < LastByte)) {
            text += GbkPair(b, packet[i + 1]);
            i += 2;
        } else {
            text += GbkSingle(b);
            ++i;
        }
    }
    return text;
}

QString PairText(const GamePacket& packet, int first, int last) {
    QString text;
    if (!ClampField(first, last)) return text;
    for (int i = first; i + 1 <= last && packet[i] != 0; i += 2) {
        const std::uint8_t lead = packet[i];
        const std::uint8_t trail = packet[i + 1];
        if (lead >= 0x80) {
            text += GbkPair(lead, trail);
            continue;
        }
        text += QChar(lead);
        // A NUL trail ends nothing but must not land in a label as a character.
        if (trail != 0) text += GbkSingle(trail);
    }
    return text;
}

}  // namespace tavlo
