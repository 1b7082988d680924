#include "platform/video_library.h"

#include "platform/video_real.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace tavlo {

CaptureControl::~CaptureControl() = default;
P2PSocketControl::~P2PSocketControl() = default;

namespace {

CaptureControl* g_captureFake = nullptr;
P2PSocketControl* g_socketFake = nullptr;
std::unique_ptr<CaptureControl> g_captureReal;
std::unique_ptr<P2PSocketControl> g_socketReal;

}  // namespace

CaptureControl& vcap1Capture() {
    if (g_captureFake) return *g_captureFake;
    if (!g_captureReal) g_captureReal = MakeRealCapture();
    return *g_captureReal;
}

P2PSocketControl& P2PSocket1() {
    if (g_socketFake) return *g_socketFake;
    if (!g_socketReal) g_socketReal = MakeRelaySocket();
    return *g_socketReal;
}

void setVideoControls(CaptureControl* capture, P2PSocketControl* socket) {
    g_captureFake = capture;
    g_socketFake = socket;
}

// ---- Frames --------------------------------------------------------------------------

QByteArray EncodeFrame(const QImage& picture) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 70);
    return out;
}

QImage DecodeFrame(const QByteArray& frame) {
    if (frame.isEmpty()) return {};
    return QImage::fromData(frame, "JPEG");
}

QImage PaintTestPicture(int n, const QString& label, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Colour bars drifting sideways, a ball circling, the label and the frame number.
    static const QColor bars[] = {QColor(192, 192, 192), QColor(192, 192, 0), QColor(0, 192, 192), QColor(0, 192, 0),
                                  QColor(192, 0, 192), QColor(192, 0, 0), QColor(0, 0, 192)};
    const int count = static_cast<int>(std::size(bars));
    const double w = static_cast<double>(size.width()) / count;
    const double shift = std::fmod(n * 2.0, static_cast<double>(size.width()));
    for (int i = -count; i < count; ++i)
        p.fillRect(QRectF(i * w + shift, 0, w + 1, size.height() * 0.7), bars[(i + count) % count]);
    p.fillRect(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.3), QColor(24, 24, 40));
    const double a = n * 0.25;
    const QPointF centre(size.width() * (0.5 + 0.3 * std::cos(a)), size.height() * (0.35 + 0.2 * std::sin(a)));
    p.setBrush(QColor(255, 140, 0));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(centre, size.height() * 0.1, size.height() * 0.1);
    QFont f = p.font();
    f.setPixelSize(std::max(8, size.height() / 9));
    p.setFont(f);
    p.setPen(Qt::white);
    const QRectF textBox(4, size.height() * 0.7, size.width() - 8, size.height() * 0.3);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, label);
    p.drawText(textBox, Qt::AlignRight | Qt::AlignVCenter, QString::number(n));
    return img;
}

// ---- DisplayControl ---------------------------------------------------------------------

DisplayControl::DisplayControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayControl::ShowFrame(const QByteArray& frame) {
    QImage img = DecodeFrame(frame);
    if (img.isNull()) return;
    picture_ = std::move(img);
    ++shown_;
    update();
}

void DisplayControl::mousePressEvent(QMouseEvent* e) { e->accept(); }

// Option A: smooth scaling; option B: the picture keeps its shape, centred.
void DisplayControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (picture_.isNull()) return;
    QRectF target = rect();
    if (DisplayOptionB) {
        QSizeF s = picture_.size();
        s.scale(size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, DisplayOptionA);
    p.drawImage(target, picture_);
}

}  // namespace tavlo
