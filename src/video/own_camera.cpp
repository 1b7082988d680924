#include "common/state_table.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/sysmsg.h"
#include "platform/video_library.h"
#include "video/video.h"

namespace tavlo {

void StartOwnCamera() {
    MainForm& f = mainForm();
    const auto& own = f.Tou[0];
    f.vcap1.Move(own.Left(), own.Top(), own.Width(), own.Height() - ScaleX(7));
    f.vcap1.setVisible(false);
    // The camera comes with the media module, opened after the first window is shown: it
    // starts once the module is there.
    static bool waiting = false;
    if (!CaptureReady()) {
        if (!waiting) WhenCaptureReady([] {
                waiting = false;
                if (mainFormExists()) StartOwnCamera();
            });
        waiting = true;
        return;
    }
    InitCapture();
    SetCaptureOptions(true, true, 2, false);
    if (StartCapture() == 0) {
        g_cameraOn = true;
        f.PicLocal[0].setVisible(true);
        f.vcap1.setVisible(true);
        f.vcap1.ZOrderFront();
        f.PicLocal[0].ZOrderFront();
    } else {
        g_cameraOn = false;
        AddSysmsgLine(QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    }
}

}  // namespace tavlo
