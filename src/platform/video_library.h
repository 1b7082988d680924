// The video control library the table drives: the camera (CaptureControl) and the peer
// relay socket (P2PSocketControl). The frame format and the relay protocol are the
// library's own. Until the video chat exists, null controls stand in: no camera, no relay.
#pragma once

#include <QString>

namespace tavlo {

class CaptureControl {
public:
    virtual ~CaptureControl();
    virtual void InitCapture() = 0;
    virtual void SetOptions(bool optionC, bool optionB, int setting, bool optionA) = 0;
    // 0 when frames will follow; any other value when there is no camera or it is in use.
    virtual int StartCapture() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;
};

class P2PSocketControl {
public:
    virtual ~P2PSocketControl();
    virtual void RelayLogin(const QString& host, int port, int slotCount, const QString& user) = 0;
    virtual void RelayLogout() = 0;
    virtual void CloseSlot(int slot) = 0;
};

CaptureControl& vcap1Capture();
P2PSocketControl& P2PSocket1();
void setVideoControls(CaptureControl* capture, P2PSocketControl* socket);  // nullptr: null controls

}  // namespace tavlo
