// The sound player on Qt Multimedia; it lives in the media module (media_loader.h).
#pragma once

#include "platform/sound_player.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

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

    // The buffer's effect, for looking at its state; null without a buffer.
    const QSoundEffect* effect() const { return effect_.get(); }

    // Sounds let go while a load was still under way wait, silent, until no load is; with
    // this many waiting the output is given up: stop reports a device error, nothing loads.
    static constexpr std::size_t MaxParked = 16;
    bool givenUp() const { return givenUp_; }

private:
    std::optional<QUrl> sourceOf(const QString& wavPath, const WaveCheck& check);
    bool anyLoading() const;
    void dropParked();
    bool checkGivenUp();

    // Each file is checked at its first play: by its path, what the decoder reads for it,
    // or nothing when it cannot be played. A missing file is looked for again.
    std::map<QString, std::optional<QUrl>> checked_;
    // The checked form of each file that is not already plain, in memory files kept while
    // the player lives (and so until after the effect that may play one).
    std::vector<int> copies_;
    std::unique_ptr<QSoundEffect> effect_;
    std::vector<std::unique_ptr<QSoundEffect>> parked_;
    bool givenUp_ = false;
};

}  // namespace tavlo
