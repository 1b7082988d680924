// What happens in the link that the layers above it act on. The link emits these and knows
// nothing of who listens: start-up connects them (app/connect_layers.cpp), and with nothing
// connected the link runs on alone.
#pragma once

#include "common/types.h"

#include <QObject>
#include <QString>

namespace tavlo {

class LinkEvents : public QObject {
    Q_OBJECT

signals:
    // The pump's tick cut a received packet out of the receive ring (one a tick at most).
    void packetReceived(const GamePacket& packet);
    // The pump's tick has sent, dispatched, logged in and blinked; its watchdog step follows.
    void ticked();
    // ResetUnseated is done: the player sits at no table, socket closed, rings empty; the
    // seats, their count and the hands settled at the table are to be forgotten.
    void unseated();
    // The seat was given up for the hall (the watchdog's return, the exit dialog's leave):
    // unseated came first, and the hand at the table and the other seats' video go with the
    // seat, whether or not the leave reached the server.
    void seatGivenUp();
    // LeaveTable is about to tell the server: the other seats are left with the table
    // (their players to be forgotten).
    void leavingTable();
    // The table is closing, after the relay logout and the camera stop.
    void shuttingDown();
    // The link is given up during a game (the reconnection ran out, or the server stayed
    // silent too long); notice is the player's word of it.
    void linkLost(const QString& notice);
};

LinkEvents& linkEvents();

}  // namespace tavlo
