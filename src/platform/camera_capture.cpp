// The camera through Qt Multimedia; it lives in the media module (media_loader.h).
#include "platform/video_real.h"

#include <QCamera>
#include <QCameraDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace tavlo {

namespace {
constexpr int CameraStartWaitMs = 2000;

// The timer starts on the first call, which therefore returns about 0; later calls count from that
// moment.
qint64 monotonicMs() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t.elapsed();
}
}  // namespace

CameraCapture::CameraCapture() = default;
CameraCapture::~CameraCapture() { CloseCapture(); }

void CameraCapture::InitCapture() {}

QByteArray CameraCapture::CaptureFormat() const { return CaptureFormatText(); }

// Reports 0 only once the camera is active; a missing or busy camera gives 1.
int CameraCapture::StartCapture() {
    // A running camera is kept as it is; one that was stopped falls through and gets new objects.
    if (camera_ && camera_->isActive()) return 0;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return 1;
    camera_ = std::make_unique<QCamera>(device);
    session_ = std::make_unique<QMediaCaptureSession>();
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(), [this] { frameArrived(); });

    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(camera_.get(), &QCamera::activeChanged, &wait, &QEventLoop::quit);
    QObject::connect(camera_.get(), &QCamera::errorOccurred, &wait, &QEventLoop::quit);
    camera_->start();
    // start() may turn the camera active or fail before it returns. Its signal has then already
    // passed, and entering the loop would wait the full 2000 ms.
    if (!camera_->isActive() && camera_->error() == QCamera::NoError) {
        timeout.start(CameraStartWaitMs);
        wait.exec();
    }
    // The camera's state decides, not which signal ended the loop, so a timeout and an error both
    // tear down and give 1.
    if (camera_->isActive()) return 0;
    CloseCapture();
    return 1;
}

void CameraCapture::StopCapture() {
    if (camera_) camera_->stop();
}

void CameraCapture::CloseCapture() {
    // Disconnected first, so that no late frame reaches frameArrived() during teardown. The
    // session goes before the sink and camera it points to.
    if (sink_) QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
    if (camera_) camera_->stop();
    session_.reset();
    sink_.reset();
    camera_.reset();
}

void CameraCapture::frameArrived() {
    const qint64 now = monotonicMs();
    // Early frames are dropped before the costly conversion to an image. A frame that then fails
    // to convert has still used up its interval.
    if (now - lastFrameMs_ < CaptureIntervalMs || !onFrameCaptured) return;
    lastFrameMs_ = now;
    const QImage img = sink_->videoFrame().toImage();
    if (img.isNull()) return;
    onFrameCaptured(EncodeFrame(img.scaled(FrameWidth, FrameHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace tavlo
