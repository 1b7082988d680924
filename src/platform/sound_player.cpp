#include "platform/sound_player.h"

#include <QFile>
#include <QtEndian>

namespace tavlo {

SoundPlayer::~SoundPlayer() = default;

bool IsPlayableWave(const QString& path) {
    // The RIFF structure only: a WAVE form with a format chunk before its data chunk,
    // other chunks (LIST, fact ...) anywhere. Which sample formats play is Qt's to judge.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    const qint64 size = f.size();
    bool format = false;
    qint64 at = 12;
    while (at + 8 <= size) {
        if (!f.seek(at)) return false;
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8) return false;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            if (length < 16 || at + 8 + length > size) return false;
            format = true;
        } else if (id == "data") {
            return format;
        }
        at += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    return false;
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
