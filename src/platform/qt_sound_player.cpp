#include "platform/qt_sound_player.h"

#include <QAudio>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

namespace tavlo {

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    release();
    for (int fd : copies_) ::close(fd);
}

bool QtSoundPlayer::open() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool QtSoundPlayer::load(const QString& wavPath) {
    release();
    // QSoundEffect loads in the background; the file is checked here, once, so that a bad
    // one plays nothing and leaves no buffer behind.
    auto it = checked_.find(wavPath);
    if (it == checked_.end()) {
        const WaveCheck check = CheckWave(wavPath);
        if (check.missing) return false;
        it = checked_.emplace(wavPath, sourceOf(wavPath, check)).first;
    }
    if (!it->second) return false;
    effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    effect_->setSource(*it->second);
    return true;
}

// A file already in the plain form is handed over as it is; any other playable file as its
// checked form, so that both forms of the same samples play alike.
std::optional<QUrl> QtSoundPlayer::sourceOf(const QString& wavPath, const WaveCheck& check) {
    if (!check.wave) return std::nullopt;
    if (check.alreadyPlain) return QUrl::fromLocalFile(wavPath);
    const QByteArray& wave = *check.wave;
    const int fd = ::memfd_create("tavlo-wave", MFD_CLOEXEC);
    if (fd < 0) return std::nullopt;
    copies_.push_back(fd);
    for (qsizetype at = 0; at < wave.size();) {
        const ssize_t n = ::write(fd, wave.constData() + at, static_cast<std::size_t>(wave.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        at += n;
    }
    // The decoder keeps what it decoded by the source's address for the life of the
    // program: a number of its own keeps a reused descriptor from naming an older copy.
    static int serial = 0;
    QUrl url = QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
    url.setQuery(QStringLiteral("copy=%1").arg(++serial));
    return url;
}

void QtSoundPlayer::play(bool loop) {
    if (!effect_) return;
    effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect_->play();
}

bool QtSoundPlayer::stop() {
    // QSoundEffect always starts again from the beginning, so stopping rewinds too.
    if (effect_) effect_->stop();
    return true;
}

void QtSoundPlayer::release() {
    if (effect_) effect_->stop();
    effect_.reset();
}

bool QtSoundPlayer::setVolume(int hundredthsDb) {
    if (!effect_) return true;
    const qreal linear = QAudio::convertVolume(hundredthsDb / 100.0, QAudio::DecibelVolumeScale,
                                               QAudio::LinearVolumeScale);
    effect_->setVolume(static_cast<float>(linear));
    return true;
}

}  // namespace tavlo
