#include "platform/qt_sound_player.h"

#include <QAudio>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavlo {

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    release();
    // Deleting an effect while a load is under way waits for that load, which may never
    // end: such effects are left to the end of the program.
    if (givenUp_ || anyLoading()) {
        for (auto& e : parked_) static_cast<void>(e.release());
    }
    parked_.clear();
    for (int fd : copies_) ::close(fd);
}

// The media library deletes an effect only once its loader is idle, and waits for it: a
// sample it never finishes (a damaged file) would hold the window thread for good. So an
// effect goes only while none of ours is loading.
bool QtSoundPlayer::anyLoading() const {
    const auto loading = [](const std::unique_ptr<QSoundEffect>& e) { return e && e->status() == QSoundEffect::Loading; };
    return loading(effect_) || std::any_of(parked_.begin(), parked_.end(), loading);
}

void QtSoundPlayer::dropParked() {
    if (!givenUp_ && !parked_.empty() && !anyLoading()) parked_.clear();
}

// A load that outlasts MaxParked later sounds is taken for one that never ends. The sound
// about to be let go counts, so that the stop before it, which the caller hears of, fails.
bool QtSoundPlayer::checkGivenUp() {
    if (!givenUp_ && parked_.size() + (effect_ ? 1 : 0) >= MaxParked && anyLoading()) givenUp_ = true;
    return givenUp_;
}

bool QtSoundPlayer::open() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool QtSoundPlayer::load(const QString& wavPath) {
    release();
    if (checkGivenUp()) return false;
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
    return !checkGivenUp();
}

void QtSoundPlayer::release() {
    if (effect_) {
        effect_->stop();
        parked_.push_back(std::move(effect_));
    }
    dropParked();
}

bool QtSoundPlayer::setVolume(int hundredthsDb) {
    if (!effect_) return true;
    const qreal linear = QAudio::convertVolume(hundredthsDb / 100.0, QAudio::DecibelVolumeScale,
                                               QAudio::LinearVolumeScale);
    effect_->setVolume(static_cast<float>(linear));
    return true;
}

}  // namespace tavlo
