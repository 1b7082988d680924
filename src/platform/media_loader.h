// Sound and camera through Qt Multimedia live in a module of their own, beside the
// program. It is loaded on a worker thread from the program's start, so the media
// libraries load while the table is built instead of before the program's first line;
// without the module there is no sound and no camera.
#pragma once

#include "platform/sound_player.h"
#include "platform/video_library.h"

#include <QString>

#include <memory>

namespace tavlo {

// Starts loading the module; later calls do nothing.
void StartLoadingMedia(const QString& modulePath);

// Waits until a started load is over: the program's libraries must not be torn down while
// the worker is still loading the module.
void FinishLoadingMedia();

// libtavlo_media.so in the program's folder.
QString MediaModulePath();

// Each waits for the module (starting to load it from MediaModulePath() if nobody has).
// The sound player is null without the module; the camera then reports that there is none.
std::unique_ptr<SoundPlayer> MakeMediaSoundPlayer();
std::unique_ptr<CaptureControl> MakeCameraCapture();

}  // namespace tavlo
