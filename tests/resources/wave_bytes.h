// Wave files built byte by byte for the sound tests: RIFF chunks and a format chunk.
#pragma once

#include <QByteArray>

namespace tavlo::test {

inline QByteArray le(quint32 v, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

inline QByteArray chunk(const QByteArray& id, const QByteArray& body) { return id + le(body.size(), 4) + body; }

// Mono 16-bit PCM at 22050 Hz (blocks of 2 bytes); `tag` 0xFFFE makes the extensible form
// of the same.
inline QByteArray fmtChunk(quint16 tag = 1) {
    QByteArray b = le(tag, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
    if (tag == 0xFFFE)
        b += le(22, 2) + le(16, 2) + le(4, 4) +
             QByteArray("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 16);
    return chunk("fmt ", b);
}

// Plain PCM at 22050 Hz with the given channels, bits a sample and block size.
inline QByteArray pcmFormat(quint16 channels, quint16 bits, quint16 block) {
    return chunk("fmt ", le(1, 2) + le(channels, 2) + le(22050, 4) + le(22050u * block, 4) + le(block, 2) + le(bits, 2));
}

inline QByteArray riff(const QByteArray& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

}  // namespace tavlo::test
