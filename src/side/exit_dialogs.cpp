/*
 * Runs the two dialogs through which a player leaves the table: a confirmation before quitting and
 * a notice once the game or the link has ended. Each dialog is built on first use, kept in a
 * global QPointer and dropped by its unload function. Their buttons call free functions that give
 * up the seat, forget the deals, blank the hero totals and then bring back the hall. A hold count
 * shared by all KeepOtherExitOpen objects blocks the notice's buttons and its unloading while any
 * of them lives.
 */
#include "side/exit_dialogs.h"

#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/leave.h"
#include "link/watchdogs.h"
#include "platform/game_socket.h"
#include "platform/program_end.h"
#include "side/hero_window.h"
#include "table/side_window_registry.h"
#include "table/still_view.h"
#include "table/table_flags.h"
#include "table/window_view.h"

#include <QPointer>

namespace tavlo {

namespace {

constexpr QSize kExitSize(320, 181);
constexpr QSize kOtherExitSize(319, 180);
constexpr QPoint kOtherExitOk(48, 112);
const QColor kLightYellow(255, 246, 170);

// QPointers turn null when the dialog is destroyed elsewhere, so the loaded checks below never see
// a dangling pointer.
QPointer<ExitForm> g_exit;
QPointer<OtherExitForm> g_otherExit;
int g_otherExitHolds = 0;

// Falls back to a painted button with the caption when the picture comes back null.
QPixmap dialogButton(const QString& id, const QString& caption, QSize size) {
    const QPixmap p = GifPixmap(id.toInt());
    return p.isNull() ? PaintSideButton(size, caption) : p;
}

// Disables the two buttons of a dialog for the life of an order; the dialog may be gone
// by the end (the order unloads it).
class ButtonsOff {
public:
    // Either pointer may be null: the click functions pass nullptr when their dialog is not
    // loaded.
    ButtonsOff(PictureSpot* a, PictureSpot* b) : a_(a), b_(b) { set(false); }
    ~ButtonsOff() { set(true); }
    ButtonsOff(const ButtonsOff&) = delete;
    ButtonsOff& operator=(const ButtonsOff&) = delete;

private:
    void set(bool on) {
        if (a_) a_->setEnabled(on);
        if (b_) b_->setEnabled(on);
    }
    QPointer<PictureSpot> a_, b_;
};

// Hands the screen to the hall, or ends the program when the hall window has gone.
void backToHall() {
    if (!HallExists()) EndProgram(ExitHallGone);
    MinimiseTableWindow();
    RestoreHall();
}

}  // namespace

ExitForm::ExitForm() : SideForm(kExitSize, QStringLiteral("退出"), QStringLiteral("退 出"), false) {
    // Each line is centred in a box as wide as its left margin leaves on both sides.
    Label2 = new SideLabel(this, QRect(32, 32, 256, 26), SideFont(14.25, true), kLightYellow, Qt::AlignCenter);
    Label2->setText(QStringLiteral("游戏正在进行，逃跑会扣分！"));
    Label1 = new SideLabel(this, QRect(48, 64, 224, 26), SideFont(14.25, true), kLightYellow, Qt::AlignCenter);
    Label1->setText(QStringLiteral("您真的要退出吗？"));
    pbCloseMe = new PictureSpot(this, QRect(56, 112, 65, 30), dialogButton(g_gifButton[0], QStringLiteral("确定"), {65, 30}));
    pbCancel = new PictureSpot(this, QRect(192, 112, 65, 30), dialogButton(g_gifButton[2], QStringLiteral("取消"), {65, 30}));
    pbCloseMe->onClick = [] { frmExit_pbCloseMe_Click(); };
    pbCancel->onClick = [] { frmExit_pbCancel_Click(); };
    centreOnTable();
}

// The warning is only true while a hand runs.
void ExitForm::showEvent(QShowEvent* e) {
    // Set again at every show, because CloseExitDialogs only hides this dialog and the same object
    // can reappear after the hand has ended.
    Label2->setVisible(hand().gameRunning());
    SideForm::showEvent(e);
}

ExitForm& exitForm() {
    if (!g_exit) {
        g_exit = new ExitForm;
        RegisterSideWindow(SideWindow::frmExit, g_exit);
    }
    return *g_exit;
}

bool exitFormLoaded() { return !g_exit.isNull(); }

// The pointer is cleared at once, so the next exitForm() builds and registers a new dialog.
void UnloadExit() {
    UnloadLater(g_exit.data());
    g_exit = nullptr;
}

// isHidden() reads the label's own flag, so this can be true while the dialog itself is off
// screen.
bool ExitWarningVisible() { return exitFormLoaded() && !g_exit->Label2->isHidden(); }

// A dialog that is not visible needs no update here, since showEvent sets the label when it next
// appears.
void FollowHandInExitWarning() {
    if (exitFormLoaded() && g_exit->isVisible()) g_exit->Label2->setVisible(hand().gameRunning());
}

void frmExit_pbCancel_Click() { UnloadExit(); }

void frmExit_pbCloseMe_Click() {
    ButtonsOff off(g_exit ? g_exit->pbCloseMe : nullptr, g_exit ? g_exit->pbCancel : nullptr);
    // Only the leave message depends on a live connection; the local clean-up and the return to
    // the hall happen either way.
    if (Winsock1().State() == GameSocket::StateConnected) {
        DisarmLinkWatch();
        LeaveTable();
    }
    ForgetDeals();
    GiveUpSeat();
    BlankHeroTotals();
    backToHall();
    UnloadExit();
}

OtherExitForm::OtherExitForm() : SideForm(kOtherExitSize, QStringLiteral("退出"), QStringLiteral("游 戏 结 束"), false) {
    // Three lines tall: a notice naming two players who ran short of gold takes three.
    Label1 = new SideLabel(this, QRect(32, 38, 257, 66), SideFont(14.25, false), kLightYellow, Qt::AlignCenter);
    Label1->setWordWrap(true);
    imgOK = new PictureSpot(this, QRect(kOtherExitOk, QSize(70, 30)), PaintSideButton({70, 30}, QStringLiteral("返回大厅")));
    imgCancel = new PictureSpot(this, QRect(168, 112, 70, 30), PaintSideButton({70, 30}, QStringLiteral("查看牌局")));
    imgOK->onClick = [] { frmOtherExit_imgOK_Click(); };
    imgCancel->onClick = [] { frmOtherExit_imgCancel_Click(); };
    // A hold taken before the dialog existed had no buttons to disable, so the constructor catches
    // up with it.
    if (g_otherExitHolds > 0) {
        imgOK->setEnabled(false);
        imgCancel->setEnabled(false);
    }
    BlankHeroTotals();
}

OtherExitForm& otherExitForm() {
    if (!g_otherExit) g_otherExit = new OtherExitForm;
    return *g_otherExit;
}

bool otherExitFormLoaded() { return !g_otherExit.isNull(); }

void ShowOtherExitNotice(const QString& text, OtherExitOffer offer) {
    OtherExitForm& f = otherExitForm();
    const bool table = offer == OtherExitOffer::HallOrTable;
    f.imgCancel->setVisible(table);
    // The dialog is reused between notices, so position and visibility are set for both offers. At
    // the design sizes a lone button sits at x = (319 - 70) / 2 = 124, otherwise at 48.
    f.imgOK->move(table ? kOtherExitOk : QPoint((f.width() - f.imgOK->width()) / 2, kOtherExitOk.y()));
    f.Label1->setText(BreakAtPauses(text, f.Label1->font(), f.Label1->width()));
    // Qt hides a window when its flags change, so show() has to come after this.
    f.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    f.centreOnTable();
    f.show();
    f.raise();
}

void ShowLinkLostNotice(const QString& text) {
    UnloadSideWindow(SideWindow::frmTishi);
    ShowOtherExitNotice(text, OtherExitOffer::HallOnly);
}

// While a hold is active this does nothing and reports nothing, and the request is not repeated
// when the hold ends.
void UnloadOtherExit() {
    if (g_otherExitHolds > 0) return;
    UnloadLater(g_otherExit.data());
    g_otherExit = nullptr;
}

void CloseExitDialogs() {
    HideSideWindow(SideWindow::frmExit);
    UnloadOtherExit();
}

void frmOtherExit_imgCancel_Click() {
    UnloadOtherExit();
    // The player stays to look at the table the game ended on: it comes up if it was away.
    if (TableHeldStill()) ShowTableWindowNormal();
}

// Unlike frmExit_pbCloseMe_Click, this neither looks at the socket nor calls LeaveTable.
void frmOtherExit_imgOK_Click() {
    ButtonsOff off(g_otherExit ? g_otherExit->imgOK : nullptr, g_otherExit ? g_otherExit->imgCancel : nullptr);
    GiveUpSeat();
    ForgetDeals();
    BlankHeroTotals();
    UnloadOtherExit();
    backToHall();
}

// Holds may nest: only the step from 0 to 1 disables the buttons.
KeepOtherExitOpen::KeepOtherExitOpen() {
    if (++g_otherExitHolds == 1 && g_otherExit) {
        g_otherExit->imgOK->setEnabled(false);
        g_otherExit->imgCancel->setEnabled(false);
    }
}

// With two holds, the first to end takes the count from 2 to 1 and the buttons stay off; the last
// takes it to 0 and enables them on whichever dialog exists then.
KeepOtherExitOpen::~KeepOtherExitOpen() {
    if (--g_otherExitHolds == 0 && g_otherExit) {
        g_otherExit->imgOK->setEnabled(true);
        g_otherExit->imgCancel->setEnabled(true);
    }
}

}  // namespace tavlo
