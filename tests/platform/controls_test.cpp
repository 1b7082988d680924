/*
 * Checks the picture and label controls on real Qt widgets: fractional geometry, control arrays,
 * enabling, and pictures made on demand. Controls sit on a plain surface widget and clicks are
 * sent to the control's own widget, so the tests cover the way from a mouse event to the handler
 * that receives the control's index.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tavlo;

TEST(Controls, KeepFractionalGeometryAndRoundTheWidget) {
    QWidget surface;
    PictureControl pic(&surface);
    // 565 * 0.78125 is 441.40625, and 72 by 95 becomes 56.25 by 74.21875. The control keeps the
    // fractions while the widget gets whole pixels, so repeated scaling need not build on rounded
    // values.
    pic.Move(10.4, 565.0 * 0.78125, 72 * 0.78125, 95 * 0.78125);
    EXPECT_DOUBLE_EQ(pic.Top(), 441.40625);
    EXPECT_EQ(pic.widget()->geometry(), QRect(10, 441, 56, 74));
}

TEST(Controls, LoadedElementCopiesElementZeroAndStartsHidden) {
    QWidget surface;
    PictureArray cards;
    auto& first = cards.set(0, std::make_unique<PictureControl>(&surface));
    first.setStretch(true);
    first.Move(1, 2, 3, 4);
    int clicked = -1;
    first.onClick = [&](int i) { clicked = i; };
    // Load takes stretch, size and click handler from element 0 but keeps its own index, so the
    // shared handler receives 2. Element 1 stays absent: indexes may have gaps.
    auto& third = cards.Load(2);
    EXPECT_FALSE(third.Visible());
    EXPECT_TRUE(third.Stretch());
    EXPECT_EQ(third.Index(), 2);
    EXPECT_DOUBLE_EQ(third.Height(), 4);
    EXPECT_FALSE(cards.exists(1));
    third.setVisible(true);
    surface.show();
    QTest::mouseClick(third.widget(), Qt::LeftButton);
    EXPECT_EQ(clicked, 2);
}

TEST(Controls, DisabledControlTakesNoMouseInputAndLabelsStayPlainText) {
    QWidget surface;
    PictureControl pic(&surface);
    pic.Move(0, 0, 20, 20);
    int events = 0;
    pic.onClick = [&](int) { ++events; };
    pic.onMouseDown = [&](const MouseArgs&) { ++events; };
    pic.onMouseUp = [&](const MouseArgs&) { ++events; };
    pic.onMouseMove = [&](const MouseArgs&) { ++events; };
    pic.setEnabled(false);
    surface.show();
    QTest::mouseClick(pic.widget(), Qt::LeftButton);
    QTest::mouseClick(pic.widget(), Qt::RightButton);
    QTest::mouseMove(pic.widget(), QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pic.widget(), &move);
    EXPECT_EQ(events, 0);

    // Switched on again, the same click reaches its handlers.
    pic.setEnabled(true);
    QTest::mouseClick(pic.widget(), Qt::LeftButton);
    EXPECT_EQ(events, 3);  // down, up, click

    LabelControl label(&surface);
    label.setCaption("<b>x</b>");
    EXPECT_EQ(label.Caption(), "<b>x</b>");
}

// A picture made later is made once, when first read or shown, and takes its size at once.
TEST(Controls, PictureMadeLaterIsMadeOnceWhenFirstNeeded) {
    QWidget surface;
    PictureControl pic(&surface);
    int made = 0;
    pic.setPictureLater(QSize(30, 20), [&] {
        ++made;
        QPixmap p(30, 20);
        p.fill(Qt::red);
        return p;
    });
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(pic.hasPicture());
    EXPECT_DOUBLE_EQ(pic.Width(), 30);
    EXPECT_DOUBLE_EQ(pic.Height(), 20);
    EXPECT_EQ(pic.Picture().size(), QSize(30, 20));
    // A second read must reuse the picture. Width and Height were answered from the size given
    // with the maker, without calling it.
    pic.Picture();
    EXPECT_EQ(made, 1);
    pic.setPicture(QPixmap(5, 5));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pic.Picture().size(), QSize(5, 5));
}
