// The sound settings window: row clicks with OK and Cancel against a fake sound player,
// and the table colour in both layouts.
#include "side/vosset.h"

#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_side.h"
#include "platform/sound_player.h"
#include "side/side_windows.h"
#include "side_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavlo;
using namespace tavlo::testing;

namespace {

// Drives the sound settings window with mouse clicks and checks the global flags, the button
// pictures, the fake player and the table picture. SetUp leaves the music looping, then build()
// makes the table for a screen size and opens the window. A row() click takes effect at once; ok()
// keeps the change and cancel() takes it back. The flags and the window live outside the fixture,
// so a test calls build() before it clicks.
class SoundSettings : public ::testing::Test {
protected:
    void SetUp() override {
        SetSoundPlayerFactory([this] {
            auto p = std::make_unique<FakeSoundPlayer>();
            // The raw pointer is taken before ownership goes to the caller, so tests can inspect a
            // player they don't own; it stays null until the factory has run.
            sound = p.get();
            return p;
        });
        music = qEnvironmentVariable("TAVLO_DIST_DIR") + QStringLiteral("/games/common/music/majiang.wav");
        // A fatal failure here skips the test body, so a missing music file is reported as such
        // and not as wrong playback.
        ASSERT_TRUE(QFile::exists(music));
        g_soundPath[1] = music;
        InitSound(nullptr);
        PlayWav(music, true);  // as start-up does
    }
    // The factory lambda captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetSoundPlayerFactory(nullptr); }
    void build(QSize screen) {
        f = &BuildTableFor(screen);
        ShowSideWindow(SideWindow::VosSet);
    }
    void row(int i) { QTest::mouseClick(VosSet().Command2[static_cast<std::size_t>(i)]->widget(), Qt::LeftButton); }
    void ok() { QTest::mouseClick(VosSet().Command1[0]->widget(), Qt::LeftButton); }
    void cancel() { QTest::mouseClick(VosSet().Command1[1]->widget(), Qt::LeftButton); }
    QString picture(int i) { return VosSet().Command2[static_cast<std::size_t>(i)]->PictureId(); }
    MainForm* f = nullptr;
    FakeSoundPlayer* sound = nullptr;
    QString music;
};

}  // namespace

TEST_F(SoundSettings, LayoutAndStartPictures) {
    build({1024, 768});
    VosSetWindow& w = VosSet();
    EXPECT_EQ(w.Command1[0]->PictureId(), "170");
    EXPECT_EQ(w.Command1[1]->PictureId(), "172");
    EXPECT_EQ(w.Command1[0]->Left(), 28);
    EXPECT_EQ(w.Command1[0]->Top(), 264);
    EXPECT_DOUBLE_EQ(w.Command1[1]->Left(), 28 + 1.4 * w.Command1[0]->Width());
    for (int i = 0; i < 4; ++i) {
        const auto& b = *w.Command2[static_cast<std::size_t>(i)];
        const QLabel& caption = *w.Image1[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.Top(), caption.y() + 3);
        EXPECT_EQ(b.Left(), caption.x() + caption.width() + 20);
        EXPECT_EQ(b.Width(), 65);
        EXPECT_EQ(b.Height(), 30);
    }
    EXPECT_EQ(picture(0), "174");
    EXPECT_EQ(picture(1), "174");
    EXPECT_EQ(picture(2), "174");
    EXPECT_EQ(picture(3), "176");  // on the green table the button offers blue
}

TEST_F(SoundSettings, ClickSequencesWithOkAndCancel) {
    build({1024, 768});
    // The rows are clicked in order, then cancel picks the closing button; the last four fields
    // are the state expected afterwards. Rows 1 and 2 with OK leave both flags false while the
    // music plays on.
    struct Case {
        const char* name;
        std::vector<int> rows;
        bool cancel;
        bool music, system, function;
        bool musicPlays;
    } cases[] = {
        {"music off, OK", {0}, false, false, true, true, false},
        {"music off, Cancel plays it again", {0}, true, true, true, true, true},
        {"music twice, Cancel: nothing to undo", {0, 0}, true, true, true, true, true},
        {"system and function off, OK", {1, 2}, false, true, false, false, true},
        {"system and function off, Cancel", {1, 2}, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSideWindow(SideWindow::VosSet);
        for (int r : c.rows) row(r);
        c.cancel ? cancel() : ok();
        EXPECT_FALSE(SideWindowVisible(SideWindow::VosSet));
        EXPECT_EQ(g_musicOn, c.music);
        EXPECT_EQ(g_systemSoundOn, c.system);
        EXPECT_EQ(g_functionSoundOn, c.function);
        EXPECT_EQ(sound->playing == music && sound->looping, c.musicPlays);
        // The buttons are read while the window is hidden: Cancel must put back the pictures as
        // well as the flags.
        EXPECT_EQ(picture(0), c.music ? "174" : "175");
        EXPECT_EQ(picture(1), c.system ? "174" : "175");
        EXPECT_EQ(picture(2), c.function ? "174" : "175");
        // Back to everything on for the next case.
        ShowSideWindow(SideWindow::VosSet);
        // Only rows that are off get a click, since clicking one that is on would switch it off.
        // OK then makes this the state the next case's Cancel returns to.
        for (int i = 0; i < 3; ++i)
            if (!*std::array{&g_musicOn, &g_systemSoundOn, &g_functionSoundOn}[static_cast<std::size_t>(i)]) row(i);
        ok();
    }
}

TEST_F(SoundSettings, MusicRowRestartsMusicThatAnotherSoundEnded) {
    build({1024, 768});
    StopWav();  // as any other sound would
    row(0);
    row(0);
    EXPECT_EQ(sound->playing, music);
    EXPECT_TRUE(sound->looping);
    EXPECT_EQ(sound->volume, 0);  // full volume
}

TEST_F(SoundSettings, TableColourRepaintsTheTableInTheFullLayout) {
    build({1024, 768});
    // The pixmaps differ in size so that the table picture's size tells which was used: 16 by 16
    // for blue, 8 by 8 for green.
    f->pic3->setPicture(QPixmap(8, 8), "green");
    f->pic4->setPicture(QPixmap(16, 16), "blue");
    row(3);
    EXPECT_TRUE(g_tableColour);
    EXPECT_EQ(f->Pic1->Picture().size(), QSize(16, 16));
    EXPECT_EQ(picture(3), "177");  // on the blue table the button offers green
    cancel();
    EXPECT_FALSE(g_tableColour);
    EXPECT_EQ(f->Pic1->Picture().size(), QSize(8, 8));
    EXPECT_EQ(picture(3), "176");
}

TEST_F(SoundSettings, TableColourRowDoesNothingInTheSmallLayout) {
    build({800, 600});
    const QPixmap before = f->Pic1->Picture();
    row(3);
    EXPECT_FALSE(g_tableColour);
    EXPECT_EQ(picture(3), "176");
    // Equal cache keys mean the same pixmap contents, so this also catches a repaint with a
    // picture of equal size.
    EXPECT_EQ(f->Pic1->Picture().cacheKey(), before.cacheKey());
    cancel();
    EXPECT_FALSE(g_tableColour);
    EXPECT_EQ(f->Pic1->Picture().cacheKey(), before.cacheKey());
}
