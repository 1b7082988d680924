// What the rest of the client calls of the video chat.
//
//   start-up        RelayLogin (before the game connection); the play area built
//                   calls InitCapture, SetCaptureOptions and StartCapture
//   command 20      RequestSeatVideo(pos) for a newly seated other player
//   command 21      ClearSeatVideo(place) for the leaver's place, ClosePeerSlotsOf(account)
//   leaving table   LeaveOtherSeatsVideo()
//   minimised table UnloadShownZooms()
//   shutdown        ShutdownVideo() after the relay logout and the camera stop
#pragma once

#include <QString>

namespace tavlo {

// The own camera (vcap1): prepared (its frame event wired), given its options, started.
// StartCapture gives 0 when frames will follow, any other value when there is no camera
// or it is in use.
void InitCapture();
// Starts the own camera over the own portrait; without one, says so in the message area.
// The play area built (the table's playAreaBuilt) and command 20.
void StartOwnCamera();
void SetCaptureOptions(bool optionC, bool optionB, int setting, bool optionA);
int StartCapture();

// Wires the relay's events, clears g_videoLoggedIn and logs in under user, proving the
// hall's credential (m_credential) where the relay asks; the outcome arrives later as the
// login-state event.
void RelayLogin(const QString& host, int port, int slotCount, const QString& user);

// A player newly seated at RelSeat pos (1..3): asks for the player's video by the peer
// slot rule with fallback slot pos, once the relay login has made its own requests.
void RequestSeatVideo(int pos);

// A place emptied: its video box, strip, frame and open-video button hidden, its flags
// and the send counter of the same number cleared, its zoom window hidden.
void ClearSeatVideo(int place);
// Closes every peer slot bound to account (nothing for an empty account).
void ClosePeerSlotsOf(const QString& account);

// The own player leaves: as ClearSeatVideo, plus peer slot seat closed and the seat's
// zoom window unloaded.
void LeaveSeatVideo(int seat);
// The table left: LeaveSeatVideo for seats 1 to 3.
void LeaveOtherSeatsVideo();

void UnloadShownZooms();
// Forgets the video requests and unloads the four zoom windows.
void ShutdownVideo();

}  // namespace tavlo
