// A list box of one-line entries, all one row high, for a log that grows without bound:
// adding a line, scrolling to it and painting cost the same however many lines it holds
// (an item view lays out every row again at each insertion).
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavlo {

class LineList : public QAbstractScrollArea {
public:
    explicit LineList(QWidget* parent = nullptr);

    void addItem(const QString& text);
    void clear();
    int count() const { return static_cast<int>(lines_.size()); }
    QString text(int row) const;

    // The first row shown. Setting it scrolls as a list box does: the row goes to the top
    // unless the list would then end above its foot, in which case the last page shows.
    int topIndex() const;
    void setTopIndex(int row);
    // The width a row's text may take, whether the scroll bar shows or not.
    int textWidth() const;
    // The row at a point of the viewport; -1 below the last row.
    int rowAt(int y) const;
    // The selected row; -1 for none.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int rowHeight() const;
    int fullRows() const;
    void updateRange();

    std::vector<QString> lines_;
    int current_ = -1;
};

}  // namespace tavlo
