#include "platform/sound_player.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace tavlo {

SoundPlayer::~SoundPlayer() = default;

namespace {

// Where a wave file's format and data chunks lie: their bodies' offsets and lengths (the
// data cut to the bytes the file holds).
struct WaveLayout {
    qint64 fmtAt = 0, fmtLength = 0, dataAt = 0, dataLength = 0;
};

// The RIFF structure only: a WAVE form with a format chunk before its data chunk, other
// chunks (LIST, fact ...) anywhere. Which sample formats play is Qt's to judge.
std::optional<WaveLayout> waveLayout(QFile& f) {
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return std::nullopt;
    const qint64 size = f.size();
    std::optional<WaveLayout> layout;
    qint64 at = 12;
    while (at + 8 <= size) {
        if (!f.seek(at)) return std::nullopt;
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8) return std::nullopt;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            if (length < 16 || at + 8 + length > size) return std::nullopt;
            layout = WaveLayout{at + 8, length, 0, 0};
        } else if (id == "data") {
            if (layout) {
                layout->dataAt = at + 8;
                layout->dataLength = std::min(length, size - layout->dataAt);
            }
            return layout;
        }
        at += 8 + length + (length & 1);  // chunks are padded to an even length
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

}  // namespace

bool IsPlayableWave(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && waveLayout(f).has_value();
}

std::optional<QByteArray> PlainPcmWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto layout = waveLayout(f);
    if (!layout || layout->fmtLength < 40 || !f.seek(layout->fmtAt)) return std::nullopt;
    const QByteArray format = f.read(40);
    // WAVE_FORMAT_EXTENSIBLE whose sub-format is KSDATAFORMAT_SUBTYPE_PCM.
    static const QByteArray pcmGuid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    if (format.size() < 40 || qFromLittleEndian<quint16>(format.constData()) != 0xFFFE || format.mid(24) != pcmGuid)
        return std::nullopt;
    if (!f.seek(layout->dataAt)) return std::nullopt;
    const QByteArray data = f.read(layout->dataLength);
    // The plain format chunk: the tag PCM, then channels, rate, bytes a second, block size
    // and bits a sample as they stand.
    const QByteArray plainFormat = le16(1) + format.mid(2, 14);
    QByteArray out = "RIFF" + le32(static_cast<quint32>(4 + 8 + 16 + 8 + data.size() + (data.size() & 1))) + "WAVE";
    out += "fmt " + le32(16) + plainFormat;
    out += "data" + le32(static_cast<quint32>(data.size())) + data;
    if (data.size() & 1) out += '\0';
    return out;
}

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
