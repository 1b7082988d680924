// The table window as a whole, as the commands and the play flow see it: whether it is
// there, minimised or brought back, its unload, and the advert page on it.
#pragma once

class QUrl;

namespace tavlo {

// False before start-up made the window and after it is gone (a wait may outlive it).
bool TableWindowExists();
bool TableMinimised();
// Out of minimised into its normal state (a table hidden otherwise stays so).
void RestoreTableWindow();
void ActivateTableWindow();
// Loads url into the advert view on the table surface.
void ShowAdvertPage(const QUrl& url);
void HideAdvertPage();

}  // namespace tavlo
