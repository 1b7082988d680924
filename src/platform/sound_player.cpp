#include "platform/sound_player.h"

#include "platform/small_file.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>

namespace tavlo {

SoundPlayer::~SoundPlayer() = default;

namespace {

struct WaveParts {
    QByteArrayView format, data;
};

// The RIFF structure only: a WAVE form with a format chunk before its data chunk, other
// chunks (LIST, fact ...) anywhere, each padded to an even length.
std::optional<WaveParts> waveParts(QByteArrayView file) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.sliced(8, 4) != "WAVE") return std::nullopt;
    const qint64 size = file.size();
    std::optional<QByteArrayView> format;
    qint64 at = 12;
    while (at + 8 <= size) {
        const qint64 length = qFromLittleEndian<quint32>(file.data() + at + 4);
        const QByteArrayView id = file.sliced(at, 4);
        if (id == "fmt ") {
            if (length < 16 || at + 8 + length > size) return std::nullopt;
            format = file.sliced(at + 8, length);
        } else if (id == "data") {
            if (!format) return std::nullopt;
            return WaveParts{*format, file.sliced(at + 8, std::min(length, size - at - 8))};
        }
        at += 8 + length + (length & 1);
    }
    return std::nullopt;
}

QByteArray le16(quint16 v) {
    QByteArray out(2, Qt::Uninitialized);
    qToLittleEndian(v, out.data());
    return out;
}
QByteArray le32(quint32 v) {
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray chunk(const char* id, QByteArrayView body) {
    QByteArray out = id + le32(static_cast<quint32>(body.size()));
    out.append(body);
    if (body.size() & 1) out += '\0';
    return out;
}

// WAVE_FORMAT_EXTENSIBLE whose sub-format is KSDATAFORMAT_SUBTYPE_PCM, as the plain PCM
// format chunk: the tag PCM, then channels, rate, bytes a second, block size and bits a
// sample as they stand.
QByteArray plainFormat(QByteArrayView format) {
    static const QByteArray pcmGuid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    if (format.size() >= 40 && qFromLittleEndian<quint16>(format.data()) == 0xFFFE && format.sliced(24, 16) == pcmGuid)
        return le16(1) + format.sliced(2, 14).toByteArray();
    return format.toByteArray();
}

}  // namespace

WaveCheck CheckWave(const QString& path) {
    WaveCheck out;
    const SmallFile file = ReadSmallFile(path, MaxWaveBytes);
    out.missing = file.status == SmallFileStatus::Missing;
    if (file.status != SmallFileStatus::Read) return out;
    const auto parts = waveParts(file.bytes);
    if (!parts) return out;
    // The decoder reads whole frames (a sample of every channel) and waits without end for
    // the rest of one cut short, so a block must hold whole frames and the data is cut to
    // whole blocks. Less than one block holds no sound; a decoder asked to loop it spins.
    const int channels = qFromLittleEndian<quint16>(parts->format.data() + 2);
    const int block = qFromLittleEndian<quint16>(parts->format.data() + 12);
    const int bits = qFromLittleEndian<quint16>(parts->format.data() + 14);
    const int frame = channels * ((bits + 7) / 8);
    if (frame == 0 || block < frame || block % frame != 0) return out;
    const QByteArrayView data = parts->data.first(parts->data.size() - parts->data.size() % block);
    if (data.isEmpty()) return out;
    const QByteArray chunks = chunk("fmt ", plainFormat(parts->format)) + chunk("data", data);
    out.wave = "RIFF" + le32(static_cast<quint32>(4 + chunks.size())) + "WAVE" + chunks;
    out.alreadyPlain = *out.wave == file.bytes;
    return out;
}

bool IsPlayableWave(const QString& path) { return CheckWave(path).wave.has_value(); }

// ---- Fake ------------------------------------------------------------------------------

bool FakeSoundPlayer::open() {
    log << QStringLiteral("open");
    return hasDevice;
}

bool FakeSoundPlayer::load(const QString& wavPath) {
    log << QStringLiteral("load ") + wavPath;
    loaded_.clear();
    if (!IsPlayableWave(wavPath)) return false;
    loaded_ = wavPath;
    return true;
}

void FakeSoundPlayer::play(bool loop) {
    log << (loop ? QStringLiteral("play loop") : QStringLiteral("play once"));
    playing = loaded_;
    looping = loop;
}

bool FakeSoundPlayer::stop() {
    log << QStringLiteral("stop");
    if (failStop) return false;
    playing.clear();
    return true;
}

void FakeSoundPlayer::release() {
    log << QStringLiteral("release");
    playing.clear();
    loaded_.clear();
}

bool FakeSoundPlayer::setVolume(int hundredthsDb) {
    log << QStringLiteral("volume %1").arg(hundredthsDb);
    if (failVolume) return false;
    volume = hundredthsDb;
    return true;
}

}  // namespace tavlo
