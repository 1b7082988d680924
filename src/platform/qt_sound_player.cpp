#include "platform/qt_sound_player.h"

#include <QAudio>
#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>

namespace tavlo {

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::open() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool QtSoundPlayer::load(const QString& wavPath) {
    release();
    // QSoundEffect loads in the background; check the file here so that a bad one plays
    // nothing and leaves no buffer behind.
    if (!IsPlayableWave(wavPath)) return false;
    effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    effect_->setSource(sourceOf(wavPath));
    return true;
}

// Qt's sound effect decodes only the plain PCM form: an extensible-PCM file is handed over
// as a plain copy of the same samples.
QUrl QtSoundPlayer::sourceOf(const QString& wavPath) {
    if (const auto found = plainCopies_.find(wavPath); found != plainCopies_.end())
        return QUrl::fromLocalFile(found->second->fileName());
    const auto plain = PlainPcmWave(wavPath);
    if (!plain) return QUrl::fromLocalFile(wavPath);
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tavlo-XXXXXX.wav"));
    if (!copy->open() || copy->write(*plain) != plain->size() || !copy->flush()) return QUrl::fromLocalFile(wavPath);
    const QUrl url = QUrl::fromLocalFile(copy->fileName());
    plainCopies_.emplace(wavPath, std::move(copy));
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
