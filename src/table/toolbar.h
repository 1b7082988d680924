// The toolbar AnNiu(0..8): send chat, chat log, ready, sound settings, hide, score
// board, list of hands, rules page, exit. AnNiu_Click itself is declared in handlers.h.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tavlo {

// Toggles the exit dialog, centred on the table window, its warning shown while a hand runs
// (also the close button's and Esc's action).
void ToggleExitDialog();

// Whether the ready button shows its start picture (else its continue picture).
bool ReadyShowsStart();
// The ready button shown with its pressed picture (the ready countdown acted for the player).
void ShowReadyButtonPressed();

// Where the side windows open. window: the table window's frame on the screen; surface:
// Pic1 inside it; all in pixels.
QPoint TalkPlacement(const QRect& window, const QPoint& surface, bool smallLayout);
QPoint VosSetPlacement(const QRect& window, const QPoint& surface, const QSize& vosSet, bool fullLayout,
                       bool wideScreen, double locationBarTop);
QPoint CentredPlacement(const QRect& window, const QSize& dialog);

// The rules page on the platform's web host.
QString RulesPageUrl();

}  // namespace tavlo
