// The video control library the table drives: the camera (CaptureControl), the peer
// relay socket (P2PSocketControl) and the frame display (DisplayControl).
//
// A frame is the bytes of one JPEG picture. The camera is Qt Multimedia's, or a painted
// test picture when TAVLO_TEST_CAMERA is set (its value is written on the picture); the
// relay link is our own protocol over TCP (video_relay_protocol.h). Tests install fakes
// with setVideoControls.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavlo {

// Slot and login states the table relies on; the others are the library's own. The relay
// sends the login and slot states as these numbers.
inline constexpr int RelayLoginConnecting = 1;
inline constexpr int RelayLoggedIn = 2;
inline constexpr int RelayLoginRefused = 3;
// Another login of the same account took this one's place; the link waits for RelayLogin.
inline constexpr int RelayLoginReplaced = 4;
inline constexpr int PeerStateAsked = 1;
inline constexpr int PeerStateLinked = 10;
inline constexpr int PeerStateWantsStream = 14;  // linked, the peer asks for the stream thinned
inline constexpr int PeerStateFullRate = 15;     // linked, the peer takes every frame

class CaptureControl {
public:
    virtual ~CaptureControl();
    virtual void InitCapture() = 0;
    virtual void SetOptions(bool optionC, bool optionB, int setting, bool optionA) = 0;
    // 0 when frames will follow; any other value when there is no camera or it is in use.
    virtual int StartCapture() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;
    virtual QByteArray CaptureFormat() const = 0;  // opaque: handed on to the peers as it is
    virtual int CaptureSetting() const = 0;

    std::function<void(const QByteArray& frame)> onFrameCaptured;
};

class P2PSocketControl {
public:
    virtual ~P2PSocketControl();
    // What the login proves to a relay that checks accounts (the hall's credential).
    virtual void SetLoginCredential(const QString& credential);
    // Starts the login; the outcome arrives as onLoginState.
    virtual void RelayLogin(const QString& host, int port, int slotCount, const QString& user) = 0;
    virtual void RelayLogout() = 0;
    virtual int SlotCount() const = 0;
    virtual QString UserID(int slot) const = 0;  // "" when the slot is bound to nobody
    virtual int SlotState(int slot) const = 0;   // 0 or less free, PeerStateLinked and up linked
    virtual void RequestVideo(int slot, const QString& name) = 0;
    virtual void CloseSlot(int slot) = 0;
    virtual void SendFormat(int slot, const QByteArray& format) = 0;
    virtual void SendSetting(int slot, int value) = 0;
    virtual void SendFrame(int slot, const QByteArray& frame) = 0;

    std::function<void(int state)> onLoginState;
    std::function<void(int slot, int state)> onPeerNotify;
    std::function<void(int slot, const QByteArray& frame)> onFrameArrival;
};

CaptureControl& vcap1Capture();
// False while the camera behind vcap1Capture() waits for the media module, which the
// program opens after its first window is shown; f runs once it is there (at once when it
// is ready).
bool CaptureReady();
void WhenCaptureReady(std::function<void()> f);
P2PSocketControl& P2PSocket1();
// Installs fakes (tests); nullptr for either restores the real control. Handlers set on
// the control in force are not carried over.
void setVideoControls(CaptureControl* capture, P2PSocketControl* socket);

// ---- Frames ----------------------------------------------------------------------
// The frame size the camera sends, and the JPEG coding both sides use.
inline constexpr int FrameWidth = 176;
inline constexpr int FrameHeight = 144;
// No box shows more than the large zoom window's video box (400 x 300 on the full
// layout), so a frame whose header is larger is refused before a byte is decoded.
inline constexpr int MaxFrameWidth = 400;
inline constexpr int MaxFrameHeight = 300;
QByteArray EncodeFrame(const QImage& picture);
// The picture size in a frame's JPEG header; an invalid size for anything but a
// sequential (baseline or extended) JPEG of at most MaxFrameWidth x MaxFrameHeight.
// Progressive and other codings are refused as well: their decoding time is not bounded
// by the picture's size.
QSize FrameSize(const QByteArray& frame);
// Null for a frame FrameSize refuses or that does not decode. Given a box, the picture is
// decoded no larger than the box (keeping its shape), never larger than it was coded.
QImage DecodeFrame(const QByteArray& frame, QSize box = {});

// The moving test picture: frame number n of a source labelled label.
QImage PaintTestPicture(int n, const QString& label, QSize size = QSize(FrameWidth, FrameHeight));

// ---- DisplayControl ------------------------------------------------------------------
// Paints the latest frame scaled into its box; black until a frame arrives. A frame is
// taken only when its header fits (FrameSize), and decoded, to the box's size, when it
// is painted or its picture is read: a burst of frames costs one decoding per paint. A
// frame that does not decode leaves the picture as it was.
class DisplayControl : public QWidget {
public:
    explicit DisplayControl(QWidget* parent = nullptr);
    void ShowFrame(const QByteArray& frame);
    const QImage& Picture() const;
    int FramesShown() const { return shown_; }      // frames taken
    int FramesRefused() const { return refused_; }  // frames whose header did not fit
    bool DisplayOptionA = false;
    bool DisplayOptionB = false;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;  // taken here: never drags the window below

private:
    void decodePending() const;
    mutable QImage picture_;
    mutable QByteArray pending_;
    int shown_ = 0;
    int refused_ = 0;
};

}  // namespace tavlo
