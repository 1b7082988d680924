// Places of the table's controls after construction, per layout, read from the stored
// fractional values.
#include "common/state_commands.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/waits.h"
#include "platform/media_loader.h"
#include "play/resets.h"
#include "support/fake_video.h"
#include "table/clock_view.h"
#include "table/layout.h"
#include "table/sysmsg.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace tavlo;
using tavlo::testing::BuildTableFor;

namespace {

// The box of one control as its accessors report it. The members are doubles because the small
// layout yields fractions such as 7.8125, which integers would cut off.
struct Geo {
    double left, top, width, height;
};

// A template, so that every control type with these four accessors can be measured by the same
// rows, whether it is a picture, a label or a video view. The braces fill Geo by position, so the
// order here must stay that of its members.
template <class C>
Geo geo(const C& c) {
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// One row of an expected-geometry table. The getter receives the form as an argument, so the
// lambdas in the rows capture nothing and the control is read only when the row is checked.
struct Golden {
    const char* name;
    std::function<Geo(MainForm&)> get;
    Geo want;
};

// Checks every row with EXPECT, so one misplaced control doesn't hide the others. The comparison
// allows a few units in the last place, which lets a row state its value as a computed product
// instead of a rounded literal.
void expectGolden(MainForm& f, const std::vector<Golden>& table) {
    for (const auto& g : table) {
        const Geo got = g.get(f);
        // Adds the row's name to any failure below. It lasts until the end of this pass of the
        // loop, so names don't pile up.
        SCOPED_TRACE(g.name);
        EXPECT_DOUBLE_EQ(got.left, g.want.left);
        EXPECT_DOUBLE_EQ(got.top, g.want.top);
        EXPECT_DOUBLE_EQ(got.width, g.want.width);
        EXPECT_DOUBLE_EQ(got.height, g.want.height);
    }
}

}  // namespace

TEST(TableGeometry, FullSizeLayout) {
    MainForm& f = BuildTableFor({1024, 768});
    // Neighbouring kitty cards are 0.22 of a card width apart, 0.22 * 90 = 19.8, so they overlap.
    // Card 7 therefore stands at 450 + 7 * 19.8 = 588.6.
    const double kittyStep = 0.22 * 90;
    // Several rows depend on each other and must be changed together. Operation(1) lies 1.3 button
    // widths left of Operation(0), 500 - 1.3 * 60 = 422. The second message line starts where the
    // first ends, 696 + 13 = 709. The camera view shares the left, top and width of Tou(0) but is
    // 7 pixels shorter, 90 - 7 = 83.
    expectGolden(f, {
        {"Tou(0)", [](MainForm& m) { return geo(m.Tou[0]); }, {10, 668, 85, 90}},
        {"Tou(3)", [](MainForm& m) { return geo(m.Tou[3]); }, {693, 15, 70, 62}},
        {"ImgKuang(2)", [](MainForm& m) { return geo(m.ImgKuang[2]); }, {342, 3, 126, 105}},
        {"vshow(2)", [](MainForm& m) { return geo(m.vshow[2]); }, {347, 8, 116, 95}},
        {"PicLocal(0)", [](MainForm& m) { return geo(m.PicLocal[0]); }, {9, 742, 87, 17}},
        {"PicLocal(3)", [](MainForm& m) { return geo(m.PicLocal[3]); }, {811, 88, 145, 17}},
        {"ImCmd(7)", [](MainForm& m) { return geo(m.ImCmd[7]); }, {104, 0, 16, 14}},
        {"ImgShow(3)", [](MainForm& m) { return geo(m.ImgShow[3]); }, {720, 80, 16, 14}},
        {"Nid(0)", [](MainForm& m) { return geo(m.Nid[0]); }, {181, 698, 161, 21}},
        {"Level(2)", [](MainForm& m) { return geo(m.Level[2]); }, {509, 64, 161, 20}},
        {"AnNiu(0)", [](MainForm& m) { return geo(m.AnNiu[0]); }, {573, 731, 50, 30}},
        {"AnNiu(4)", [](MainForm& m) { return geo(m.AnNiu[4]); }, {858, 699, 60, 30}},
        {"AnNiu(8)", [](MainForm& m) { return geo(m.AnNiu[8]); }, {858, 731, 60, 30}},
        {"imgLocation", [](MainForm& m) { return geo(*m.imgLocation); }, {632, 654, 394, 39}},
        {"Location", [](MainForm& m) { return geo(*m.Location); }, {760, 664, 161, 22}},
        {"imgword2", [](MainForm& m) { return geo(*m.imgword2); }, {640, 675, 57, 13}},
        {"imgDiPai(0)", [](MainForm& m) { return geo(m.imgDiPai[0]); }, {450, 325, 90, 120}},
        {"imgDiPai(7)", [](MainForm& m) { return geo(m.imgDiPai[7]); }, {450 + 7 * kittyStep, 325, 90, 120}},
        {"Time_Img", [](MainForm& m) { return geo(*m.Time_Img); }, {920, 778, 81, 38}},
        {"Operation(0)", [](MainForm& m) { return geo(m.Operation[0]); }, {500, 500, 60, 40}},
        {"Operation(1)", [](MainForm& m) { return geo(m.Operation[1]); }, {422, 500, 60, 40}},
        {"Operation(4)", [](MainForm& m) { return geo(m.Operation[4]); }, {950, 630, 62, 25}},
        {"ImageGaiPai", [](MainForm& m) { return geo(*m.ImageGaiPai); }, {450, 450, 66, 28}},
        {"imgKanDiPai", [](MainForm& m) { return geo(*m.imgKanDiPai); }, {950, 540, 64, 26}},
        {"cardImage0(32)", [](MainForm& m) { return geo(m.cardImage0[32]); }, {0, 0, 90, 120}},
        {"cardImage2(5) size", [](MainForm& m) { return geo(m.cardImage2[5]); }, {0, 0, 80, 108}},
        {"imgJiaoZhu(15)", [](MainForm& m) { return geo(m.imgJiaoZhu[15]); }, {0, 0, 54, 72}},
        {"imgDeFen(23)", [](MainForm& m) { return geo(m.imgDeFen[23]); }, {0, 0, 45, 60}},
        {"Sysmsg(0)", [](MainForm& m) { return geo(m.Sysmsg[0]); }, {312, 696, 281, 13}},
        {"Sysmsg(1)", [](MainForm& m) { return geo(m.Sysmsg[1]); }, {312, 709, 281, 13}},
        {"Lbchat", [](MainForm& m) { return geo(*m.Lbchat); }, {594, 695, 25, 33}},
        {"Chat", [](MainForm& m) { return geo(*m.Chat); }, {312, 732, 250, 33}},
        {"Bird", [](MainForm& m) { return geo(*m.Bird); }, {936, 680, 82, 80}},
        {"WebBrowser1", [](MainForm& m) { return geo(m.WebBrowser1); }, {938, 682, 82, 80}},
        {"vcap1", [](MainForm& m) { return geo(m.vcap1); }, {10, 668, 85, 83}},
    });
    // The seconds box is the design's 24-pixel one, widened evenly for three digits.
    EXPECT_DOUBLE_EQ(f.Number->Left() + f.Number->Width() / 2, 968 + 12);
    EXPECT_DOUBLE_EQ(f.Number->Top(), 783);
    // Only a lower bound, since the box may be widened. The check of its centre, 968 + 12 = 980,
    // is what catches a box widened to one side only.
    EXPECT_GE(f.Number->Width(), 24);
    EXPECT_DOUBLE_EQ(f.Number->Height(), 24);
    EXPECT_DOUBLE_EQ(f.imgXianShiDiPai[1].Width(), 45);
    EXPECT_DOUBLE_EQ(f.shanImage[0].Left(), 0);
    EXPECT_DOUBLE_EQ(f.shanImage[1].Left(), 400);
    EXPECT_DOUBLE_EQ(f.shanImage[1].Top(), 115);
    EXPECT_DOUBLE_EQ(f.shanImage[2].Left(), 815);
    EXPECT_DOUBLE_EQ(f.OK[3].Left(), 900);
    EXPECT_DOUBLE_EQ(f.OK[3].Top(), 280);
}

// Both axes shrink by the same factor here, 800 / 1024 = 600 / 768 = 0.78125. Tou(0), for example,
// goes from left 10 and width 85 to 7.8125 and 66.40625.
TEST(TableGeometry, SmallLayoutOn800x600) {
    MainForm& f = BuildTableFor({800, 600});
    // Not every value is the full-size one times 0.78125. The frames keep top 3 and the labels
    // keep width 161. Operation(2) to Operation(4) end 10 pixels before the right edge, 800 - 10 -
    // 56.25 = 733.75, and are stacked upwards in steps of 1.1 heights, 1.1 * 25.78125 = 28.359375.
    // The kitty step is again 0.22 of the card width, 0.22 * 70.3125 = 15.46875.
    expectGolden(f, {
        {"Tou(0)", [](MainForm& m) { return geo(m.Tou[0]); }, {7.8125, 521.875, 66.40625, 70.3125}},
        {"ImgKuang(1)", [](MainForm& m) { return geo(m.ImgKuang[1]); }, {0, 3, 98.4375, 82.03125}},
        {"ImgKuang(2)", [](MainForm& m) { return geo(m.ImgKuang[2]); }, {267.1875, 3, 98.4375, 82.03125}},
        {"PicLocal(1)", [](MainForm& m) { return geo(m.PicLocal[1]); }, {98.4375, 68.75, 113.28125, 13.28125}},
        {"ImCmd(5)", [](MainForm& m) { return geo(m.ImCmd[5]); }, {31.25, 0, 12.5, 10.9375}},
        {"Nid(1)", [](MainForm& m) { return geo(m.Nid[1]); }, {128.90625, 11.71875, 161, 15.625}},
        {"Cash(0)", [](MainForm& m) { return geo(m.Cash[0]); }, {141.40625, 564.0625, 161, 16.40625}},
        {"AnNiu(0)", [](MainForm& m) { return geo(m.AnNiu[0]); }, {447.65625, 571.09375, 39.0625, 23.4375}},
        {"AnNiu(5)", [](MainForm& m) { return geo(m.AnNiu[5]); }, {506.25, 571.09375, 46.875, 23.4375}},
        {"Location", [](MainForm& m) { return geo(*m.Location); }, {593.75, 518.75, 161, 17.1875}},
        {"imgDiPai(0)", [](MainForm& m) { return geo(m.imgDiPai[0]); }, {366.2109375, 234.375, 70.3125, 93.75}},
        {"imgDiPai(7)", [](MainForm& m) { return geo(m.imgDiPai[7]); }, {474.4921875, 234.375, 70.3125, 93.75}},
        {"Operation(0)", [](MainForm& m) { return geo(m.Operation[0]); }, {371.09375, 390.625, 50.78125, 35.15625}},
        {"Operation(1)", [](MainForm& m) { return geo(m.Operation[1]); }, {305.078125, 390.625, 50.78125, 35.15625}},
        {"Operation(2)", [](MainForm& m) { return geo(m.Operation[2]); }, {733.75, 483.59375, 56.25, 25.78125}},
        {"Operation(3)", [](MainForm& m) { return geo(m.Operation[3]); }, {733.75, 455.234375, 56.25, 25.78125}},
        {"Operation(4)", [](MainForm& m) { return geo(m.Operation[4]); }, {733.75, 426.875, 56.25, 25.78125}},
        {"imgJiaoZhu(3)", [](MainForm& m) { return geo(m.imgJiaoZhu[3]); }, {0, 0, 35.15625, 46.875}},
        {"imgXianShiDiPai(0)", [](MainForm& m) { return geo(m.imgXianShiDiPai[0]); }, {0, 0, 42.1875, 56.25}},
        {"Sysmsg(0)", [](MainForm& m) { return geo(m.Sysmsg[0]); }, {243.75, 541.75, 219.53125, 9.8125}},
        {"Sysmsg(1)", [](MainForm& m) { return geo(m.Sysmsg[1]); }, {243.75, 551.75, 219.53125, 10}},
        {"Lbchat", [](MainForm& m) { return geo(*m.Lbchat); }, {464.0625, 542.96875, 19.53125, 25.78125}},
        {"Chat", [](MainForm& m) { return geo(*m.Chat); }, {243.75, 571.875, 195.3125, 25}},
        {"Time_Img", [](MainForm& m) { return geo(*m.Time_Img); }, {718.75, 607.8125, 63.28125, 29.6875}},
    });
    EXPECT_DOUBLE_EQ(f.shanImage[1].Top(), 78.125);
    // These two sizes are expected as whole pixels, not as scaled fractions.
    EXPECT_DOUBLE_EQ(f.ImageGuo->Width(), 40);
    EXPECT_DOUBLE_EQ(f.ImageGuo->Height(), 51);
    EXPECT_DOUBLE_EQ(f.imgKanDiPai->Width(), 50);
    EXPECT_DOUBLE_EQ(f.imgKanDiPai->Height(), 22);
    // The small layout keeps the design's bury place.
    EXPECT_DOUBLE_EQ(f.ImageGaiPai->Left(), 450);
    EXPECT_EQ(f.AnNiu[5].PictureId(), "293");
    EXPECT_EQ(f.AnNiu[0].PictureId(), "150");
}

// Every seat label and the location read inside the field painted behind them: the
// label's box is the field's height and its text line is centred in it.
TEST(TableGeometry, LabelTextSitsInsideItsPaintedField) {
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        MainForm& f = BuildTableFor(screen);
        auto check = [](LabelControl& l, const DesignRect& field, const char* what) {
            // The line box may pass the field by its leading, not by its glyphs.
            EXPECT_LE(QFontMetricsF(l.Font()).height(), field.height + 4) << what;
            // Compares the vertical centres, so a label may be taller or shorter than its field as
            // long as it extends equally above and below. Half a pixel is left for rounding.
            EXPECT_NEAR(l.Top() + l.Height() / 2, field.top + field.height / 2, 0.5) << what;
            // Only the label's start is held against the field's right edge. Its width is not
            // compared, because the label boxes keep 161 pixels even where the field shrinks.
            EXPECT_LT(l.Left(), field.left + field.width) << what;
        };
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(s);
            check(f.Nid[s], SeatFieldDisplayed(s, 0), "name");
            check(f.Cash[s], SeatFieldDisplayed(s, 1), "cash");
            check(f.Level[s], SeatFieldDisplayed(s, 2), "level");
        }
        // The seat fields are used as SeatFieldDisplayed returns them, but kLocationField is held
        // in unscaled design pixels and has to be scaled here before it can be compared with the
        // label.
        check(*f.Location, {ScaleX(kLocationField.left), ScaleY(kLocationField.top), ScaleX(kLocationField.width),
                            ScaleY(kLocationField.height)},
              "location");
        // Ends this layout before the next pass builds its own form. The reference f must not be
        // used after this.
        destroyMainForm();
    }
}

// The captions painted on the top bar (player, cash, level) stand whole right of each
// seat's video frame, so a seat with video still shows every caption: the leftmost caption
// pixel of every row lies past the frame's right edge.
TEST(TableGeometry, TopBarCaptionsReadBesideTheVideoFrames) {
    // Accepts light colours from pale yellow to white. All three channels must pass, so a
    // saturated yellow with no blue is not taken for a caption.
    const auto isCaption = [](QColor c) { return c.red() > 200 && c.green() > 180 && c.blue() > 110; };
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        MainForm& f = BuildTableFor(screen);
        f.show();
        // One picture of the shown table, child controls included, serves all nine seat and row
        // checks of this layout.
        const QImage bar = f.Pic1->grab().toImage();
        // Seat 0 is left out because its labels stand at the bottom of the table, not on the top
        // bar.
        for (int seat = 1; seat <= 3; ++seat)
            for (int row = 0; row < 3; ++row) {
                // Seat and row in one number: 21 is seat 2, row 1.
                SCOPED_TRACE(seat * 10 + row);
                const double frameRight = f.ImgKuang[seat].Left() + f.ImgKuang[seat].Width();
                const DesignRect field = SeatFieldDisplayed(seat, row);
                // The scan starts at the seat's own panel, so that a neighbour's caption isn't
                // found first. The panel array has no entry for seat 0, hence seat - 1.
                const int from = static_cast<int>(ScaleX(kOtherSeatPanels[static_cast<std::size_t>(seat - 1)]));
                int leftmost = -1;
                // Goes column by column from the left, so the first hit is the leftmost caption
                // pixel. The break leaves only the inner loop; the test of leftmost in the outer
                // condition ends the search. Stopping before field.left keeps the label's own text
                // from counting as a caption.
                for (int x = from; x < static_cast<int>(field.left) && leftmost < 0; ++x)
                    for (int y = static_cast<int>(field.top); y < static_cast<int>(field.top + field.height); ++y)
                        if (isCaption(bar.pixelColor(x, y))) {
                            leftmost = x;
                            break;
                        }
                // Without a hit leftmost is still -1, and comparing it with the frame would report
                // a wrong place instead of a caption that was not found.
                ASSERT_GE(leftmost, 0);
                // For seat 2 at full size the frame ends at 342 + 126 = 468, so the caption may
                // start at pixel 469 at the earliest.
                EXPECT_GT(leftmost, frameRight);
            }
        destroyMainForm();
    }
}

// The dealer mark shows its whole disc, round, beside every seat in both layouts: the
// small layout shows its picture unstretched in a box of 60 x 50 scaled pixels.
TEST(TableGeometry, DealerMarkShowsWhole) {
    // Picks strong red only; white, grey and the yellowish caption colours fail on green or blue.
    const auto isDisc = [](QColor c) { return c.red() > 140 && c.green() < 70 && c.blue() < 70; };
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        MainForm& f = BuildTableFor(screen);
        f.show();
        ResetForNewHand();
        PictureControl& mark = *f.ImageZhuangJia;
        // The two placement tables are each tried for all four seats, giving eight places per
        // layout.
        for (DealerMarkTable table : {DealerMarkTable::Deal, DealerMarkTable::Kitty})
            for (int rel = 0; rel < 4; ++rel) {
                SCOPED_TRACE(QStringLiteral("%1 table %2 seat %3")
                                 .arg(screen.width())
                                 .arg(table == DealerMarkTable::Kitty ? "kitty" : "deal")
                                 .arg(rel)
                                 .toStdString());
                PlaceDealerMark(table, rel);
                mark.setVisible(true);
                mark.ZOrderFront();
                // Grabs the mark's own widget, so the picture is judged within its box and other
                // controls can't cover it here. Covering is checked separately below.
                const QImage shot = mark.widget()->grab().toImage();
                // Starts as a null rectangle; uniting it with each red pixel grows it into the
                // bounding box of the disc.
                QRect disc;
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x)
                        if (isDisc(shot.pixelColor(x, y))) disc |= QRect(x, y, 1, 1);
                ASSERT_FALSE(disc.isEmpty());
                // The disc must leave at least one pixel free on each of the four sides, since a
                // disc cut off by its box would touch an edge. QRect::right() is the last column
                // inside the rectangle, so in a shot 40 pixels wide it may be 38 at most.
                EXPECT_GT(disc.left(), 0);
                EXPECT_GT(disc.top(), 0);
                EXPECT_LT(disc.right(), shot.width() - 1);
                EXPECT_LT(disc.bottom(), shot.height() - 1);
                // Two pixels of difference are allowed for uneven edges; a picture stretched to
                // the shape of its box would become an oval and fail.
                EXPECT_LE(std::abs(disc.width() - disc.height()), 2);
                // Nothing of the table lies over it.
                const QPoint centre = mark.widget()->mapTo(f.Pic1, disc.center());
                // childAt returns the topmost visible child at the point, so any control lying
                // over the disc's centre would be returned instead of the mark.
                EXPECT_EQ(f.Pic1->childAt(centre), mark.widget());
            }
        destroyMainForm();
    }
}

// The sort, previous-trick and lower-all column follows the small table's right edge: on
// a 1280 x 720 screen the table is 800 wide, as on an 800 x 600 one.
TEST(TableGeometry, SmallColumnStaysOnThePaintedTableOfAWideShortScreen) {
    MainForm& f = BuildTableFor({1280, 720});
    // Makes sure the small layout was chosen; the column's rule below is stated for that layout
    // and its 800-pixel table.
    ASSERT_NE(g_scaleX, 1.0f);
    ASSERT_EQ(f.Pic1->width(), 800);
    for (int k = 2; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // With the sizes of the 800 x 600 layout this is 733.75 + 56.25 + 10 = 800.
        EXPECT_DOUBLE_EQ(f.Operation[k].Left() + f.Operation[k].Width() + 10, 800);
    }
}

TEST(TableGeometry, StateAfterConstruction) {
    MainForm& f = BuildTableFor({1024, 768});
    EXPECT_EQ(f.AnNiu[8].PictureId(), "168");
    EXPECT_EQ(f.Operation[1].PictureId(), "181");
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f.Operation[i].Enabled());
        // All five buttons start disabled, but only 2 to 4 are already visible; 0 and 1 start
        // hidden.
        EXPECT_EQ(f.Operation[i].Visible(), i >= 2);
    }
    EXPECT_FALSE(f.AnNiu[0].Visible());
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(f.AnNiu[i].Visible());
    // ASSERT stops at the first visible card, where EXPECT could print up to 4 * 33 = 132
    // failures.
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 33; ++i) ASSERT_FALSE(f.cardImage(s)[i].Visible());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.OK[i].Visible());
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(f.imgDiPai[i].Visible());
    EXPECT_FALSE(f.ImageGaiPai->Visible());
    EXPECT_FALSE(f.ImageGaiPai->Enabled());
    EXPECT_TRUE(f.Bird->Visible());
    EXPECT_TRUE(f.Sysmsg[0].Visible());
    EXPECT_TRUE(hand().readyLocked());
    EXPECT_EQ(g_ScreenWidth, 1024);
    EXPECT_EQ(g_dealCount, 0);
    EXPECT_EQ(g_shanSize[36], 152);
    EXPECT_EQ(g_shanSize[37], 207);
    EXPECT_EQ(g_shanSize[38], 152);
    EXPECT_EQ(g_shanSize[39], 207);
    EXPECT_EQ(g_shanSize[0], 103);
    EXPECT_EQ(g_shanSize[1], 78);
    // The camera waits for the media module, which the program opens after the first
    // window is shown; there is none here: once the load is over, the notice takes the
    // first message line.
    EXPECT_FALSE(f.vcap1.Visible());
    // The notice says that there is no video device or that the video source is in use. It must
    // not be there yet, or finding it after the load would prove nothing.
    EXPECT_NE(f.Sysmsg[0].List(0), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    // The path names no library, so the load ends without a module. MediaLoaded() must still turn
    // true, as it reports that loading is over and not that it succeeded.
    StartLoadingMedia(QStringLiteral("/nonexistent/libtavlo_media.so"));
    ASSERT_TRUE(WaitUntil([] { return MediaLoaded(); }, 10000));
    QCoreApplication::processEvents();  // the load's end is handed to the window thread
    EXPECT_FALSE(g_cameraOn);
    EXPECT_FALSE(f.vcap1.Visible());
    EXPECT_EQ(f.Sysmsg[0].List(0), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    EXPECT_TRUE(f.vshow[1].display()->DisplayOptionB);
}

// Looks at elements other than 0, which take their settings from element 0. The casts only ask
// whether a handler is set; no handler is called.
TEST(TableGeometry, LoadedElementsShareElementZerosHandlersAndPointer) {
    MainForm& f = BuildTableFor({1024, 768});
    EXPECT_TRUE(static_cast<bool>(f.cardImage0[20].onMouseDown));
    EXPECT_EQ(f.cardImage0[20].widget()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(static_cast<bool>(f.AnNiu[7].onClick));
    EXPECT_TRUE(static_cast<bool>(f.imgJiaoZhu[9].onClick));
    EXPECT_TRUE(f.cardImage3[1].Stretch());
}

TEST(SystemMessages, OneNewLineFillsTheAreaFromTheTop) {
    MainForm& f = BuildTableFor({1024, 768});
    // Both lines are emptied first, as construction may have left messages in them.
    f.Sysmsg[0].Clear();
    f.Sysmsg[1].Clear();
    AddSysmsgLine("a");
    EXPECT_EQ(f.Sysmsg[0].List(0), "a");
    EXPECT_EQ(f.Sysmsg[1].ListCount(), 0);
    AddSysmsgLine("b");
    EXPECT_EQ(f.Sysmsg[0].List(0), "a");
    EXPECT_EQ(f.Sysmsg[1].List(0), "b");
    // With both lines full, the older text is dropped, the lower one moves up and the new one goes
    // to the bottom: a, b becomes b, c.
    AddSysmsgLine("c");
    EXPECT_EQ(f.Sysmsg[0].List(0), "b");
    EXPECT_EQ(f.Sysmsg[1].List(0), "c");
    // Each line still holds a single entry, so a new text replaces the old one and is not appended
    // to it.
    EXPECT_EQ(f.Sysmsg[0].ListCount(), 1);
    EXPECT_EQ(f.Sysmsg[1].ListCount(), 1);
}

TEST(TableCamera, ARunningCameraLiesOverTheOwnAvatarUnderItsToolbar) {
    // The fake must exist, with its start result set, before the form is built, because the camera
    // is expected to be running as soon as construction is done.
    tavlo::testing::FakeVideo video;
    video.capture.startResult = 0;
    MainForm& f = BuildTableFor({800, 600});
    EXPECT_TRUE(g_cameraOn);
    EXPECT_TRUE(f.vcap1.Visible());
    EXPECT_TRUE(f.PicLocal[0].Visible());
    EXPECT_DOUBLE_EQ(f.vcap1.Top(), f.Tou[0].Top());
    // The full-size gap of 7 pixels, scaled: 70.3125 - 5.46875 = 64.84375, which is 83 * 0.78125.
    EXPECT_DOUBLE_EQ(f.vcap1.Height(), f.Tou[0].Height() - 7 * 0.78125);
    EXPECT_EQ(f.Sysmsg[0].ListCount(), 0);
    // The toolbar is brought to the front after the video.
    const auto siblings = f.Pic1->children();
    // Qt keeps sibling widgets in stacking order within the parent's child list, so a higher index
    // is drawn on top.
    EXPECT_GT(siblings.indexOf(f.PicLocal[0].widget()), siblings.indexOf(f.vcap1.widget()));
}

TEST(TableSurface, ReportsTheTablesKeyCodes) {
    MainForm& f = BuildTableFor({1024, 768});
    f.show();
    std::vector<int> keys;
    // Replaces the handler on the surface and records the key code only. It refers to the local
    // vector, so it is valid only while this test runs.
    f.Pic1->onKeyDown = [&](int key, int) { keys.push_back(key); };
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_Alt, Qt::Key_C}) QTest::keyClick(f.Pic1, k);
    // The table reports Windows virtual-key codes, not Qt's own values: Escape is 27, F1 is 112,
    // Alt is 18 and C is 67. Each click is a press and a release, yet it must add one entry only.
    EXPECT_EQ(keys, (std::vector<int>{27, 112, 18, 67}));
}
