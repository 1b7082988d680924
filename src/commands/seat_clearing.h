// What the sections that end a player's stay share: emptying a seat, the time stamp of
// their system-message lines.
#pragma once

#include <QString>
#include <QTime>

namespace tavlo {

// OK(i) hidden, Tou(i) emptied, Nid(i), Cash(i) and Level(i) blank.
void ClearSeatLabels(int place);
// The seat's account name and its player's profile cleared; the account, voice identity,
// seat id and seat bit stay for the server's later packets.
void ClearSeatRecord(int place);

// The end of a stay after the game-over box: the resets and the leaving, the box kept
// open through them.
void LeaveWithNoticeOpen();

// Hour, minute and second without leading zeros, joined by ":" (9:5:7).
QString TimeStampText(const QTime& t);
QString TimeStamp();

// Empties Sysmsg(0) and writes line there; Sysmsg(1) keeps its line.
void SetFirstSysmsgLine(const QString& line);

}  // namespace tavlo
