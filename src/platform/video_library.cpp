#include "platform/video_library.h"

#include "platform/clock.h"
#include "platform/media_loader.h"
#include "platform/video_real.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

namespace tavlo {

CaptureControl::~CaptureControl() = default;
P2PSocketControl::~P2PSocketControl() = default;
void P2PSocketControl::SetLoginCredential(const QString&) {}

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

bool CaptureReady() { return g_captureFake || g_captureReal || !RealCaptureNeedsMedia() || MediaLoaded(); }

void WhenCaptureReady(std::function<void()> f) {
    if (CaptureReady())
        f();
    else
        WhenMediaLoaded(std::move(f));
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

namespace {

int u16At(const QByteArray& b, qsizetype i) {
    return (static_cast<std::uint8_t>(b[i]) << 8) | static_cast<std::uint8_t>(b[i + 1]);
}

// The size a decoded picture takes in box: the frame's own size, or less to fit the box
// (keeping the shape); an empty box leaves the frame's size.
QSize fitInto(QSize frame, QSize box) {
    if (box.isEmpty() || (frame.width() <= box.width() && frame.height() <= box.height())) return frame;
    return frame.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

// Walks the markers from the start of the picture to its frame header. Only the header
// segments are read; the coded data after them is the decoder's.
QSize FrameSize(const QByteArray& frame) {
    const qsizetype n = frame.size();
    if (n < 4 || static_cast<std::uint8_t>(frame[0]) != 0xFF || static_cast<std::uint8_t>(frame[1]) != 0xD8) return {};
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (static_cast<std::uint8_t>(frame[i]) != 0xFF) return {};
        const int marker = static_cast<std::uint8_t>(frame[i + 1]);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        const int length = u16At(frame, i + 2);
        if (length < 2 || i + 2 + length > n) return {};
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Baseline or extended sequential, Huffman-coded, 8 bits; anything else is refused.
            if ((marker != 0xC0 && marker != 0xC1) || length < 8) return {};
            const QSize size(u16At(frame, i + 7), u16At(frame, i + 5));
            const int components = static_cast<std::uint8_t>(frame[i + 9]);
            const bool fits = size.width() > 0 && size.height() > 0 && size.width() <= MaxFrameWidth &&
                              size.height() <= MaxFrameHeight;
            const int precision = static_cast<std::uint8_t>(frame[i + 4]);
            return precision == 8 && (components == 1 || components == 3) && fits ? size : QSize();
        }
        // Markers without a segment (restarts, a second start) or the data before a frame
        // header: not a picture this side sends.
        if (marker == 0xDA || marker == 0xD9 || (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) return {};
        i += 2 + length;
    }
    return {};
}

namespace {

// libjpeg's warnings about a broken frame reach the log through Qt's JPEG reader, one or
// two per frame decoded. A peer that sends broken frames on purpose would fill the log
// (and the hall, which reads it): one such line a second goes through, telling how many
// were held back since the one before. Other messages pass untouched.
constexpr char JpegLogCategory[] = "qt.gui.imageio.jpeg";
constexpr std::int64_t JpegLogIntervalMs = 1000;

struct JpegLogGate {
    std::mutex mutex;
    QtMessageHandler next = nullptr;
    std::int64_t shownAt = std::numeric_limits<std::int64_t>::min() / 2;
    long long held = 0;
};

JpegLogGate& jpegLogGate() {
    static JpegLogGate gate;
    return gate;
}

void gateJpegLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    JpegLogGate& gate = jpegLogGate();
    QString line = text;
    QtMessageHandler next = nullptr;
    {
        const std::lock_guard lock(gate.mutex);
        next = gate.next;
        if (context.category && std::strcmp(context.category, JpegLogCategory) == 0) {
            const std::int64_t now = clock().nowMs();
            if (now - gate.shownAt < JpegLogIntervalMs) {
                ++gate.held;
                return;
            }
            if (gate.held > 0) line += QStringLiteral(" (%1 more held back since the last)").arg(gate.held);
            gate.held = 0;
            gate.shownAt = now;
        }
    }
    if (next) next(type, context, line);
}

// Installed on the first decoding, above whatever handler is in place then.
void installJpegLogGate() {
    static const bool installed = [] {
        JpegLogGate& gate = jpegLogGate();
        const std::lock_guard lock(gate.mutex);  // a message meanwhile waits for next
        gate.next = qInstallMessageHandler(gateJpegLog);
        return true;
    }();
    (void)installed;
}

}  // namespace

QImage DecodeFrame(const QByteArray& frame, QSize box) {
    const QSize size = FrameSize(frame);
    if (!size.isValid()) return {};
    installJpegLogGate();
    QBuffer buffer;
    buffer.setData(frame);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(fitInto(size, box));
    return reader.read();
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
    if (!FrameSize(frame).isValid()) {
        ++refused_;
        return;
    }
    pending_ = frame;
    ++shown_;
    update();
}

void DisplayControl::decodePending() const {
    if (pending_.isEmpty()) return;
    QImage img = DecodeFrame(pending_, size());
    pending_.clear();
    if (!img.isNull()) picture_ = std::move(img);
}

const QImage& DisplayControl::Picture() const {
    decodePending();
    return picture_;
}

void DisplayControl::mousePressEvent(QMouseEvent* e) { e->accept(); }

// Option A: smooth scaling; option B: the picture keeps its shape, centred.
void DisplayControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    decodePending();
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
