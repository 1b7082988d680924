// The side windows by their names: built on first use, like a form that loads itself, and
// registered with the table's registry, through which everyone shows, hides and places
// them (table/side_window_registry.h); and the few texts the others set in them.
#pragma once

#include "common/types.h"
#include "table/side_window_registry.h"

#include <QString>

#include <array>

class QLabel;

namespace tavlo {

class SideLabel;

// The registry asks for the window of w: it is built (and registers itself).
void BuildSideWindow(SideWindow w);
// The registry has closed the window of w for good: the notices, the exit dialog, the
// player card and the sound settings are dropped, to be built afresh; the others stay.
void DropSideWindow(SideWindow w);

// frmTishi: the two-line notice, lbTishi(0) and lbTishi(1), plain text.
void SetTishiLine(int index, const QString& text);
QString TishiLine(int index);
void TishiToFront();

// frmMingXi.lbMingXi(0..5): levels, points, fan count, dealer and declarer.
void SetMingXiCaption(int index, const QString& text);
QString MingXiCaption(int index);

// Information.Inf(0..8): the player card's values (nickname, sex, location, points,
// credit, logins, disconnects, wins, losses), plain text.
void SetInformationValue(int index, const QString& text);
QString InformationValue(int index);
// The player card asked for seat i (0..3): its values from the seat's player.
void FillPlayerCard(int seat);

// Score.ID(rel)/Score.Tou(rel) and Hero.ID(rel)/Hero.Tou(rel): a seated player's nickname
// and portrait (a picture id) on the score board and the list of hands. The two windows
// are not built on the seat report's way: they are built soon after, each in an event-loop
// turn of its own, and show the players as set so far.
void SetBoardPlayer(int rel, const QString& nickName, int pictureId);
QString BoardPlayerName(int rel);
// Blanks the four names and portraits.
void ClearBoardPlayers();
// Writes the players into a board's four name labels and portraits (a window being built).
void ShowBoardPlayers(const std::array<SideLabel*, 4>& names, const std::array<QLabel*, 4>& portraits);

}  // namespace tavlo
