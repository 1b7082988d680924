// The peer video flow: the handlers of the video library's four events, the peer slot
// rule, the thinning of the own stream, and the one-shot redraw timers.
#pragma once

#include <QByteArray>
#include <QString>

class QTimer;

namespace tavlo {

void P2PSocket1_LoginState(int state);
void P2PSocket1_PeerNotify(int slot, int state);
void P2PSocket1_FrameArrival(int slot, const QByteArray& frame);
void vcap1_FrameCaptured(const QByteArray& frame);

// Binds a slot to the account and asks for its video: a slot already bound to the name
// wins, else the last free slot, else the fallback; a slot with a live link is not asked
// again.
void RequestPeerVideo(const QString& name, int fallbackSlot);

// Whether the own frame goes to a slot in this state; counter is the slot's
// g_videoSendCount. Below full rate a slot gets the first three frames, then one in 21.
bool ThinOwnStream(int slotState, int& counter);

// One-shot timers: Timer_Vshow(n) for RelSeat n (30 ms), Timer_Zoom (100 ms).
QTimer& Timer_Vshow(int n);
QTimer& Timer_Zoom();
void Timer_Vshow_Timer(int n);
void Timer_Zoom_Timer();

}  // namespace tavlo
