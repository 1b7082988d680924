#include "platform/video_library.h"

namespace tavlo {

CaptureControl::~CaptureControl() = default;
P2PSocketControl::~P2PSocketControl() = default;

namespace {

class NullCapture final : public CaptureControl {
public:
    void InitCapture() override {}
    void SetOptions(bool, bool, int, bool) override {}
    int StartCapture() override { return -1; }
    void StopCapture() override {}
    void CloseCapture() override {}
};

class NullP2PSocket final : public P2PSocketControl {
public:
    void RelayLogin(const QString&, int, int, const QString&) override {}
    void RelayLogout() override {}
    void CloseSlot(int) override {}
};

NullCapture g_nullCapture;
NullP2PSocket g_nullSocket;
CaptureControl* g_capture = &g_nullCapture;
P2PSocketControl* g_socket = &g_nullSocket;

}  // namespace

CaptureControl& vcap1Capture() { return *g_capture; }
P2PSocketControl& P2PSocket1() { return *g_socket; }

void setVideoControls(CaptureControl* capture, P2PSocketControl* socket) {
    g_capture = capture ? capture : &g_nullCapture;
    g_socket = socket ? socket : &g_nullSocket;
}

}  // namespace tavlo
