// The table with video: the own camera over the own avatar, the three other players'
// test pictures in their seat panels, the opposite player's zoom window open over the
// table. Saved as screens/table-video-<w>.png under the build folder for a look by eye.
#include "common/state_cards.h"
#include "table/build.h"
#include "video/frame_flow.h"
#include "video/panels.h"
#include "video/video.h"
#include "video_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

namespace tavlo {
namespace {

QByteArray picture(int n, const char* who) { return EncodeFrame(PaintTestPicture(n, QString::fromUtf8(who))); }

void shoot(QSize screen) {
    testing::FakePlatform p;
    p.video.capture.startResult = 0;
    MainForm& f = testing::BuildTableFor(screen);
    f.move(0, 0);
    const char* names[4] = {"me", "left", "across", "right"};
    const char* nicks[4] = {"阿明", "小红", "老王", "Brannoch"};
    for (int s = 0; s < 4; ++s) {
        hand().setSeatName(s, QString::fromLatin1(names[s]));
        f.Nid[s].setCaption(QStringLiteral("[新手] ") + QString::fromUtf8(nicks[s]));
        f.Cash[s].setCaption(QString::number(12000 + 850 * s));
        LoadTablePicture(g_gifTou[static_cast<std::size_t>(s * 3 + (s == 1 ? 10 : 0))], f.Tou[s]);
    }
    vcap1_FrameCaptured(picture(40, "me"));
    for (int n = 1; n <= 3; ++n) {
        p.video.relay.bind(n, QString::fromLatin1(names[n]), PeerStateFullRate);
        P2PSocket1_FrameArrival(n, picture(10 * n, nicks[n]));
    }
    ImCmd_Click(9);  // the opposite player's zoom window
    Timer_Zoom_Timer();
    f.show();
    ZoomWindow& zoom = *LoadedZoom(2);
    ASSERT_TRUE(zoom.isVisible());

    QPixmap shot = f.grab();
    {
        QPainter painter(&shot);
        painter.drawPixmap(zoom.geometry().topLeft() - f.geometry().topLeft(), zoom.grab());
    }
    const QString dir =
        qEnvironmentVariable("TAVLO_BUILD_DIR", QCoreApplication::applicationDirPath() + "/../..") + "/screens";
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/table-video-" + QString::number(screen.width()) + ".png"));
    EXPECT_EQ(f.vshow[2].display()->FramesShown(), 1);
    EXPECT_EQ(zoom.vshow()->FramesShown(), 1);
    destroyMainForm();
}

TEST(VideoScreens, FullSizeLayout) { shoot({1024, 768}); }
TEST(VideoScreens, SmallLayout) { shoot({800, 600}); }

}  // namespace
}  // namespace tavlo
