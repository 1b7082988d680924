#include "side/side_windows.h"

#include "side/chat_windows.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace tavlo {

namespace {

constexpr int kWindows = static_cast<int>(SideWindow::Count);
std::array<bool, kWindows> g_visible{};
std::array<QString, 2> g_tishi;
std::array<QString, 6> g_mingXi;
std::array<QString, 9> g_information;
std::array<QString, 4> g_boardNames;
std::array<int, 4> g_boardPictures{-1, -1, -1, -1};

// The notice is a real topmost window; the others are only tracked here until their
// own windows exist.
QPointer<QWidget> g_tishiWindow;
std::array<QPointer<QLabel>, 2> g_tishiLabels;

QWidget& tishiWindow() {
    if (!g_tishiWindow) {
        auto* w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(w);
        for (int i = 0; i < 2; ++i) {
            auto* l = new QLabel(w);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignCenter);
            layout->addWidget(l);
            g_tishiLabels[static_cast<std::size_t>(i)] = l;
        }
        w->resize(260, 80);
        g_tishiWindow = w;
    }
    return *g_tishiWindow;
}

bool valid(SideWindow w) { return static_cast<int>(w) >= 0 && static_cast<int>(w) < kWindows; }

}  // namespace

void ShowSideWindow(SideWindow w) {
    if (!valid(w)) return;
    g_visible[static_cast<std::size_t>(w)] = true;
    if (w == SideWindow::frmTishi) tishiWindow().show();
    if (QWidget* chat = ChatSideWindow(w, true)) chat->show();
}

void HideSideWindow(SideWindow w) {
    if (!valid(w)) return;
    g_visible[static_cast<std::size_t>(w)] = false;
    if (w == SideWindow::frmTishi && g_tishiWindow) g_tishiWindow->hide();
    if (QWidget* chat = ChatSideWindow(w, false)) chat->hide();
}

void UnloadSideWindow(SideWindow w) {
    if (!valid(w)) return;
    HideSideWindow(w);
    if (w == SideWindow::Information) g_information.fill(QString());
}

bool SideWindowVisible(SideWindow w) { return valid(w) && g_visible[static_cast<std::size_t>(w)]; }

void SetTishiLine(int index, const QString& text) {
    if (index < 0 || index > 1) return;
    g_tishi[static_cast<std::size_t>(index)] = text;
    tishiWindow();
    if (auto& l = g_tishiLabels[static_cast<std::size_t>(index)]) l->setText(text);
}

QString TishiLine(int index) { return index >= 0 && index <= 1 ? g_tishi[static_cast<std::size_t>(index)] : QString(); }

void TishiToFront() {
    if (g_tishiWindow) g_tishiWindow->raise();
}

void SetMingXiCaption(int index, const QString& text) {
    if (index < 0 || index > 5) return;
    g_mingXi[static_cast<std::size_t>(index)] = text;
}

QString MingXiCaption(int index) { return index >= 0 && index <= 5 ? g_mingXi[static_cast<std::size_t>(index)] : QString(); }

void SetInformationValue(int index, const QString& text) {
    if (index < 0 || index > 8) return;
    g_information[static_cast<std::size_t>(index)] = text;
}

QString InformationValue(int index) {
    return index >= 0 && index <= 8 ? g_information[static_cast<std::size_t>(index)] : QString();
}

void SetBoardPlayer(int rel, const QString& nickName, int pictureId) {
    if (rel < 0 || rel > 3) return;
    g_boardNames[static_cast<std::size_t>(rel)] = nickName;
    g_boardPictures[static_cast<std::size_t>(rel)] = pictureId;
}

QString BoardPlayerName(int rel) { return rel >= 0 && rel <= 3 ? g_boardNames[static_cast<std::size_t>(rel)] : QString(); }
int BoardPlayerPicture(int rel) { return rel >= 0 && rel <= 3 ? g_boardPictures[static_cast<std::size_t>(rel)] : -1; }

}  // namespace tavlo
