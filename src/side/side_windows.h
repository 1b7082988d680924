// The side windows as the table touches them: shown or hidden, and the few texts the
// table sets in them. A window is created on first use, like a form that loads itself.
#pragma once

#include "common/types.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tavlo {

// The real window of w (loaded first when load is true; nullptr when it is not loaded).
QWidget* SideWindowWidget(SideWindow w, bool load);
// True when SideWindowVisible reports the real window's visibility; the chat's windows
// (Talk, huifu, VosSet) keep theirs in a flag here.
bool HasSideWindowWidget(SideWindow w);

void ShowSideWindow(SideWindow w);
void HideSideWindow(SideWindow w);
bool SideWindowVisible(SideWindow w);
// Closes a window for good: it is hidden and its next use creates it afresh with the
// contents of its design (the player card's values empty).
void UnloadSideWindow(SideWindow w);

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

// Score.ID(rel)/Score.Tou(rel) and Hero.ID(rel)/Hero.Tou(rel): a seated player's nickname
// and portrait (a picture id) on the score board and the list of hands.
void SetBoardPlayer(int rel, const QString& nickName, int pictureId);
QString BoardPlayerName(int rel);
int BoardPlayerPicture(int rel);

// Size of a side window in pixels.
QSize SideWindowSize(SideWindow w);
// Moves a side window's top-left corner (screen pixels); topmost keeps it above the table.
void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost);
QPoint SideWindowPlace(SideWindow w);

}  // namespace tavlo
