// tavlo-tableserver's game mode: one client on loopback plays hands against the server's
// three players (TableGame), the packets paced so that a person can follow them.
#pragma once

#include "table_game.h"

#include <QObject>
#include <QString>

#include <cstddef>

namespace tavlo::tablegame {

struct GameModeOptions {
    TableGame::Options game;
    quint16 port = 0;
    bool autostart = false;  // deal the first hand without waiting for the client's ready
    int firstDealMs = 500;   // with autostart: the pause between the greeting and the deal
    QByteArray advertUrl;    // the login reply's advert address; none when empty
    bool commands = false;   // "gameover TEXT" and "remove" lines on standard input
    int hands = 0;           // the client's ready after this many hands deals nothing; 0 no limit
    int timeoutLimit = 0;    // the login reply's turn time-outs before the client hides its table
    QString dropAfter;       // close the seat's link once, after the packet of this stage
};

// Packets that wait for the seat while it has no link, at most; more than a whole hand
// sends, so only commands typed for a seat left empty for long reach it.
inline constexpr std::size_t HeldForSeatMax = 120;

// Listens and serves while parent lives; false when it cannot listen.
bool StartGameMode(const GameModeOptions& options, QObject* parent);

}  // namespace tavlo::tablegame
