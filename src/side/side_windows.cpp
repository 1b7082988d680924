#include "side/side_windows.h"

#include "cards/resources.h"
#include "side/chat_windows.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/notices.h"
#include "side/player_card.h"
#include "side/score_window.h"
#include "side/vosset.h"

#include <QWidget>

#include <array>

namespace tavlo {

namespace {

constexpr int kWindows = static_cast<int>(SideWindow::Count);
// Windows that have no real window yet are only tracked.
std::array<bool, kWindows> g_visible{};
// The portraits the boards show, by picture id (-1 none).
std::array<int, 4> g_boardPictures{-1, -1, -1, -1};

bool valid(SideWindow w) { return static_cast<int>(w) >= 0 && static_cast<int>(w) < kWindows; }

}  // namespace

QWidget* SideWindowWidget(SideWindow w, bool load) {
    switch (w) {
    case SideWindow::Score: return load || scoreFormLoaded() ? &scoreForm() : nullptr;
    case SideWindow::Hero: return load || heroFormLoaded() ? &heroForm() : nullptr;
    case SideWindow::frmTishi: return load || tishiFormLoaded() ? &tishiForm() : nullptr;
    case SideWindow::ChuPai: return load || chuPaiFormLoaded() ? &chuPaiForm() : nullptr;
    case SideWindow::frmMingXi: return load || mingXiFormLoaded() ? &mingXiForm() : nullptr;
    case SideWindow::frmExit: return load || exitFormLoaded() ? &exitForm() : nullptr;
    case SideWindow::Information: return load || informationFormLoaded() ? &informationForm() : nullptr;
    default: return ChatSideWindow(w, load);
    }
}

bool HasSideWindowWidget(SideWindow w) {
    switch (w) {
    case SideWindow::Talk:
    case SideWindow::huifu:
    case SideWindow::VosSet:
    case SideWindow::Count: return false;
    default: return true;
    }
}

void ShowSideWindow(SideWindow w) {
    if (!valid(w)) return;
    g_visible[static_cast<std::size_t>(w)] = true;
    if (QWidget* window = SideWindowWidget(w, true)) window->show();
}

void HideSideWindow(SideWindow w) {
    if (!valid(w)) return;
    g_visible[static_cast<std::size_t>(w)] = false;
    if (QWidget* window = SideWindowWidget(w, false)) window->hide();
}

bool SideWindowVisible(SideWindow w) {
    if (!valid(w)) return false;
    if (HasSideWindowWidget(w)) {
        const QWidget* window = SideWindowWidget(w, false);
        return window && window->isVisible();
    }
    return g_visible[static_cast<std::size_t>(w)];
}

void UnloadSideWindow(SideWindow w) {
    if (!valid(w)) return;
    HideSideWindow(w);
    // The next use builds these afresh; the others stay loaded until the program ends.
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

namespace {
std::array<QPoint, static_cast<std::size_t>(SideWindow::Count)> g_sidePlaces{};
}  // namespace

QSize SideWindowSize(SideWindow w) {
    if (const QSize chat = ChatSideWindowSize(w); !chat.isEmpty()) return chat;
    if (QWidget* real = SideWindowWidget(w, true)) return real->size();
    return {300, 200};
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost) {
    if (QWidget* real = SideWindowWidget(w, true)) {
        if (topmost && !real->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            const bool shown = real->isVisible();
            real->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (shown) real->show();
        }
        real->move(topLeft);
        return;
    }
    if (w >= SideWindow::Talk && w < SideWindow::Count) g_sidePlaces[static_cast<std::size_t>(w)] = topLeft;
}

QPoint SideWindowPlace(SideWindow w) {
    if (QWidget* real = SideWindowWidget(w, false)) return real->pos();
    return w >= SideWindow::Talk && w < SideWindow::Count ? g_sidePlaces[static_cast<std::size_t>(w)] : QPoint();
}

}  // namespace tavlo
