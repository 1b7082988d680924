// The sound player on Qt Multimedia; it lives in the media module (media_loader.h).
#pragma once

#include "platform/sound_player.h"

class QSoundEffect;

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

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace tavlo
