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

#include <array>

namespace tavlo {

namespace {

// The portraits the boards show, by picture id (-1 none).
std::array<int, 4> g_boardPictures{-1, -1, -1, -1};

}  // namespace

void BuildSideWindow(SideWindow w) {
    switch (w) {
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
    default: break;
    }
}

void SetTishiLine(int index, const QString& text) {
    if (index < 0 || index > 1) return;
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
    mingXiForm().lbMingXi[static_cast<std::size_t>(index)]->setText(text);
}

QString MingXiCaption(int index) {
    return index >= 0 && index <= 5 ? mingXiForm().lbMingXi[static_cast<std::size_t>(index)]->text() : QString();
}

void SetInformationValue(int index, const QString& text) { informationForm().setValue(index, text); }

void FillPlayerCard(int seat) {
    if (seat < 0 || seat > 3) return;
    const PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(seat)];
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

void SetBoardPlayer(int rel, const QString& nickName, int pictureId) {
    if (rel < 0 || rel > 3) return;
    const auto k = static_cast<std::size_t>(rel);
    ScoreForm& score = scoreForm();
    HeroForm& hero = heroForm();
    score.ID[k]->setText(nickName);
    hero.ID[k]->setText(nickName);
    // A picture that cannot be had leaves the one shown.
    const QPixmap portrait = GifPixmap(pictureId);
    if (portrait.isNull()) return;
    score.Tou[k]->setPixmap(portrait);
    hero.Tou[k]->setPixmap(portrait);
    g_boardPictures[k] = pictureId;
}

QString BoardPlayerName(int rel) {
    return rel >= 0 && rel <= 3 ? scoreForm().ID[static_cast<std::size_t>(rel)]->text() : QString();
}

int BoardPlayerPicture(int rel) { return rel >= 0 && rel <= 3 ? g_boardPictures[static_cast<std::size_t>(rel)] : -1; }

}  // namespace tavlo
