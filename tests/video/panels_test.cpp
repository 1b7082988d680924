// The seat panels' toolbars: which icon does what, blocking and unblocking a seat, and
// where the zoom windows open.
#include "video/panels.h"

#include "video/frame_flow.h"
#include "video/snapshot.h"
#include "video_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace tavlo {
namespace {

using testing::TestFrame;
using testing::VideoTest;

class Panels : public VideoTest {};

TEST(PanelIcons, DispatchTable) {
    using A = IconAction;
    const A expected[16] = {A::Album, A::Zoom,     A::Snapshot, A::MusicBox,  // own strip
                            A::Block, A::Zoom,     A::Snapshot, A::None,      // seat 1
                            A::Block, A::Zoom,     A::Snapshot, A::None,      // seat 2
                            A::Block, A::Zoom,     A::Snapshot, A::None};     // seat 3
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ImCmdAction(i), expected[i]) << i;
    EXPECT_EQ(ImCmdAction(-1), A::None);
    EXPECT_EQ(ImCmdAction(16), A::None);
}

TEST_F(Panels, IconsReachTheirActions) {
    QTemporaryDir dir;
    setVideoProgramFolder(dir.path());
    g_frameSeat[1] = TestFrame(1);
    f.ImCmd[6].onClick(6);  // snapshot of seat 1
    const QStringList photos = QDir(dir.filePath("photo")).entryList(QDir::Files);
    ASSERT_EQ(photos.size(), 1);
    f.ImCmd[13].onClick(13);  // seat 3's zoom window
    EXPECT_TRUE(ZoomShown(3));
    f.ImCmd[0].onClick(0);  // the album
    ASSERT_EQ(p.urls.opened.size(), 1u);
    EXPECT_EQ(p.urls.opened[0].toLocalFile(), dir.filePath("photo"));
    f.ImCmd[7].onClick(7);  // "add as friend": nothing
    f.ImCmd[15].onClick(15);
    EXPECT_EQ(p.urls.opened.size(), 1u);
    setVideoProgramFolder({});
}

TEST_F(Panels, BlockHidesThePanelAndItsZoomWindowUntilUnblocked) {
    relay().bind(1, "across", 12);
    P2PSocket1_FrameArrival(1, TestFrame(1));
    ToggleZoom(2);
    ImCmd_Click(8);  // block seat 2
    EXPECT_TRUE(g_videoBlocked[2]);
    EXPECT_FALSE(f.PicLocal[2].Visible());
    EXPECT_FALSE(f.vshow[2].Visible());
    EXPECT_FALSE(f.ImgKuang[2].Visible());
    EXPECT_TRUE(f.ImgShow[2].Visible());
    ASSERT_NE(LoadedZoom(2), nullptr);  // hidden, not closed
    EXPECT_FALSE(ZoomShown(2));
    EXPECT_TRUE(g_videoShown[2]);

    f.ImgShow[2].setVisible(false);
    ImCmd_Click(8);  // already blocked: nothing
    EXPECT_FALSE(f.ImgShow[2].Visible());

    P2PSocket1_FrameArrival(1, TestFrame(2));  // stored, not shown
    const int shown = f.vshow[2].display()->FramesShown();
    f.ImgShow[2].onClick(2);
    EXPECT_FALSE(g_videoBlocked[2]);
    EXPECT_TRUE(f.ImgKuang[2].Visible());
    EXPECT_TRUE(f.PicLocal[2].Visible());
    EXPECT_TRUE(f.vshow[2].Visible());
    ASSERT_TRUE(Timer_Vshow(2).isActive());
    Timer_Vshow_Timer(2);
    EXPECT_EQ(f.vshow[2].display()->FramesShown(), shown + 2);
    EXPECT_EQ(f.vshow[2].display()->Picture(), DecodeFrame(TestFrame(2)));  // the frame received while blocked
    EXPECT_FALSE(ZoomShown(2));  // comes back only from its icon
}

TEST_F(Panels, ZoomWindowsOpenAroundTheTableAndCloseOnTheSecondClick) {
    f.setGeometry(100, 50, 1024, 768);
    // Table: 1500, 750, 15360 x 11520 design units; a normal window 4140 x 3225.
    const QPointF expected[4] = {{4038, 7201.5}, {3270, 2593.5}, {7110, 2593.5}, {10950, 2593.5}};
    for (int i = 0; i < 4; ++i) {
        ToggleZoom(i);
        ASSERT_TRUE(ZoomShown(i)) << i;
        const ZoomWindow& w = *LoadedZoom(i);
        EXPECT_DOUBLE_EQ(w.Left(), expected[i].x()) << i;
        EXPECT_DOUBLE_EQ(w.Top(), expected[i].y()) << i;
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(g_zoomSeat, i);
    }
    // A moved window reopens at its default place, at the normal size.
    LoadedZoom(1)->ImgCmd_Click(1);
    ToggleZoom(1);
    EXPECT_EQ(LoadedZoom(1), nullptr);
    ToggleZoom(1);
    EXPECT_EQ(LoadedZoom(1)->sizeInForce(), ZoomSize::Normal);
    EXPECT_DOUBLE_EQ(LoadedZoom(1)->Left(), expected[1].x());
}

TEST_F(Panels, MinimisingTheTableClosesTheShownZoomWindows) {
    ToggleZoom(0);
    ToggleZoom(3);
    relay().bind(1, "across", 12);
    P2PSocket1_FrameArrival(1, TestFrame(1));
    ToggleZoom(2);
    ImCmd_Click(8);  // seat 2 blocked: its window is hidden, not shown
    f.show();
    f.showMinimized();
    EXPECT_EQ(LoadedZoom(0), nullptr);
    EXPECT_EQ(LoadedZoom(3), nullptr);
    EXPECT_NE(LoadedZoom(2), nullptr);
}

}  // namespace
}  // namespace tavlo
