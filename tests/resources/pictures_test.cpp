/*
 * Checks the built-in pictures from three sides: the stored bytes, the tables that name pictures
 * by number, and the controls that show them. One map of expected ids and sizes serves both the
 * test that decodes the pictures and the test that looks up the table entries, so a changed
 * picture or range has to be changed there first. The later tests cover the pixmap cache, the PNG
 * header reader that sizes controls before decoding, the design pictures and the exact-name file
 * check.
 */
#include "cards/image_tables.h"
#include "cards/resources.h"
#include "common/state_cards.h"
#include "platform/controls.h"
#include "table/design_art.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace tavlo {
namespace {

// Every numbered picture with its size, as the layouts size their controls for them.
std::map<int, QSize> expectedPictures() {
    std::map<int, QSize> m;
    auto range = [&](int first, int last, QSize size) {
        for (int id = first; id <= last; ++id) m[id] = size;
    };
    // Each row covers 13 ids and skips the next three: row 0 gives 3 to 15, row 1 gives 19 to 31,
    // row 3 ends at 63. The ids 32 to 34 and 48 to 50 therefore stay out of the map, and
    // IdsOutsideTheSetAreMissing expects them to be absent.
    for (int row = 0; row < 4; ++row) range(16 * row + 3, 16 * row + 15, {92, 122});
    range(16, 17, {92, 122});
    m[18] = {78, 103};
    m[150] = m[151] = {48, 30};
    range(152, 169, {55, 31});
    range(170, 173, {70, 29});
    range(174, 177, {64, 26});
    for (int id : {178, 179, 181, 182}) m[id] = {66, 38};
    range(187, 192, {62, 25});
    range(240, 259, {85, 90});
    // Replaces the 85 x 90 that the range before it gave to 241, so it has to come after that
    // range.
    m[241] = {87, 92};
    m[260] = {78, 103};
    // An empty QSize is invalid (-1 x -1). It keeps these ids in the map, so they must still exist
    // and decode, while the size comparison is skipped for them.
    range(261, 278, {});  // sizes grow between the two ends, checked separately
    m[279] = {230, 169};
    range(280, 282, {70, 29});
    range(283, 300, {43, 24});
    range(301, 354, {72, 95});
    range(516, 519, {57, 13});
    range(850, 859, {16, 14});
    range(860, 862, {17, 16});
    range(863, 864, {16, 14});
    const QSize frames[] = {{175, 138}, {276, 215}, {434, 341}, {137, 108}, {216, 168}, {339, 266}};
    for (int k = 0; k < 6; ++k) m[870 + k] = frames[k];
    return m;
}

TEST(Pictures, EveryIdExistsDecodesAndHasItsSize) {
    for (const auto& [id, size] : expectedPictures()) {
        QByteArray bytes;
        // A missing or undecodable picture ends the whole test at that id, while a wrong size or
        // format is reported and the loop goes on.
        ASSERT_TRUE(ExtractResource(id, "GIF", bytes)) << "id " << id;
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes)) << "id " << id;
        if (size.isValid()) {
            EXPECT_EQ(image.size(), size) << "id " << id;
        }
        // The zoom-window frames are JPEG data, as the loader must accept both formats.
        const bool jpeg = id >= 870 && id <= 875;
        // Compares in both directions: 870 to 875 must begin with the JPEG start marker, and the
        // other ids must not.
        EXPECT_EQ(bytes.startsWith("\xFF\xD8"), jpeg) << "id " << id;
    }
}

TEST(Pictures, HandsFromBehindLieBetweenOneCardAndTwenty) {
    for (int id = 261; id <= 278; ++id) {
        // The bounds are the sizes of the neighbouring ids, 260 (78 x 103) and 279 (230 x 169);
        // both dimensions must lie strictly between them.
        const QSize s = GifPixmap(id).size();
        EXPECT_GT(s.width(), 78) << id;
        EXPECT_GT(s.height(), 103) << id;
        EXPECT_LT(s.width(), 230) << id;
        EXPECT_LT(s.height(), 169) << id;
    }
}

TEST(Pictures, IdsOutsideTheSetAreMissing) {
    // Mostly ids just outside the ranges of the map, such as 64 after 63 and 355 after 354, so a
    // range that grows by one is noticed.
    for (int id : {0, 1, 2, 32, 33, 34, 48, 49, 50, 64, 180, 183, 186, 215, 355, 520, 865, 869, 876, -1}) {
        QByteArray bytes;
        EXPECT_FALSE(ExtractResource(id, "GIF", bytes)) << id;
        EXPECT_TRUE(GifPixmap(id).isNull()) << id;
    }
    // Picture 18 does exist as "GIF", so only the type can make this lookup fail.
    QByteArray bytes;
    EXPECT_FALSE(ExtractResource(18, "BMP", bytes));
}

TEST(Pictures, EveryTableEntryNamesAPictureOfTheLayout) {
    const auto expected = expectedPictures();
    for (bool small : {false, true}) {
        // The tables are globals, so they are filled again for each size before anything reads
        // them.
        FillImageTables(small);
        auto check = [&](const auto& table) {
            for (const QString& entry : table) {
                if (!entry.isEmpty()) {
                    // Text that is not a number converts to 0, which is not in the map, so such an
                    // entry fails too.
                    EXPECT_TRUE(expected.count(entry.toInt())) << entry.toStdString();
                }
            }
        };
        check(g_gifCard);
        check(g_gifBack1);
        check(g_gifAnNiu);
        check(g_gifButton);
        check(g_gifOperation);
        check(g_gifTou);
        check(g_gifOK);
        check(g_gifVideoFrame);
        check(g_gifImCmd);
        const QSize face = small ? QSize(72, 95) : QSize(92, 122);
        // In the map only 301 to 354 are 72 x 95, so a small face must come from that range. Code
        // 18 is exempt from the face size, but its entry has already been looked up by the check
        // above.
        for (int code = 3; code < 64; ++code) {
            if (!g_gifCard[code].isEmpty() && code != 18) {
                EXPECT_EQ(expected.at(g_gifCard[code].toInt()), face) << code;
            }
        }
    }
}

class LoadGifImageTest : public ::testing::Test {
protected:
    // Must stay declared before target, which is built with its address. Members are destroyed in
    // reverse order, so target goes first, while its parent still exists.
    QWidget parent;
    PictureControl target{&parent};
};

TEST_F(LoadGifImageTest, ShowsThePictureFromMemory) {
    QTemporaryDir dir;
    const QString scratch = dir.filePath("tmp.GIF");
    EXPECT_TRUE(LoadGifImage(178, "GIF", scratch, target));
    EXPECT_EQ(target.Picture().size(), QSize(66, 38));
    EXPECT_EQ(target.PictureId(), "178");
    EXPECT_FALSE(QFile::exists(scratch));  // nothing goes through the file system
    EXPECT_TRUE(LoadGifImage(870, target));
    EXPECT_EQ(target.Picture().size(), QSize(175, 138));
}

TEST_F(LoadGifImageTest, MissingPictureLeavesTheTargetAndReportsFailure) {
    ASSERT_TRUE(LoadGifImage(18, target));
    // Copies of a pixmap share their cache key, and a newly decoded one gets another, so an equal
    // key shows that the very same pixels are still in place.
    const qint64 before = target.Picture().cacheKey();
    EXPECT_FALSE(LoadGifImage(215, "GIF", QString(), target));
    EXPECT_EQ(target.Picture().cacheKey(), before);
    EXPECT_EQ(target.PictureId(), "18");
}

// A card face shown again (the deal's sort, the next trick, a second place on the table)
// is drawn from the pixels decoded the first time, never decoded again.
TEST_F(LoadGifImageTest, APictureIsDecodedOnceWhereverAndHoweverOftenItIsShown) {
    ASSERT_TRUE(LoadGifImage(45, target));
    const qint64 first = target.Picture().cacheKey();
    PictureControl other{&parent};
    ASSERT_TRUE(LoadGifImage(45, other));
    EXPECT_EQ(other.Picture().cacheKey(), first);
    ASSERT_TRUE(LoadGifImage(18, target));
    // Showing 18 in between made the target let go of 45, so the first key can come back only if
    // the decoded pixels were kept outside this control.
    ASSERT_TRUE(LoadGifImage(45, target));
    EXPECT_EQ(target.Picture().cacheKey(), first);
    EXPECT_EQ(GifPixmap(45).cacheKey(), first);
}

// A picture's size is read from its PNG header before the picture is decoded.
TEST(PngSize, ReadsTheHeaderAndRefusesWhatIsNotAPng) {
    const auto encode = [](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The pixels are left unset because only the 3 x 2 in the header matters.
        QImage(3, 2, QImage::Format_ARGB32).save(&buffer, format);
        return bytes;
    };
    const QByteArray png = encode("PNG");
    // Overwrites bytes in a copy without changing its length, so the later header fields keep
    // their offsets: signature text at 1, chunk type at 12, width at 16, height at 20. A cut to 22
    // bytes thus ends halfway through the height.
    const auto patched = [&](int at, const QByteArray& with) { return QByteArray(png).replace(at, with.size(), with); };
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"a PNG", png, {3, 2}},
        {"a JPEG", encode("JPG"), {}},
        {"cut before the height", png.left(22), {}},
        {"another signature", patched(1, "JPG"), {}},
        {"no IHDR first", patched(12, "IDAT"), {}},
        {"width 0", patched(16, QByteArray(4, '\0')), {}},
        {"width 70000", patched(16, QByteArray("\x00\x01\x11\x70", 4)), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PngSize(c.bytes), c.size) << c.what;
}

// The controls are sized from the design pictures' headers: each must be the size of the
// picture that is shown later.
TEST(DesignPictures, EachIsTheSizeItsControlIsGiven) {
    // The cast relies on the enum values running from 0 to kDesignPictureCount - 1 without gaps.
    for (int i = 0; i < kDesignPictureCount; ++i) {
        const auto which = static_cast<DesignPicture>(i);
        const QPixmap picture = DesignPixmap(which);
        EXPECT_FALSE(picture.isNull()) << i;
        EXPECT_EQ(DesignSize(which), picture.size()) << i;
    }
}

// The pictures are PNGs read by Qt's own reader: showing them loads no image-format
// plugin (a reader left to guess the format loads every one to ask it).
TEST(DesignPictures, ReadingThePicturesLoadsNoImageFormatPlugin) {
    EXPECT_FALSE(DesignPixmap(static_cast<DesignPicture>(0)).isNull());
    EXPECT_FALSE(GifPixmap(45).isNull());
    // Linux lists the files mapped into the process here, and a loaded plugin would show up with
    // its folder. It has to be read after the two pictures were asked for.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/imageformats/"));
}

TEST(FileExists, MatchesTheStoredNameExactly) {
    QTemporaryDir dir;
    // The assertion inside returns only from the lambda, so a file that can't be created is
    // reported but the test carries on.
    auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch("info.ob");
    touch("INFO2.OB");
    touch(".hidden.ob");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ob"));

    EXPECT_TRUE(FileExists(dir.filePath("info.ob"), "info.ob"));
    // The path and the name asked for differ from the stored file in case alone, which is enough
    // for a refusal. The checks after it refuse a missing file, a folder and a hidden file,
    // although the last two exist under exactly the name given.
    EXPECT_FALSE(FileExists(dir.filePath("INFO2.OB"), "info2.ob"));
    EXPECT_FALSE(FileExists(dir.filePath("missing.ob"), "missing.ob"));
    EXPECT_FALSE(FileExists(dir.filePath("folder.ob"), "folder.ob"));
    EXPECT_FALSE(FileExists(dir.filePath(".hidden.ob"), ".hidden.ob"));
}

}  // namespace
}  // namespace tavlo
