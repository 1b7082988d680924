// The sound player on Qt Multimedia; it lives in the media module (media_loader.h).
#pragma once

#include "platform/sound_player.h"

#include <QString>
#include <QUrl>

#include <map>
#include <memory>

class QSoundEffect;
class QTemporaryFile;

namespace tavlo {

// QSoundEffect on the default audio output.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    bool open() override;
    bool load(const QString& wavPath) override;
    void play(bool loop) override;
    bool stop() override;
    void release() override;
    bool setVolume(int hundredthsDb) override;

    // The buffer's effect, for looking at its state; null without a buffer.
    const QSoundEffect* effect() const { return effect_.get(); }

private:
    QUrl sourceOf(const QString& wavPath);

    // Plain PCM copies of extensible-PCM files, by the file's path, kept while the player
    // lives (and so until after the effect that may play one).
    std::map<QString, std::unique_ptr<QTemporaryFile>> plainCopies_;
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace tavlo
