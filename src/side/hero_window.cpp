/*
 * Shows the settled hands as five parallel lists and carries out the resets that empty them. A row
 * number stands for the same hand in each list, so a click copies the clicked list's current row
 * and scroll position to the other four, and a double-click turns the row into the number of the
 * board to open. The window is made and registered by the first call of heroForm(); code that must
 * not create it by accident asks heroFormLoaded() first.
 */
#include "side/hero_window.h"

#include "side/score_file.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "side/talk.h"

#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace tavlo {

namespace {

constexpr QSize kSize(655, 454);
constexpr int kListTop = 72, kListHeight = 310;
constexpr int kNumLeft = 8, kNumWidth = 121;
// The columns stand 6 or 7 pixels apart: the first ends at 137 + 121 = 258, before 264, and the
// last at 528 + 121 = 649 of the window's 655.
constexpr int kGradeLefts[4] = {137, 264, 392, 528};
constexpr int kGradeWidths[4] = {121, 121, 129, 121};
const QColor kTotalColour(230, 20, 20);
const QColor kNameColour(255, 230, 40);
const QColor kCaptionColour(255, 236, 170);

// Turns null by itself when the window is deleted, so the next heroForm() builds a new one.
QPointer<HeroForm> g_hero;

int topRow(const QListWidget& l) { return l.verticalScrollBar()->value(); }

// The order matters: setCurrentRow() may scroll the list to bring the row into view, so the scroll
// position is set last and wins. A selected row of -1, or one past the end, leaves this list's
// current row as it was.
void takeRows(QListWidget& l, int selected, int top) {
    if (selected >= 0 && selected < l.count()) l.setCurrentRow(selected);
    l.verticalScrollBar()->setValue(top);
}

}  // namespace

HeroForm::HeroForm() : SideForm(kSize, QStringLiteral("英雄榜"), QStringLiteral("英 雄 榜"), false) {
    setDraggable(true);
    Num = MakeBoardList(this, QRect(kNumLeft, kListTop, kNumWidth, kListHeight), 10.5);
    Label1 = new SideLabel(this, QRect(kNumLeft, 44, kNumWidth, 26), SideFont(10.5, true), kCaptionColour,
                           Qt::AlignCenter);
    Label1->setText(QStringLiteral("局 数"));
    Label2 = new SideLabel(this, QRect(kNumLeft, kListTop + kListHeight + 8, kNumWidth, 30), SideFont(10.5, true),
                           kCaptionColour, Qt::AlignRight | Qt::AlignVCenter);
    Label2->setText(QStringLiteral("输赢总分："));
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Grade[k] = MakeBoardList(this, QRect(kGradeLefts[i], kListTop, kGradeWidths[i], kListHeight), 10.5);
        sunScore[k] = new SideLabel(this, QRect(kGradeLefts[i], kListTop + kListHeight + 8, kGradeWidths[i], 30),
                                    SideFont(12, true), kTotalColour, Qt::AlignCenter);
        auto* tou = new QLabel(this);
        tou->setGeometry(kGradeLefts[i] + 2, 29, 41, 41);
        tou->setScaledContents(true);
        Tou[k] = tou;
        ID[k] = new SideLabel(this, QRect(kGradeLefts[i] + 46, 36, kGradeWidths[i] - 46, 28), SideFont(10.5, true),
                              kNameColour);
    }
    ShowBoardPlayers(ID, Tou);
    for (int k = 0; k <= 4; ++k) {
        QListWidget* l = list(k);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // An item view gets its mouse events through its viewport, so the filter has to sit there
        // and not on the list itself.
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::itemClicked, this, [this, k] { listClicked(k); });
    }
    for (int k = 0; k < 2; ++k) {
        auto* spot = new PictureSpot(this, QRect(598 + 26 * k, 8, 25, 17), PaintCloseSpot(QSize(25, 17), k == 1));
        spot->onClick = [] { HideSideWindow(SideWindow::Hero); };
        Image1[static_cast<std::size_t>(k)] = spot;
    }
    centreOnTable();
    for (QListWidget* g : Grade)
        if (g->count() > 0) g->scrollToItem(g->item(g->count() - 1), QAbstractItemView::PositionAtTop);
}

void HeroForm::listClicked(int k) {
    const QListWidget& from = *list(k);
    const int selected = from.currentRow();
    const int top = topRow(from);
    for (int j = 0; j <= 4; ++j)
        if (j != k) takeRows(*list(j), selected, top);
}

void HeroForm::listDoubleClicked(int k) {
    // Rows count from 0 and boards from 1: the third row, 2, opens board 3. With no current row,
    // -1 becomes 0.
    LoadScoreBoard(list(k)->currentRow() + 1);
    ShowSideWindow(SideWindow::Score);
}

bool HeroForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int k = 0; k <= 4; ++k) {
            QListWidget* l = list(k);
            if (watched != l->viewport()) continue;
            // The row under the pointer is the one opened, selected or not yet.
            const QModelIndex row = l->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Below the last row the index is invalid; the current row then stays, and its hand is
            // the one opened.
            if (row.isValid()) l->setCurrentRow(row.row());
            listDoubleClicked(k);
        }
    return SideForm::eventFilter(watched, event);
}

HeroForm& heroForm() {
    if (!g_hero) {
        g_hero = new HeroForm;
        RegisterSideWindow(SideWindow::Hero, g_hero);
    }
    return *g_hero;
}

bool heroFormLoaded() { return !g_hero.isNull(); }

// Goes through heroForm(), so this creates the window when it is not loaded.
void BlankHeroTotals() {
    for (SideLabel* l : heroForm().sunScore) l->clear();
}

// The two loaded checks keep a reset from creating a window just to empty it.
void ClearScoreAndHero() {
    ClearBoardPlayers();
    if (scoreFormLoaded())
        for (QListWidget* l : scoreForm().State) l->clear();
    if (heroFormLoaded()) {
        HeroForm& h = heroForm();
        for (QListWidget* l : h.Grade) l->clear();
        h.Num->clear();
    }
}

void ClearUnseatedRecords() {
    ClearScoreAndHero();
    HideSideWindow(SideWindow::Score);
    HideSideWindow(SideWindow::Hero);
    // The result is ignored: with no file there, remove() merely returns false.
    QFile::remove(ScoreBoardPath());
    ClearChatLog();
}

}  // namespace tavlo
