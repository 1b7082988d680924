/*
 * Opens the information window over a seat when the pointer moves over its avatar or video box,
 * and shows or hides the advert view. Both mouse handlers end in showCard, which works out the
 * place in design units and then places the window, asks for its values by signal and shows it, in
 * that order. The advert handlers share g_advertFailed: once an error sets it, a later page
 * completion no longer shows the view.
 */
#include "table/player_card_place.h"

#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/state_table.h"
#include "table/frame.h"
#include "table/handlers.h"
#include "table/mainform.h"
#include "table/side_window_registry.h"
#include "table/table_events.h"

#include <cmath>
#include <cstdint>

namespace tavlo {

namespace {

constexpr double kAvatarDown = 0.11;
constexpr double kVideoDown = 0.14;
constexpr double kOwnDown = 0.42;
constexpr double kOwnDownSmall = 0.30;
constexpr int kSignificantDigits = 15;
constexpr double kBrowserInset = 2;

double units(int pixels) { return pixels * DesignUnitsPerPixel; }

void showCard(int i, CardTrigger from) {
    if (i < 0 || i > 3) return;
    const PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(i)];
    // A card already open stays where it is, so repeated mouse moves neither shift it nor ask for
    // its values again. A seat without a nickname gets no card.
    if (SideWindowVisible(SideWindow::Information) || p.nickName.isEmpty()) return;
    MainForm& f = mainForm();
    PlaceSideWindow(SideWindow::Information, PlayerCardPlace(i, from, f.geometry(), f.Pic1->pos(), g_scaleX < 1.0f), false);
    // Emitted before the show, so a directly connected listener can fill the card before it
    // appears.
    emit tableEvents().playerCardAsked(i);
    ShowSideWindow(SideWindow::Information);
}

}  // namespace

QPoint PlayerCardPlace(int i, CardTrigger from, const QRect& window, const QPoint& surface, bool smallLayout) {
    const double w = units(window.width()), h = units(window.height());
    double left = units(surface.x()) + units(window.left());
    double top = units(surface.y()) + units(window.top());
    if (i == 0) {
        top += (smallLayout ? kOwnDownSmall : kOwnDown) * h;
    } else {
        // The window width share rounds half to even before the whole-number division.
        const auto share = static_cast<std::int64_t>(std::nearbyint((i - 1) * w));
        // With a 1024-pixel window w is 15360, so seats 1, 2 and 3 add 0, 5120 and 10240 units: 0,
        // 341 and 683 pixels when the offsets are 0.
        left += static_cast<double>(share / 3);
        top += (from == CardTrigger::VideoBox ? kVideoDown : kAvatarDown) * h;
    }
    return {static_cast<int>(std::lround(left / DesignUnitsPerPixel)), static_cast<int>(std::lround(top / DesignUnitsPerPixel))};
}

QString CardNumberText(double value) {
    if (value == 0) return QStringLiteral("0");  // no "-0"
    // Fifteen significant digits hide binary noise (0.1 + 0.2 gives 0.3); from 1e15 upwards the
    // text turns to exponent form.
    return QString::number(value, 'g', kSignificantDigits);
}

void Tou_MouseMove(int index) { showCard(index, CardTrigger::Avatar); }

void vshow_MouseMove(int index) {
    if (index >= 1 && index <= 3) showCard(index, CardTrigger::VideoBox);
}

// The first navigation error hides the advert for the rest of the run.
void WebBrowser1_DocumentComplete() {
    if (g_advertFailed) return;
    MainForm& f = mainForm();
    f.WebBrowser1.Move(f.Bird->Left() + kBrowserInset, f.Bird->Top() + kBrowserInset);
    f.WebBrowser1.setVisible(true);
    f.WebBrowser1.ZOrderFront();
}

void WebBrowser1_NavigateError() {
    mainForm().WebBrowser1.setVisible(false);
    g_advertFailed = true;
}

}  // namespace tavlo
