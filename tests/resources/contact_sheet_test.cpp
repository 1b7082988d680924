// Lays every picture out on a felt-green sheet in the build folder (contact_sheet.png) so
// the art can be looked at as a whole.
#include "cards/resources.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The picture ids by sheet row, in the order they are drawn. Every id has to be one that GifPixmap
// can load, since a null picture ends the test.
std::vector<std::vector<int>> sheetRows() {
    std::vector<std::vector<int>> rows;
    for (int row = 0; row < 4; ++row) {
        std::vector<int> r;
        // Columns start at 3, so row 0 gives 3 to 15 and row 3 gives 51 to 63. Ids 16, 17 and 18
        // belong to no such run and get their own row below.
        for (int col = 3; col <= 15; ++col) r.push_back(16 * row + col);
        rows.push_back(r);
    }
    rows.push_back({16, 17, 18});
    // Takes 301, 314, 327 and 340, so the last run ends at 352 and leaves 353 and 354 for a short
    // row.
    for (int first = 301; first <= 341; first += 13) {
        std::vector<int> r;
        for (int id = first; id < first + 13; ++id) r.push_back(id);
        rows.push_back(r);
    }
    rows.push_back({353, 354});
    auto range = [](int a, int b) {
        std::vector<int> r;
        for (int id = a; id <= b; ++id) r.push_back(id);
        return r;
    };
    rows.push_back(range(150, 169));
    rows.push_back(range(283, 300));
    rows.push_back({170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 181, 182, 187, 188, 189, 190, 191, 192});
    rows.push_back({280, 281, 282, 516, 517, 518, 519, 850, 851, 852, 853, 854, 855, 856, 857, 858, 859, 860, 861, 862, 863, 864});
    rows.push_back(range(240, 259));
    rows.push_back(range(260, 269));
    rows.push_back(range(270, 279));
    rows.push_back(range(870, 875));
    return rows;
}

TEST(ContactSheet, EveryPictureOnOneSheet) {
    const int width = 2400, gap = 6;
    std::vector<std::vector<QPixmap>> rows;
    int height = gap;
    for (const auto& ids : sheetRows()) {
        std::vector<QPixmap> row;
        int rowHeight = 0, x = gap;
        for (int id : ids) {
            const QPixmap pm = GifPixmap(id);
            ASSERT_FALSE(pm.isNull()) << id;
            // Tested before the picture is placed: at x = 2300 a width of 100 still fits, 101
            // starts a new row.
            if (x + pm.width() > width) {  // wrap long rows
                rows.push_back(row);
                height += rowHeight + gap;
                row.clear();
                rowHeight = 0;
                x = gap;
            }
            row.push_back(pm);
            x += pm.width() + gap;
            rowHeight = std::max(rowHeight, pm.height());
        }
        rows.push_back(row);
        height += rowHeight + gap;
    }
    // The image can be made only now that the first pass has summed the row heights. The drawing
    // pass must use the same gaps, or the last rows fall outside it.
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x1D, 0x6B, 0x3A));
    QPainter p(&sheet);
    int y = gap;
    for (const auto& row : rows) {
        int x = gap, rowHeight = 0;
        for (const QPixmap& pm : row) {
            p.drawPixmap(x, y, pm);
            x += pm.width() + gap;
            rowHeight = std::max(rowHeight, pm.height());
        }
        y += rowHeight + gap;
    }
    p.end();
    const QString out = QDir(QStringLiteral(TAVLO_TEST_BUILD_DIR)).filePath("contact_sheet.png");
    EXPECT_TRUE(sheet.save(out));
}

}  // namespace
}  // namespace tavlo
