// The real video controls: the camera (or the test picture) and the relay link.
#pragma once

#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QTcpSocket;
class QVideoSink;

namespace tavlo {


// The environment variable that puts the test picture in place of the camera.
inline constexpr char TestCameraVariable[] = "TAVLO_TEST_CAMERA";
inline constexpr int CaptureIntervalMs = 125;  // 8 frames a second

std::unique_ptr<CaptureControl> MakeRealCapture();
// True when MakeRealCapture() makes the camera of the media module (not the test picture).
bool RealCaptureNeedsMedia();
// "JPEG <width>x<height>": what every capture source sends.
QByteArray CaptureFormatText();
std::unique_ptr<P2PSocketControl> MakeRelaySocket();

// A capture source that paints the moving test picture on a timer (tick() paints one).
class TestPictureCapture final : public CaptureControl {
public:
    explicit TestPictureCapture(QString label);
    void InitCapture() override {}
    void SetOptions(bool, bool, int setting, bool) override { setting_ = setting; }
    int StartCapture() override;
    void StopCapture() override { timer_.stop(); }
    void CloseCapture() override { timer_.stop(); }
    QByteArray CaptureFormat() const override;
    int CaptureSetting() const override { return setting_; }
    void tick();
    bool running() const { return timer_.isActive(); }

private:
    QString label_;
    QTimer timer_;
    int n_ = 0;
    int setting_ = 0;
};

// The camera through Qt Multimedia: frames scaled down and coded at a modest rate. It
// lives in the media module (media_loader.h).
class CameraCapture final : public CaptureControl {
public:
    CameraCapture();
    ~CameraCapture() override;
    void InitCapture() override;
    void SetOptions(bool, bool, int setting, bool) override { setting_ = setting; }
    int StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;
    QByteArray CaptureFormat() const override;
    int CaptureSetting() const override { return setting_; }

private:
    void frameArrived();
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    qint64 lastFrameMs_ = -CaptureIntervalMs;
    int setting_ = 0;
};

// The relay link: one TCP connection to the relay, the slots as the relay reports them.
// When the link ends or the relay refuses the login, the link logs in again by itself,
// first after RetryFirstMs, then waiting twice as long each time up to RetryMaxMs, each
// wait lengthened by a random part of up to half (relay_pacing.h), and binds its slots
// again; a login that succeeds starts the waits over. A login that is not answered within
// LoginAnswerMs of the connection attempt counts as refused.
//
// Frames are skipped, never queued, while the uplink is behind: the kernel holds little
// (SendBufferBytes) and a slot's frame waits in the socket's buffer only while its last
// one has gone on (FrameMayGo), so the frames the peers get are fresh on a slow uplink.
//
// A report that a peer wants the stream (PeerStateWantsStream, PeerStateFullRate) is
// answered with format, setting and a frame, so a relay, or a peer toggling its request,
// could make the link upload a frame for every few bytes it sends: each slot's report is
// passed on at most once per AnswerIntervalMs, and one held back meanwhile is passed on
// at the interval's end with the slot's state then.
class RelaySocket final : public P2PSocketControl {
public:
    static constexpr std::int64_t RetryFirstMs = 1000;
    static constexpr std::int64_t RetryMaxMs = 30000;
    static constexpr int KeepAliveMs = 30000;
    static constexpr std::int64_t LoginAnswerMs = 10000;
    static constexpr std::int64_t AnswerIntervalMs = 1000;
    // The kernel's send buffer (Linux reserves twice this): about a camera frame, so what a
    // slow uplink cannot carry backs up into the socket's buffer, where frames are skipped.
    // Much less would hold back a fast uplink far from the relay.
    static constexpr int SendBufferBytes = 6 << 10;
    // Past this much waiting to go out, which only messages other than frames reach, the
    // relay has stopped reading and the link is ended.
    static constexpr qint64 SendQueueCap = 2 << 20;

    RelaySocket();
    ~RelaySocket() override;
    void SetLoginCredential(const QString& credential) override { credential_ = credential; }
    void RelayLogin(const QString& host, int port, int slotCount, const QString& user) override;
    void RelayLogout() override;
    int SlotCount() const override { return slotCount_; }
    QString UserID(int slot) const override;
    int SlotState(int slot) const override;
    void RequestVideo(int slot, const QString& name) override;
    void CloseSlot(int slot) override;
    void SendFormat(int slot, const QByteArray& format) override;
    void SendSetting(int slot, int value) override;
    void SendFrame(int slot, const QByteArray& frame) override;
    int loginState() const { return loginState_; }
    // Where the random part of the waits comes from (uniform over 32 bits).
    void setRandomSource(std::function<std::uint32_t()> draw) { draw_ = std::move(draw); }
    // The wait before the next login attempt, by the monotonic clock; -1 when none is due.
    std::int64_t retryInMs() const;
    // Does what is due by the monotonic clock: gives up an unanswered login, starts the next
    // login attempt, passes on held reports. A timer calls it; tests call it after moving a
    // fake clock.
    void tick();

private:
    struct Slot {
        QString user;
        int state = 0;
    };
    // Per slot, whatever the slot is bound to: rebinding it does not start a new interval.
    struct Report {
        std::int64_t passedAt = std::numeric_limits<std::int64_t>::min() / 2;
        bool held = false;  // reported since, not yet passed on
    };
    bool validSlot(int slot) const { return slot >= 1 && slot <= slotCount_; }
    bool loggedIn() const { return loginState_ == RelayLoggedIn; }
    void send(const QByteArray& message);
    void connectNow();
    void connected();
    void readRelay();
    bool take(const RelayMessage& m);
    void report(int slot);
    void passHeldReports(std::int64_t now);
    void arm();
    void answer(const RelayMessage& challenge);
    void loggedInNow();
    void lost() { endLink(0); }
    void endLink(int state);
    void closeSocket();
    void setLoginState(int state);
    std::unique_ptr<QTcpSocket> socket_;
    std::unique_ptr<RelayReader> reader_;
    Slot slots_[RelayMaxSlots + 1];
    Report reports_[RelayMaxSlots + 1];
    int slotCount_ = 0;
    int loginState_ = 0;
    QString host_, user_, credential_;
    int port_ = 0;
    bool wanted_ = false;      // between RelayLogin and RelayLogout
    bool challenged_ = false;  // this connection has had its challenge
    std::int64_t retryAt_ = -1;
    std::int64_t loginDeadline_ = -1;
    std::int64_t nextWaitMs_ = RetryFirstMs;
    std::function<std::uint32_t()> draw_;
    // This connection's bytes the kernel has taken, and where each slot's last frame ended
    // in them.
    qint64 flushed_ = 0;
    qint64 frameEnd_[RelayMaxSlots + 1] = {};
    QTimer wakeTimer_, keepAliveTimer_;
    // The client key of the last challenge: deriving it is the costly part of a login.
    QByteArray keySalt_, key_;
    int keyIterations_ = 0;
};

}  // namespace tavlo
