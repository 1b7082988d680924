/*
 * Gives the video calls minimal bodies: most do nothing, StartCapture returns the number last set
 * through setStartCaptureResult, and RelayLogin passes its arguments straight to P2PSocket1.
 */
#include "video/pending.h"

#include "platform/video_library.h"

namespace tavlo {

void InitCapture() {}
void SetCaptureOptions(bool, bool, int, bool) {}
namespace {
int g_startCaptureResult = -1;  // no camera until the video chat exists
}

int StartCapture() { return g_startCaptureResult; }
void setStartCaptureResult(int result) { g_startCaptureResult = result; }

void RelayLogin(const QString& host, int port, int slotCount, const QString& user) {
    P2PSocket1().RelayLogin(host, port, slotCount, user);
}

void ClearSeatVideoState(int) {}
void ClosePeerSlotsOf(const QString&) {}
void RequestSeatVideo(int) {}

}  // namespace tavlo
