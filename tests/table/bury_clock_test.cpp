// The clock of the bury phase on the dealer's own table, where it stands over the corner of
// the sort button: a three-digit countdown from the server shows all of its digits, inside
// the clock picture. Judged by the pixels of the table window.
#include "kitty_table.h"

#include <QImage>
#include <QPainter>

namespace tavlo {
namespace {

using BuryClock = testing::KittyTable;

bool digitGreen(QRgb c) { return qGreen(c) > 160 && qRed(c) < 100 && qBlue(c) < 100; }

struct GreenPixels {
    int count = 0;
    int left = -1, right = -1;  // the columns of the leftmost and rightmost green pixel
};

GreenPixels greenIn(const QImage& img, const QRect& area) {
    GreenPixels g;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!digitGreen(img.pixel(x, y))) continue;
            ++g.count;
            if (g.left < 0 || x < g.left) g.left = x;
            g.right = std::max(g.right, x);
        }
    return g;
}

// The text as the seconds label paints it, whole, on black.
GreenPixels greenOfText(const QString& text, const QFont& font) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(0, 255, 0));
    p.drawText(img.rect(), Qt::AlignCenter, text);
    p.end();
    return greenIn(img, img.rect());
}

QRect inWindow(MainForm& f, const Control& c) {
    const QWidget* w = c.widget();
    return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
}

TEST_F(BuryClock, EveryDigitOfTheSecondsShowsInsideTheClock) {
    struct Case {
        QSize screen;
        int seconds;
    } cases[] = {{{1024, 768}, 109}, {{1024, 768}, 255}, {{1024, 768}, 30}, {{800, 600}, 109}, {{800, 600}, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 wide, %2 s").arg(c.screen.width()).arg(c.seconds).toStdString());
        MainForm& f = tableWithKitty(c.screen, c.seconds);
        ASSERT_EQ(f.Number->Caption(), QString::number(c.seconds));
        const QRect clock = inWindow(f, *f.Time_Img);
        const QRect sort = inWindow(f, f.Operation[2]);
        if (c.screen.width() == 1024) {
            ASSERT_TRUE(clock.intersects(sort));  // the design's overlap
        }

        const GreenPixels shown = greenIn(f.grab().toImage(), clock);
        const GreenPixels whole = greenOfText(QString::number(c.seconds), f.Number->Font());
        EXPECT_GE(shown.count, whole.count * 9 / 10) << shown.count << " of " << whole.count;
        EXPECT_GE(shown.right - shown.left + 1, whole.right - whole.left - 1);
        // The digits stand centred where the design's seconds box (24 pixels wide, 48 right
        // of the clock's left edge) is centred.
        const double centre = clock.left() + (48 + 12) * g_scaleX;
        EXPECT_NEAR((shown.left + shown.right + 1) / 2.0, centre, 2.5);
    }
}

}  // namespace
}  // namespace tavlo
