// Video services that later work fills in.
#pragma once

#include <QString>

namespace tavlo {

// The own camera (the capture side of vcap1): prepared, given its options, started.
// StartCapture gives 0 when frames will follow, any other value when there is no
// camera or it is in use.
void InitCapture();
void SetCaptureOptions(bool optionC, bool optionB, int setting, bool optionA);
int StartCapture();
// What StartCapture reports until a camera exists (-1: none); tests choose it.
void setStartCaptureResult(int result);

// The peer video relay: P2PSocket1 hidden, pointed at host:port with slotCount peer slots,
// logged in under user; the outcome arrives later as an event.
void RelayLogin(const QString& host, int port, int slotCount, const QString& user);

// A leaver's video at place (1..3): shown, blocked and sent-frame counters cleared and its
// zoom window hidden.
void ClearSeatVideoState(int place);
// Closes every peer slot whose user is account.
void ClosePeerSlotsOf(const QString& account);
// Asks the relay for the video of the player just seated at RelSeat rel (1..3) once the
// relay login has made its own requests.
void RequestSeatVideo(int rel);

}  // namespace tavlo
