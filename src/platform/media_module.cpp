// The media module's entry points (media_loader.h).
#include "platform/qt_sound_player.h"
#include "platform/video_real.h"

// C linkage keeps the symbol name unmangled; each call allocates a new object that nothing here
// keeps or deletes.
extern "C" Q_DECL_EXPORT tavlo::SoundPlayer* tavlo_make_sound_player() { return new tavlo::QtSoundPlayer; }
extern "C" Q_DECL_EXPORT tavlo::CaptureControl* tavlo_make_camera_capture() { return new tavlo::CameraCapture; }
