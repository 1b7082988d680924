/*
 * A list box that keeps its lines as plain strings and draws just the rows in view. The vertical
 * scroll bar's value is itself the index of the first row shown, so scrolling, hit testing and
 * painting all start from topIndex() and a row height taken from the font. Whatever changes the
 * number of lines, the viewport's height or the font has to call updateRange(), or the bar's
 * limits no longer fit. The selection is one index, -1 when there is none.
 */
#include "side/line_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tavlo {

namespace {
constexpr int kTextMargin = 3;  // left of the text, as an item view's row has it
}

LineList::LineList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    updateRange();
}

void LineList::addItem(const QString& text) {
    lines_.push_back(text);
    updateRange();
    const int row = count() - 1;
    // Repaints just when the new row is in view, the partly visible one at the foot included: with
    // 10 full rows and top row 5, row 15 repaints and row 16 does not.
    if (row - topIndex() <= fullRows()) viewport()->update();
}

void LineList::clear() {
    lines_.clear();
    current_ = -1;
    updateRange();
    viewport()->update();
}

QString LineList::text(int row) const {
    return row >= 0 && row < count() ? lines_[static_cast<std::size_t>(row)] : QString();
}

int LineList::topIndex() const { return verticalScrollBar()->value(); }

// The scroll bar clamps the value to its range: the last page at most.
void LineList::setTopIndex(int row) { verticalScrollBar()->setValue(std::max(row, 0)); }

// The scroll bar takes its width from the viewport once the rows outgrow the list.
int LineList::textWidth() const {
    return contentsRect().width() - verticalScrollBar()->sizeHint().width() - 2 * kTextMargin;
}

int LineList::rowAt(int y) const {
    if (y < 0) return -1;
    // With rows 16 pixels high and top row 20, y = 40 gives 20 + 2 = 22.
    const int row = topIndex() + y / rowHeight();
    return row < count() ? row : -1;
}

void LineList::setCurrentRow(int row) {
    current_ = row >= 0 && row < count() ? row : -1;
    if (current_ >= 0) {
        // Scrolls no further than needed: a row above the view becomes the first, one below it the
        // last full row. With 10 full rows, row 25 sets the top to 16.
        if (current_ < topIndex())
            setTopIndex(current_);
        else if (current_ >= topIndex() + fullRows())
            setTopIndex(current_ - fullRows() + 1);
    }
    viewport()->update();
}

// At least 1, as other methods divide by it.
int LineList::rowHeight() const { return std::max(fontMetrics().height(), 1); }

// At least 1 even when the viewport is lower than a row, so that paging still moves.
int LineList::fullRows() const { return std::max(viewport()->height() / rowHeight(), 1); }

void LineList::updateRange() {
    QScrollBar& bar = *verticalScrollBar();
    bar.setPageStep(fullRows());
    // The highest value puts the last line at the foot: 25 lines with 10 full rows give 15,
    // showing rows 15 to 24. When all lines fit, the range is 0 to 0.
    bar.setRange(0, std::max(count() - fullRows(), 0));
}

void LineList::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int h = rowHeight();
    const int width = viewport()->width();
    // The extra row is the one cut off at the foot; count() stops the loop at the last line.
    const int last = std::min(count(), topIndex() + viewport()->height() / h + 1);
    for (int row = topIndex(), y = 0; row < last; ++row, y += h) {
        const QRect place(0, y, width, h);
        const bool selected = row == current_;
        if (selected) p.fillRect(place, palette().brush(QPalette::Highlight));
        p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(place.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   lines_[static_cast<std::size_t>(row)]);
    }
}

void LineList::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (const int row = rowAt(e->position().toPoint().y()); row >= 0) setCurrentRow(row);
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void LineList::keyPressEvent(QKeyEvent* e) {
    const int page = fullRows();
    // Without a selection this is -1, so both Up and Down go to row 0.
    int row = current_;
    switch (e->key()) {
    case Qt::Key_Up: row = std::max(row - 1, 0); break;
    case Qt::Key_Down: row = row + 1; break;
    case Qt::Key_PageUp: row = std::max(row - page, 0); break;
    case Qt::Key_PageDown: row = row + page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count() - 1; break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    // Down, PageDown and End are held to the last row here. An empty list keeps no selection, but
    // the key still counts as handled.
    if (count() > 0) setCurrentRow(std::min(row, count() - 1));
    e->accept();
}

void LineList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateRange();
}

void LineList::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    // A new font changes the row height, and with it the number of full rows.
    if (e->type() == QEvent::FontChange) updateRange();
}

}  // namespace tavlo
