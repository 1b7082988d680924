// Hover pictures: loaded once per stay, undone only by the surfaces around the buttons;
// the ready button's start and continue pictures; the own video strip's tooltip; the
// popups that follow the pointer.
#include "table/hover.h"

#include "chrome_fixture.h"
#include "common/state_cards.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "play/resets.h"
#include "table/handlers.h"
#include "table/layout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace tavlo {
namespace {

class Hover : public testing::ChromeTest {
protected:
    static void moveOver(QWidget* w) {
        const QPoint at(2, 2);
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(Hover, OneLoadPerStayUntilTheTableIsCrossed) {
    auto& button = f->AnNiu[3];
    moveOver(button.widget());
    EXPECT_EQ(button.PictureId(), "159");
    EXPECT_TRUE(g_anNiuHover[3]);
    button.setPicture(button.Picture(), "marker");
    moveOver(button.widget());  // still inside: nothing is loaded again
    EXPECT_EQ(button.PictureId(), "marker");
    moveOver(f->Pic1);
    EXPECT_EQ(button.PictureId(), "158");
    EXPECT_FALSE(g_anNiuHover[3]);
}

// Each member's hover and normal picture, as the control shows them.
TEST_F(Hover, PicturesOfEveryFamily) {
    struct Case {
        HoverFamily family;
        int index;
        const char* hover;
        const char* normal;
    };
    const Case cases[] = {
        {HoverFamily::AnNiu, 0, "151", "150"},     {HoverFamily::AnNiu, 1, "153", "152"},
        {HoverFamily::AnNiu, 8, "169", "168"},     {HoverFamily::Operation, 0, "179", "178"},
        {HoverFamily::Operation, 2, "188", "187"}, {HoverFamily::Operation, 4, "192", "191"},
        {HoverFamily::Word1, 0, "518", "516"},     {HoverFamily::Word2, 0, "519", "517"},
        {HoverFamily::ImCmd, 0, "864", "863"},     {HoverFamily::ImCmd, 2, "856", "852"},
        {HoverFamily::ImCmd, 4, "854", "850"},     {HoverFamily::ImCmd, 9, "855", "851"},
        {HoverFamily::ImCmd, 15, "859", "858"},
    };
    for (const Case& c : cases) {
        const HoverPictures p = HoverPicturesOf(c.family, c.index);
        EXPECT_EQ(p.hover, c.hover) << static_cast<int>(c.family) << "/" << c.index;
        EXPECT_EQ(p.normal, c.normal) << static_cast<int>(c.family) << "/" << c.index;
    }
}

// Which surface undoes which hover: the table and the bottom bar the toolbar and play
// buttons, the location bar the phrase buttons, any video strip the video icons; the top
// bar only hides the popups.
TEST_F(Hover, EachSurfaceRestoresItsOwnMembers) {
    auto hoverAll = [&] {
        AnNiu_MouseMove(5);
        Operation_MouseMove(3);
        imgword1_MouseMove();
        imgword2_MouseMove();
        ImCmd_MouseMove(1);
        ImCmd_MouseMove(11);
    };
    auto hovered = [&] {
        return std::vector<bool>{g_anNiuHover[5], g_operationHover[3], g_word1Hover, g_word2Hover, g_imCmdHover[1],
                                g_imCmdHover[11]};
    };
    struct Case {
        const char* surface;
        QWidget* widget;
        std::vector<bool> left;
    };
    const Case cases[] = {
        {"Pic1", f->Pic1, {false, false, true, true, true, true}},
        {"imgDilan", f->imgDilan->widget(), {false, false, true, true, true, true}},
        {"imgDinglan", f->imgDinglan->widget(), {true, true, true, true, true, true}},
        {"imgLocation", f->imgLocation->widget(), {true, true, false, false, true, true}},
        {"PicLocal(2)", f->PicLocal[2].widget(), {true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        hoverAll();
        moveOver(c.widget);
        EXPECT_EQ(hovered(), c.left) << c.surface;
        Pic1_MouseMove();
        imgLocation_MouseMove();
        PicLocal_MouseMove();
    }
    EXPECT_EQ(f->Operation[3].PictureId(), "189");
    EXPECT_EQ(f->ImCmd[11].PictureId(), "858");
}

TEST_F(Hover, ReadyButtonShowsStartPicturesOnlyBeforeTheFirstGame) {
    auto& ready = f->AnNiu[kReadyButton];
    juNum = 0;
    g_firstGame = true;
    AnNiu_MouseMove(kReadyButton);
    EXPECT_EQ(ready.PictureId(), "155");
    imgDilan_MouseMove();
    EXPECT_EQ(ready.PictureId(), "154");

    g_firstGame = false;  // the first press
    AnNiu_MouseMove(kReadyButton);
    EXPECT_EQ(ready.PictureId(), "157");
    Pic1_MouseMove();
    EXPECT_EQ(ready.PictureId(), "156");

    juNum = 1;
    g_firstGame = true;
    AnNiu_MouseMove(kReadyButton);
    imgDilan_MouseMove();
    EXPECT_EQ(ready.PictureId(), "156");
}

TEST_F(Hover, AMissingPictureStillMarksTheStay) {
    g_gifAnNiu[13] = QString();  // toolbar button 5's hover
    auto& button = f->AnNiu[5];
    const QString before = button.PictureId();
    AnNiu_MouseMove(5);
    EXPECT_EQ(button.PictureId(), before);
    EXPECT_TRUE(g_anNiuHover[5]);
}

TEST_F(Hover, OwnStripTooltipFollowsEveryMove) {
    const auto& strip = f->PicLocal[0];
    struct Case {
        int icon;
        const char* text;
        double width;
    };
    for (const Case& c : {Case{0, "像册", 28}, Case{1, "放大", 28}, Case{2, "拍照", 28}, Case{3, "Harvel", 54}}) {
        const auto& icon = f->ImCmd[c.icon];
        for (int move = 0; move < 2; ++move) {
            f->Tiplbl->setVisible(false);
            moveOver(icon.widget());
            EXPECT_TRUE(f->Tiplbl->Visible()) << c.icon << " move " << move;
        }
        EXPECT_EQ(f->Tiplbl->Caption(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(f->Tiplbl->Width(), c.width);
        EXPECT_DOUBLE_EQ(f->Tiplbl->Left(), strip.Left() + icon.Left() + icon.Width());
        EXPECT_DOUBLE_EQ(f->Tiplbl->Top(), strip.Top() + 10);
    }
    ImCmd_MouseMove(5);  // a seat strip's icon has no tooltip box
    EXPECT_EQ(f->Tiplbl->Caption(), QStringLiteral("Harvel"));
    moveOver(f->PicLocal[0].widget());
    EXPECT_FALSE(f->Tiplbl->Visible());
}

TEST_F(Hover, PopupsShowOverTheirSpotsAndHideOverTheTableAndBars) {
    for (QWidget* surface : {static_cast<QWidget*>(f->Pic1), f->imgDilan->widget(), f->imgDinglan->widget()}) {
        moveOver(f->imgJishu->widget());
        EXPECT_TRUE(SideWindowVisible(SideWindow::frmMingXi));
        ShowSideWindow(SideWindow::Information);
        moveOver(surface);
        EXPECT_FALSE(SideWindowVisible(SideWindow::frmMingXi));
        EXPECT_FALSE(SideWindowVisible(SideWindow::Information));
    }
    ShowSideWindow(SideWindow::frmMingXi);
    moveOver(f->imgLocation->widget());  // not one of the popups' surfaces
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmMingXi));
}

// The detail popup follows the pointer over its spot on every screen: it opens beside the
// pointer, never under it and never at the screen's corner over the left seat, and moves
// with it.
TEST_F(Hover, DetailPopupFollowsThePointerOverItsSpot) {
    for (QSize screen : {QSize(1024, 768), QSize(1280, 1024), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        destroyMainForm();
        build(screen);
        ResetForNewHand();  // places the spot in the small layout
        const QWidget* spot = f->imgJishu->widget();
        ASSERT_TRUE(spot->isVisible());
        QPoint last;
        for (QPoint inSpot : {QPoint(5, 5), spot->rect().bottomRight() - QPoint(5, 5)}) {
            const QPoint at = spot->mapTo(f, inSpot);
            QTest::mouseMove(f->windowHandle(), at);
            ASSERT_TRUE(SideWindowVisible(SideWindow::frmMingXi));
            const QRect popup(SideWindowPlace(SideWindow::frmMingXi), SideWindowSize(SideWindow::frmMingXi));
            const QPoint pointer = f->mapToGlobal(at);
            EXPECT_FALSE(popup.contains(pointer));
            EXPECT_LE((popup.bottomLeft() - pointer).manhattanLength(), 40);
            EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(popup));
            if (!last.isNull()) {
                EXPECT_EQ(popup.topLeft() - last, at - spot->mapTo(f, QPoint(5, 5)));
            }
            last = popup.topLeft();
        }
        HideSideWindow(SideWindow::frmMingXi);
    }
}

}  // namespace
}  // namespace tavlo
