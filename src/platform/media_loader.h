// Sound and camera through Qt Multimedia live in a module of their own, beside the
// program. The program opens it on a worker thread once its first window is shown, so that
// the media libraries neither hold that window back nor compete with it; sound asked for
// before then plays once the module is there. Without the module there is no sound and no
// camera.
#pragma once

#include "platform/sound_player.h"
#include "platform/video_library.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavlo {

// Starts loading the module; later calls do nothing.
void StartLoadingMedia(const QString& modulePath);

// Waits until a started load is over: the program's libraries must not be torn down while
// the worker is still loading the module.
void FinishLoadingMedia();

// libtavlo_media.so in the program's folder.
QString MediaModulePath();

// True once a started load is over (the module loaded or found missing).
bool MediaLoaded();
// Runs f on the window thread once a started load is over; at once when it is.
void WhenMediaLoaded(std::function<void()> f);

// The sound player. Once a load has started, the module's (waiting for the load), null
// without the module. Before, a PendingSoundPlayer whose player the module makes when it
// is loaded; noDevice runs then if it has none or that player finds no audio output.
std::unique_ptr<SoundPlayer> MakeMediaSoundPlayer(std::function<void()> noDevice = {});
// Waits for the module (starting to load it from MediaModulePath() if nobody has); the
// camera reports that there is none without the module.
std::unique_ptr<CaptureControl> MakeCameraCapture();

// A sound player whose real player comes later. Until then it keeps the looping sound it
// is asked for (the music), which the real player takes up; a sound played once is not
// kept, since it would be heard late. Without a real player, or one that finds no output,
// it stays silent.
class PendingSoundPlayer final : public SoundPlayer {
public:
    using Make = std::function<std::unique_ptr<SoundPlayer>()>;
    PendingSoundPlayer(Make make, std::function<void()> noDevice);
    bool open() override;
    bool load(const QString& wavPath) override;
    void play(bool loop) override;
    bool stop() override;
    void release() override;
    bool setVolume(int hundredthsDb) override;

    // Makes the real player and hands it what plays.
    void becomeReady();
    bool ready() const { return ready_; }
    // Expires with the player.
    std::weak_ptr<void> alive() const { return alive_; }

private:
    Make make_;
    std::function<void()> noDevice_;
    std::unique_ptr<SoundPlayer> real_;
    bool ready_ = false;
    QString loaded_;
    bool looping_ = false;
    int volume_ = 0;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

}  // namespace tavlo
