#include "common/state_table.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/sysmsg.h"
#include "video/video.h"

namespace tavlo {

void StartOwnCamera() {
    MainForm& f = mainForm();
    InitCapture();
    const auto& own = f.Tou[0];
    f.vcap1.Move(own.Left(), own.Top(), own.Width(), own.Height() - ScaleX(7));
    SetCaptureOptions(true, true, 2, false);
    f.vcap1.setVisible(false);
    if (StartCapture() == 0) {
        g_cameraOn = -1;
        f.PicLocal[0].setVisible(true);
        f.vcap1.setVisible(true);
        f.vcap1.ZOrderFront();
        f.PicLocal[0].ZOrderFront();
    } else {
        g_cameraOn = 0;
        AddSysmsgLine(QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    }
}

}  // namespace tavlo
