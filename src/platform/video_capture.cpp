// The camera controls other than the camera itself: the choice, and the painted test
// picture.
#include "platform/media_loader.h"
#include "platform/video_real.h"

namespace tavlo {

QByteArray CaptureFormatText() {
    return QByteArrayLiteral("JPEG ") + QByteArray::number(FrameWidth) + 'x' + QByteArray::number(FrameHeight);
}

// Only whether the variable is set counts: an empty value still chooses the test picture, which
// then gets the label "test".
bool RealCaptureNeedsMedia() { return !qEnvironmentVariableIsSet(TestCameraVariable); }

std::unique_ptr<CaptureControl> MakeRealCapture() {
    if (!RealCaptureNeedsMedia()) {
        QString label = qEnvironmentVariable(TestCameraVariable);
        return std::make_unique<TestPictureCapture>(label.isEmpty() ? QStringLiteral("test") : label);
    }
    return MakeCameraCapture();
}

// ---- Test picture ----------------------------------------------------------------------

TestPictureCapture::TestPictureCapture(QString label) : label_(std::move(label)) {
    timer_.setInterval(CaptureIntervalMs);
    // No receiver object is given, so the connection lasts as long as timer_ itself.
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

// The first frame comes one full interval after this call, not at once; calling it again while
// running restarts the interval.
int TestPictureCapture::StartCapture() {
    timer_.start();
    return 0;
}

QByteArray TestPictureCapture::CaptureFormat() const { return CaptureFormatText(); }

void TestPictureCapture::tick() {
    // The number goes up before painting, so each tick paints a new one, and this happens even
    // when no callback is set.
    const QByteArray frame = EncodeFrame(PaintTestPicture(++n_, label_));
    if (onFrameCaptured) onFrameCaptured(frame);
}

}  // namespace tavlo
