// The leave confirmation frmExit and the game-over box frmOtherExit. Both are loaded when
// shown and unloaded by their own buttons; a button's order runs with both buttons
// disabled, so a second click cannot start it again.
#pragma once

#include "side/side_form.h"

namespace tavlo {

class ExitForm : public SideForm {
public:
    ExitForm();
    SideLabel* Label2 = nullptr;  // the warning while a hand runs
    SideLabel* Label1 = nullptr;
    PictureSpot* pbCloseMe = nullptr;
    PictureSpot* pbCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

class OtherExitForm : public SideForm {
public:
    OtherExitForm();
    SideLabel* Label1 = nullptr;
    PictureSpot* imgOK = nullptr;      // back to the hall
    PictureSpot* imgCancel = nullptr;  // stay and look at the table
};

ExitForm& exitForm();
bool exitFormLoaded();
void UnloadExit();
// frmExit.Label2, the warning that leaving a running hand costs points: shown with the
// dialog while a hand runs.
bool ExitWarningVisible();
// The open exit dialog's warning follows the hand's course (connected to Hand::courseChanged):
// a hand that ends under it takes the warning away.
void FollowHandInExitWarning();
// Leave the table: tell the server when connected, return to the unseated state, hand the
// screen to the hall (or end when the hall has gone).
void frmExit_pbCloseMe_Click();
void frmExit_pbCancel_Click();

OtherExitForm& otherExitForm();
bool otherExitFormLoaded();
// What frmOtherExit offers: back to the hall, and to stay and look at the table while it
// still shows the game.
enum class OtherExitOffer { HallOrTable, HallOnly };
// frmOtherExit with text in Label1, centred over the table window, topmost, shown.
void ShowOtherExitNotice(const QString& text, OtherExitOffer offer = OtherExitOffer::HallOrTable);
// The link given up during a game, the table emptied with it: the notice offers the hall
// alone, and the hand's stale notice goes.
void ShowLinkLostNotice(const QString& text);
// Unloads frmOtherExit, unless a KeepOtherExitOpen holds it.
void UnloadOtherExit();
// Both dialogs put away, as the table returns to the unseated state.
void CloseExitDialogs();
// Back to the hall: the unseated state, the screen to the hall (or the end).
void frmOtherExit_imgOK_Click();
void frmOtherExit_imgCancel_Click();

// While one lives, the resets that follow a game-over box leave the box open for the
// player to read; its buttons wait until the resets are done.
class KeepOtherExitOpen {
public:
    KeepOtherExitOpen();
    ~KeepOtherExitOpen();
    KeepOtherExitOpen(const KeepOtherExitOpen&) = delete;
    KeepOtherExitOpen& operator=(const KeepOtherExitOpen&) = delete;
};

}  // namespace tavlo
