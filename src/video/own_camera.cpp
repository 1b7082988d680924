#include "common/state_table.h"
#include "platform/video_library.h"
#include "table/sysmsg.h"
#include "table/table_view.h"
#include "table/video_view.h"
#include "video/video.h"

namespace tavlo {

void StartOwnCamera() {
    PlaceOwnPreview();
    // The camera comes with the media module, opened after the first window is shown: it
    // starts once the module is there.
    static bool waiting = false;
    if (!CaptureReady()) {
        if (!waiting) WhenCaptureReady([] {
                waiting = false;
                if (TableWindowExists()) StartOwnCamera();
            });
        waiting = true;
        return;
    }
    InitCapture();
    SetCaptureOptions(true, true, 2, false);
    if (StartCapture() == 0) {
        g_cameraOn = true;
        ShowOwnPreview();
    } else {
        g_cameraOn = false;
        AddSysmsgLine(QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    }
}

}  // namespace tavlo
