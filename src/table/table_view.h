// The table window as a whole, as the commands and the play flow see it: whether it is
// there, minimised or brought back, its unload, and the advert page on it.
#pragma once

#include <QRect>

class QUrl;

namespace tavlo {

// False before start-up made the window and after it is gone (a wait may outlive it).
bool TableWindowExists();
bool TableMinimised();
// Out of minimised into its normal state (a table hidden otherwise stays so).
void RestoreTableWindow();
void ActivateTableWindow();
// The window's place on the screen, and the table surface's place in the window.
QRect TableWindowRect();
QRect TableSurfaceRect();
// The surface painted with the blue table picture, or the green one.
void PaintTableSurface(bool blue);
// Loads url into the advert view on the table surface.
void ShowAdvertPage(const QUrl& url);
void HideAdvertPage();

}  // namespace tavlo
