// Hostile frames through the table's own display controls: a frame is decoded only when
// its header is within the largest box, to no more than the size of the box it is shown
// in; everything else is refused unread and leaves the last picture standing.
#include "video/frame_flow.h"
#include "video/panels.h"
#include "video/zoom_window.h"
#include "video_fixture.h"

#include <QBuffer>
#include <QImageWriter>

namespace tavlo {
namespace {

using testing::VideoTest;

QByteArray picture(QSize size) { return EncodeFrame(PaintTestPicture(7, QStringLiteral("h"), size)); }

QByteArray progressive(QSize size) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "jpeg");
    w.setProgressiveScanWrite(true);
    w.write(PaintTestPicture(7, QStringLiteral("p"), size));
    return out;
}

QByteArray png(QSize size) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    PaintTestPicture(7, QStringLiteral("p"), size).save(&buffer, "PNG");
    return out;
}

// A small picture whose frame header claims another size: a few hundred bytes that the
// decoder would fill out to the size claimed.
QByteArray claiming(QSize claimed) {
    QByteArray f = picture({16, 16});
    const qsizetype sof = f.indexOf(QByteArray("\xFF\xC0", 2));
    f[sof + 5] = static_cast<char>(claimed.height() >> 8);
    f[sof + 6] = static_cast<char>(claimed.height() & 0xFF);
    f[sof + 7] = static_cast<char>(claimed.width() >> 8);
    f[sof + 8] = static_cast<char>(claimed.width() & 0xFF);
    return f;
}

bool fitsIn(QSize picture, QSize box) { return picture.width() <= box.width() && picture.height() <= box.height(); }

class HostileFrames : public VideoTest {};

TEST_F(HostileFrames, OnlyFramesWithinTheBoundAreDecodedAndNeverLargerThanTheirBox) {
    const QByteArray camera = picture({FrameWidth, FrameHeight});
    struct Case {
        const char* what;
        QByteArray frame;
        bool taken;
    } cases[] = {
        {"the camera's frame", camera, true},
        {"the largest box's size", picture({MaxFrameWidth, MaxFrameHeight}), true},
        {"a header of 5600 x 5600 on 700 bytes", claiming({5600, 5600}), false},
        {"a header one pixel wider than the bound", claiming({MaxFrameWidth + 1, 100}), false},
        {"a header of 0 lines", claiming({100, 0}), false},
        {"a picture larger than the bound", picture({MaxFrameWidth + 1, MaxFrameHeight}), false},
        {"progressive coding", progressive({FrameWidth, FrameHeight}), false},
        {"not a JPEG", png({FrameWidth, FrameHeight}), false},
        {"garbage", QByteArray("\xFF\xD8\xFF\xE0") + " garbage of no shape", false},
        {"random bytes", QByteArray(3000, '\x5A'), false},
        {"empty", QByteArray(), false},
        {"cut before its header", camera.left(20), false},
        {"cut in its coded data", camera.left(camera.size() / 2), true},
    };
    relay().bind(1, "left", PeerStateFullRate);
    ImCmd_Click(5);  // the seat's zoom window, normal size
    ASSERT_TRUE(ZoomShown(1));
    DisplayControl& seat = *f.vshow[1].display();
    DisplayControl& zoom = *LoadedZoom(1)->vshow();
    ASSERT_FALSE(seat.size().isEmpty());
    for (const Case& c : cases) {
        P2PSocket1_FrameArrival(1, camera);
        const qint64 before[2] = {seat.Picture().cacheKey(), zoom.Picture().cacheKey()};
        const int refused[2] = {seat.FramesRefused(), zoom.FramesRefused()};
        P2PSocket1_FrameArrival(1, c.frame);
        const DisplayControl* boxes[2] = {&seat, &zoom};
        for (int b = 0; b < 2; ++b) {
            const DisplayControl& d = *boxes[b];
            EXPECT_EQ(d.FramesRefused(), refused[b] + (c.taken ? 0 : 1)) << c.what << " box " << b;
            EXPECT_FALSE(d.Picture().isNull()) << c.what;
            EXPECT_TRUE(fitsIn(d.Picture().size(), d.size())) << c.what << " box " << b << ": "
                                                                 << d.Picture().width() << "x" << d.Picture().height();
            if (!c.taken) {
                EXPECT_EQ(d.Picture().cacheKey(), before[b]) << c.what;
            }
        }
    }
    // The largest picture, shown in the large zoom window's box, keeps its own size.
    ImCmd_Click(5);
    ImCmd_Click(5);
    LoadedZoom(1)->ImgCmd_Click(1);
    ASSERT_EQ(LoadedZoom(1)->sizeInForce(), ZoomSize::Large);
    P2PSocket1_FrameArrival(1, picture({MaxFrameWidth, MaxFrameHeight}));
    EXPECT_EQ(LoadedZoom(1)->vshow()->Picture().size(), QSize(MaxFrameWidth, MaxFrameHeight));
}

TEST_F(HostileFrames, AFrameOnASlotOfNoSeatedPlayerIsDropped) {
    relay().bind(2, "stranger", PeerStateFullRate);
    for (int slot : {2, 3, 7, 0, -1}) P2PSocket1_FrameArrival(slot, picture({FrameWidth, FrameHeight}));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(f.vshow[n].display()->FramesShown(), 0) << n;
        EXPECT_FALSE(f.vshow[n].Visible()) << n;
        EXPECT_TRUE(g_frameSeat[static_cast<std::size_t>(n)].isEmpty()) << n;
    }
}

}  // namespace
}  // namespace tavlo
