/*
 * Builds the score board window once and keeps it for later calls. The constructor lays out four
 * player columns, fills ID and Tou, then has ShowBoardPlayers put in the current names and
 * portraits. scoreForm() creates and registers the window when there is none, while
 * scoreFormLoaded() asks without creating it. ListLines and SetListLines carry the lines between
 * the list boxes and the history file's code.
 */
#include "side/score_window.h"

#include "side/side_windows.h"

#include <QPainter>
#include <QPointer>

namespace tavlo {

namespace {

constexpr QSize kSize(639, 480);
constexpr int kColumnLefts[4] = {8, 168, 328, 488};
constexpr int kFooterLefts[4] = {7, 168, 328, 490};
constexpr int kColumnTop = 88, kColumnWidth = 145, kColumnHeight = 326;
constexpr int kFooterTop = 424, kFooterHeight = 50;
// The settlement writes the names black or red, so they stand on a light band.
const QColor kNameColour(176, 112, 0);
const QColor kNameBand(250, 228, 176);

// A QPointer turns null when its window is deleted, so scoreForm() then builds a new one instead
// of returning a dangling reference.
QPointer<ScoreForm> g_score;

}  // namespace

QListWidget* MakeBoardList(QWidget* parent, const QRect& place, double points) {
    auto* list = new QListWidget(parent);
    list->setGeometry(place);
    list->setFont(SideFont(points, true));
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    QPalette p = list->palette();
    p.setColor(QPalette::Base, QColor(255, 222, 173));
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    return list;
}

QStringList ListLines(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

void SetListLines(QListWidget& list, const QStringList& lines) {
    list.clear();
    list.addItems(lines);
}

QColor ListColour(const QListWidget& list) { return list.palette().color(QPalette::Text); }

void SetListColour(QListWidget& list, const QColor& colour) {
    QPalette p = list.palette();
    p.setColor(QPalette::Text, colour);
    list.setPalette(p);
}

ScoreForm::ScoreForm() : SideForm(kSize, QStringLiteral("战绩板"), QStringLiteral("战 绩 板"), false) {
    setDraggable(true);
    {
        // The inner block ends the painter before background_ is used elsewhere; a pixmap should
        // not be copied or drawn while it is being painted on.
        QPainter p(&background_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kNameBand);
        for (int left : kColumnLefts) p.drawRoundedRect(QRectF(left, 36, kColumnWidth, 46), 5, 5);
    }
    for (int i = 0; i < 4; ++i) {
        State[static_cast<std::size_t>(i)] =
            MakeBoardList(this, QRect(kColumnLefts[i], kColumnTop, kColumnWidth, kColumnHeight), 9);
        // The footer of column i is State[i + 4]: column 2 owns State[2] and State[6].
        State[static_cast<std::size_t>(i + 4)] =
            MakeBoardList(this, QRect(kFooterLefts[i], kFooterTop, kColumnWidth, kFooterHeight), 9);
        auto* tou = new QLabel(this);
        tou->setGeometry(kColumnLefts[i] + 4, 38, 45, 41);
        tou->setScaledContents(true);
        Tou[static_cast<std::size_t>(i)] = tou;
        // The name starts 52 pixels in, clear of the portrait, which ends at 4 + 45 = 49.
        ID[static_cast<std::size_t>(i)] = new SideLabel(this, QRect(kColumnLefts[i] + 52, 44, 92, 30),
                                                        SideFont(10.5, true), kNameColour);
    }
    // ShowBoardPlayers dereferences all the ID and Tou pointers, so it must come after the loop
    // that creates them.
    ShowBoardPlayers(ID, Tou);
    for (int k = 0; k < 2; ++k) {
        // k = 0 gives the bar at x = 592 and k = 1 the cross at x = 616; both only hide the
        // window, so its lines are kept.
        auto* spot = new PictureSpot(this, QRect(592 + 24 * k, 8, 25, 25), PaintCloseSpot(QSize(25, 25), k == 1));
        spot->onClick = [] { HideSideWindow(SideWindow::Score); };
        Image1[static_cast<std::size_t>(k)] = spot;
    }
    centreOnTable();
}

ScoreForm& scoreForm() {
    if (!g_score) {
        g_score = new ScoreForm;
        RegisterSideWindow(SideWindow::Score, g_score);
    }
    return *g_score;
}

bool scoreFormLoaded() { return !g_score.isNull(); }

}  // namespace tavlo
