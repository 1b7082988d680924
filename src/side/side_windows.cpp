/*
 * Gives the rest of the program one place to build, drop, fill and read the side windows without
 * holding their objects. Indexed setters and getters check their range and pass text to the
 * window's labels. The boards' names and portraits live in g_boardPlayers, apart from the windows:
 * changes go there first, then to the boards already loaded, and a board built later reads them
 * through ShowBoardPlayers.
 */
#include "side/side_windows.h"

#include "cards/resources.h"
#include "common/state_commands.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/notices.h"
#include "side/player_card.h"
#include "side/quick_phrases.h"
#include "side/score_window.h"
#include "side/talk.h"
#include "side/vosset.h"
#include "table/player_card_place.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <functional>

namespace tavlo {

namespace {

// The players the boards show: nickname and portrait by picture id (-1 none). The names
// start as the boards' design captions.
struct BoardPlayer {
    QString name;
    int picture = -1;
};
std::array<BoardPlayer, 4> designBoardPlayers() {
    std::array<BoardPlayer, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)].name = QStringLiteral("玩家%1").arg(i);
    return out;
}
// Outlives the board windows, so players named before a board exists still appear on it.
std::array<BoardPlayer, 4> g_boardPlayers = designBoardPlayers();

void showBoardPlayer(QLabel& name, QLabel& portrait, const BoardPlayer& p) {
    name.setText(p.name);
    if (p.picture < 0)
        portrait.clear();
    else
        portrait.setPixmap(GifPixmap(p.picture));
}

// Runs f from a timer: in a later turn of the event loop than the caller's, which a queued
// call does not promise (it may run with the events already waiting in this turn).
void inATurnOfItsOwn(std::function<void()> f) {
    auto* timer = new QTimer(qApp);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, f = std::move(f)] {
        // deleteLater only marks the timer, which goes once control is back in the event loop; f
        // is held by the timer's connection and so still exists while it runs.
        timer->deleteLater();
        f();
    });
    timer->start(0);
}

// Each board is built in a turn of its own, so that neither lengthens the handling of the
// packet that first names the players, nor the other's turn.
void loadBoardsSoon() {
    // Set until the second board is built, so several players named in a row start one pair of
    // builds, not one each.
    static bool pending = false;
    if (pending || (scoreFormLoaded() && heroFormLoaded())) return;
    pending = true;
    inATurnOfItsOwn([] {
        scoreForm();
        inATurnOfItsOwn([] {
            heroForm();
            pending = false;
        });
    });
}

}  // namespace

void BuildSideWindow(SideWindow w) {
    switch (w) {
    // These accessors are called only for their effect of loading the window; the returned
    // reference is not needed.
    case SideWindow::Talk: Talk(); break;
    case SideWindow::huifu: huifu(); break;
    case SideWindow::frmTishi: tishiForm(); break;
    case SideWindow::Score: scoreForm(); break;
    case SideWindow::Hero: heroForm(); break;
    case SideWindow::ChuPai: chuPaiForm(); break;
    case SideWindow::frmMingXi: mingXiForm(); break;
    case SideWindow::VosSet: VosSet(); break;
    case SideWindow::frmExit: exitForm(); break;
    case SideWindow::Information: informationForm(); break;
    case SideWindow::Count: break;
    }
}

void DropSideWindow(SideWindow w) {
    switch (w) {
    case SideWindow::frmTishi: UnloadTishi(); break;
    case SideWindow::ChuPai: UnloadChuPai(); break;
    case SideWindow::frmExit: UnloadExit(); break;
    case SideWindow::Information: UnloadInformation(); break;
    case SideWindow::VosSet: UnloadVosSet(); break;
    // Talk, huifu, Score, Hero and frmMingXi are not unloaded here; asking to drop them does
    // nothing.
    default: break;
    }
}

void SetTishiLine(int index, const QString& text) {
    if (index < 0 || index > 1) return;
    // Writing goes through tishiForm(), whereas TishiLine and TishiToFront first ask whether the
    // window is loaded, so that reading or raising does not load it.
    tishiForm().lbTishi[static_cast<std::size_t>(index)]->setText(text);
}

QString TishiLine(int index) {
    if (index < 0 || index > 1 || !tishiFormLoaded()) return QString();
    return tishiForm().lbTishi[static_cast<std::size_t>(index)]->text();
}

void TishiToFront() {
    if (tishiFormLoaded()) tishiForm().raise();
}

void SetMingXiCaption(int index, const QString& text) {
    if (index < 0 || index > 5) return;
    // Rows 0 and 1 are the two sides' levels, written by ShowSideLevels.
    mingXiForm().lbMingXi[static_cast<std::size_t>(index)]->setText(text);
}

QString MingXiCaption(int index) {
    return index >= 0 && index <= 5 ? mingXiForm().lbMingXi[static_cast<std::size_t>(index)]->text() : QString();
}

void SetInformationValue(int index, const QString& text) { informationForm().setValue(index, text); }

void FillPlayerCard(int seat) {
    if (seat < 0 || seat > 3) return;
    const PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(seat)];
    // The position in this array is the row index of the card, which InformationValue uses too: 0
    // is the nickname, 8 the losses. A new order here must match the card's rows.
    const QString values[9] = {p.nickName,
                               p.sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
                               p.location,
                               CardNumberText(p.points),
                               CardNumberText(p.credit),
                               QString::number(p.logins),
                               QString::number(p.disconnects),
                               QString::number(p.wins),
                               QString::number(p.losses)};
    for (int k = 0; k < 9; ++k) SetInformationValue(k, values[k]);
}

QString InformationValue(int index) {
    return index >= 0 && index <= 8 ? informationForm().Inf[static_cast<std::size_t>(index)]->text() : QString();
}

// Stores the player before touching a window, as boards not yet built take their content from
// g_boardPlayers. The name is replaced in every case, the picture only if it can be loaded.
void SetBoardPlayer(int rel, const QString& nickName, int pictureId) {
    if (rel < 0 || rel > 3) return;
    const auto k = static_cast<std::size_t>(rel);
    BoardPlayer& p = g_boardPlayers[k];
    p.name = nickName;
    // A picture that cannot be had leaves the one shown.
    if (!GifPixmap(pictureId).isNull()) p.picture = pictureId;
    // Asking first matters: scoreForm() would otherwise build the board right here, in the
    // caller's turn, which loadBoardsSoon is there to avoid.
    if (scoreFormLoaded()) showBoardPlayer(*scoreForm().ID[k], *scoreForm().Tou[k], p);
    if (heroFormLoaded()) showBoardPlayer(*heroForm().ID[k], *heroForm().Tou[k], p);
    loadBoardsSoon();
}

QString BoardPlayerName(int rel) {
    return rel >= 0 && rel <= 3 ? g_boardPlayers[static_cast<std::size_t>(rel)].name : QString();
}

void ClearBoardPlayers() {
    // Resets to an empty name and picture -1, not to the design captions such as "玩家0".
    g_boardPlayers.fill(BoardPlayer{});
    if (scoreFormLoaded()) ShowBoardPlayers(scoreForm().ID, scoreForm().Tou);
    if (heroFormLoaded()) ShowBoardPlayers(heroForm().ID, heroForm().Tou);
}

// Takes the labels as arguments because ScoreForm calls it from its constructor, when g_score is
// not yet set; going through scoreForm() at that point would start building a second window. Entry
// k of each array belongs to player k, and no pointer may be null.
void ShowBoardPlayers(const std::array<SideLabel*, 4>& names, const std::array<QLabel*, 4>& portraits) {
    for (std::size_t k = 0; k < 4; ++k) showBoardPlayer(*names[k], *portraits[k], g_boardPlayers[k]);
}

}  // namespace tavlo
