#include "table/hover.h"

#include "common/state_cards.h"
#include "common/state_link_pure.h"
#include "common/state_table.h"
#include "platform/screen.h"
#include "table/build.h"
#include "table/handlers.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/side_window_registry.h"
#include "table/toolbar.h"

namespace tavlo {

namespace {

// Pictures of their own: the quick-phrase buttons and the own strip's album icon.
constexpr int kWord1Normal = 516, kWord2Normal = 517, kWord1Hover = 518, kWord2Hover = 519;
constexpr int kAlbumNormal = 863, kAlbumHover = 864;

constexpr int kOwnStripIcons = 4;
constexpr int kIconsPerStrip = 4;
constexpr int kFriendIcon = 3;  // last icon of a seat strip: add as friend

// The detail popup's lower-left corner stands this far above and right of the pointer.
constexpr int kPopupGap = 12;

constexpr double kTipTop = 10;
constexpr double kTipHeight = 14;

// PicLocal restores the video icons in this order: the own strip, the first three icons of
// each seat strip, then the seats' friend icons.
constexpr int kImCmdRestoreOrder[ImCmdCount] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 7, 11, 15};

QString gif(const auto& table, int i) { return table[static_cast<std::size_t>(i)]; }
QString id(int resource) { return QString::number(resource); }

struct Member {
    PictureControl* control;
    bool* flag;
};

Member memberOf(HoverFamily family, int index) {
    MainForm& f = mainForm();
    switch (family) {
    case HoverFamily::AnNiu:
        return {f.AnNiu.exists(index) ? &f.AnNiu[index] : nullptr, &g_anNiuHover[static_cast<std::size_t>(index)]};
    case HoverFamily::Operation:
        return {f.Operation.exists(index) ? &f.Operation[index] : nullptr,
                &g_operationHover[static_cast<std::size_t>(index)]};
    case HoverFamily::Word1: return {f.imgword1.get(), &g_word1Hover};
    case HoverFamily::Word2: return {f.imgword2.get(), &g_word2Hover};
    case HoverFamily::ImCmd:
        return {f.ImCmd.exists(index) ? &f.ImCmd[index] : nullptr, &g_imCmdHover[static_cast<std::size_t>(index)]};
    }
    return {nullptr, nullptr};
}

bool validIndex(HoverFamily family, int index) {
    switch (family) {
    case HoverFamily::AnNiu: return index >= 0 && index < AnNiuCount;
    case HoverFamily::Operation: return index >= 0 && index < OperationCount;
    case HoverFamily::ImCmd: return index >= 0 && index < ImCmdCount;
    default: return index == 0;
    }
}

// A missing picture leaves the control as it is; the flag is set all the same, so the
// hover is not tried again before a restore.
void enter(HoverFamily family, int index) {
    if (!validIndex(family, index)) return;
    const Member m = memberOf(family, index);
    if (!m.control || *m.flag) return;
    *m.flag = true;
    LoadTablePicture(HoverPicturesOf(family, index).hover, *m.control);
}

void leave(HoverFamily family, int index) {
    const Member m = memberOf(family, index);
    if (!m.control || !*m.flag) return;
    *m.flag = false;
    LoadTablePicture(HoverPicturesOf(family, index).normal, *m.control);
}

void hidePopups() {
    for (SideWindow w : {SideWindow::Information, SideWindow::frmMingXi})
        if (SideWindowVisible(w)) HideSideWindow(w);
}

// The move handler of the table surface and of the bottom bar.
void restoreButtons() {
    for (int i = 0; i < AnNiuCount; ++i) leave(HoverFamily::AnNiu, i);
    for (int i = 0; i < OperationCount; ++i) leave(HoverFamily::Operation, i);
    hidePopups();
}

void showOwnStripTip(int icon) {
    MainForm& f = mainForm();
    LabelControl& tip = *f.Tiplbl;
    const PictureControl& strip = f.PicLocal[0];
    const PictureControl& c = f.ImCmd[icon];
    tip.setCaption(OwnStripTip(icon));
    tip.Move(strip.Left() + c.Left() + c.Width(), strip.Top() + kTipTop * g_scaleY, OwnStripTipWidth(icon) * g_scaleX,
             kTipHeight * g_scaleY);
    tip.setVisible(true);
    tip.ZOrderFront();
}

}  // namespace

HoverPictures HoverPicturesOf(HoverFamily family, int i) {
    switch (family) {
    case HoverFamily::AnNiu:
        if (i == kReadyButton) {
            const bool start = ReadyShowsStart();
            return {gif(g_gifAnNiu, start ? 5 : 7), gif(g_gifAnNiu, start ? 4 : 6)};
        }
        if (i < kReadyButton) return {gif(g_gifAnNiu, 2 * i + 1), gif(g_gifAnNiu, 2 * i)};
        return {gif(g_gifAnNiu, 2 * i + 3), gif(g_gifAnNiu, 2 * i + 2)};
    case HoverFamily::Operation: return {gif(g_gifOperation, 2 * i + 1), gif(g_gifOperation, 2 * i)};
    case HoverFamily::Word1: return {id(kWord1Hover), id(kWord1Normal)};
    case HoverFamily::Word2: return {id(kWord2Hover), id(kWord2Normal)};
    case HoverFamily::ImCmd: {
        if (i == 0) return {id(kAlbumHover), id(kAlbumNormal)};
        if (i < kOwnStripIcons) return {gif(g_gifImCmd, i + 4), gif(g_gifImCmd, i)};
        const int k = i % kIconsPerStrip;
        if (k == kFriendIcon) return {gif(g_gifImCmd, 9), gif(g_gifImCmd, 8)};
        return {gif(g_gifImCmd, k + 4), gif(g_gifImCmd, k)};
    }
    }
    return {};
}

QString OwnStripTip(int icon) {
    static const QString tips[kOwnStripIcons] = {QStringLiteral("像册"), QStringLiteral("放大"), QStringLiteral("拍照"),
                                                 QStringLiteral("Harvel")};
    return icon >= 0 && icon < kOwnStripIcons ? tips[icon] : QString();
}

double OwnStripTipWidth(int icon) { return icon == 3 ? 54 : 28; }

void StyleTooltipBox(LabelControl& tip) {
    tip.setBackColor(QColor(255, 255, 225));
    tip.setForeColor(Qt::black);
    tip.setAlignment(Qt::AlignCenter);
    QFont font = tip.Font();
    font.setPixelSize(11);
    tip.setFont(font);
}

void AnNiu_MouseMove(int index) { enter(HoverFamily::AnNiu, index); }
void Operation_MouseMove(int index) { enter(HoverFamily::Operation, index); }
void imgword1_MouseMove() { enter(HoverFamily::Word1, 0); }
void imgword2_MouseMove() { enter(HoverFamily::Word2, 0); }

// The own strip's tooltip follows every move, even while the hover picture stays.
void ImCmd_MouseMove(int index) {
    enter(HoverFamily::ImCmd, index);
    if (index >= 0 && index < kOwnStripIcons) showOwnStripTip(index);
}

void Pic1_MouseMove() { restoreButtons(); }
void imgDilan_MouseMove() { restoreButtons(); }
void imgDinglan_MouseMove() { hidePopups(); }

void imgLocation_MouseMove() {
    leave(HoverFamily::Word1, 0);
    leave(HoverFamily::Word2, 0);
}

void PicLocal_MouseMove() {
    LabelControl& tip = *mainForm().Tiplbl;
    if (tip.Visible()) tip.setVisible(false);
    for (int i : kImCmdRestoreOrder) leave(HoverFamily::ImCmd, i);
}

// The detail popup follows the pointer over its spot, beside the pointer rather than under
// it (it would take the moves that hide it again), and stays on the screen.
void imgJishu_MouseMove(const MouseArgs& args) {
    const QWidget* spot = mainForm().imgJishu->widget();
    const QPoint pointer = spot->mapToGlobal(QPointF(args.x, args.y)).toPoint();
    const QSize size = SideWindowSize(SideWindow::frmMingXi);
    const QPoint wanted(pointer.x() + kPopupGap, pointer.y() - kPopupGap - size.height());
    PlaceSideWindow(SideWindow::frmMingXi, KeptInside(ScreenAvailableArea(), wanted, size), false);
    ShowSideWindow(SideWindow::frmMingXi);
}

}  // namespace tavlo
