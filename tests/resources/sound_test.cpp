#include "cards/sound.h"

#include "common/state_cards.h"
#include "link/waits.h"
#include "platform/media_loader.h"
#include "platform/qt_sound_player.h"
#include "platform/sound_player.h"
#include "platform/video_real.h"
#include "wave_bytes.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tavlo {
namespace {

using namespace test;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A tiny valid PCM wave file.
void writeWave(const QString& path) { writeFile(path, riff(fmtChunk() + chunk("data", QByteArray(200, '\0')))); }

class SoundTest : public ::testing::Test {
public:
    void SetUp() override {
        SetSoundPlayerFactory([this] {
            auto p = std::make_unique<FakeSoundPlayer>();
            p->hasDevice = hasDevice;
            fake = p.get();
            ++made;
            return p;
        });
        music = dir.filePath("majiang.wav");
        card = dir.filePath("sys020.wav");
        hint = dir.filePath("sys110.wav");
        for (const QString& f : {music, card, hint}) writeWave(f);
        QFile bad(dir.filePath("bad.wav"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a wave");
    }
    void startMusic() {
        InitSound(nullptr);
        StopWav();
        PlayWav(music, true);
        SetWavVolume(3000);
    }

    QTemporaryDir dir;
    QString music, card, hint;
    bool hasDevice = true;
    FakeSoundPlayer* fake = nullptr;
    int made = 0;  // players the factory has made
};

TEST_F(SoundTest, StartUpMusicLoopsAtFullVolume) {
    startMusic();
    EXPECT_EQ(fake->playing, music);
    EXPECT_TRUE(fake->looping);
    EXPECT_EQ(fake->volume, 0);
    EXPECT_TRUE(g_functionSoundOn);
}

TEST_F(SoundTest, ANewSoundEndsTheMusicForGood) {
    startMusic();
    PlayWav(card, false);
    EXPECT_EQ(fake->playing, card);
    EXPECT_FALSE(fake->looping);
    // The card sound ends; nothing brings the music back.
    fake->playing.clear();
    EXPECT_FALSE(fake->log.mid(fake->log.lastIndexOf("load " + card)).contains("load " + music));
}

TEST_F(SoundTest, OnlyTheLastOfTwoSoundsIsHeard) {
    InitSound(nullptr);
    PlayWav(card, false);
    PlayWav(hint, false);
    EXPECT_EQ(fake->playing, hint);
    const QStringList expected = {"open", "load " + card, "play once", "stop", "release", "load " + hint, "play once"};
    EXPECT_EQ(fake->log, expected);
}

TEST_F(SoundTest, VolumeOutsideTheScaleIsIgnored) {
    startMusic();
    SetWavVolume(0);
    EXPECT_EQ(fake->volume, -3000);
    SetWavVolume(1500);
    EXPECT_EQ(fake->volume, -1500);
    for (int v : {3001, -1, 100000}) {
        SetWavVolume(v);
        EXPECT_EQ(fake->volume, -1500) << v;
    }
    EXPECT_TRUE(g_functionSoundOn);
}

TEST_F(SoundTest, MissingOrBadFileStopsTheSoundAndPlaysNothing) {
    for (const QString& path : {dir.filePath("none.wav"), dir.filePath("bad.wav")}) {
        startMusic();
        PlayWav(path, false);
        EXPECT_TRUE(fake->playing.isEmpty()) << path.toStdString();
        EXPECT_TRUE(g_functionSoundOn);
        // No buffer now: stop and volume have nothing to act on.
        fake->log.clear();
        StopWav();
        SetWavVolume(3000);
        EXPECT_TRUE(fake->log.isEmpty());
    }
}

TEST_F(SoundTest, DeviceErrorsSwitchTheFunctionSoundsOff) {
    struct Case {
        const char* name;
        bool failStop, failVolume;
        std::function<void(SoundTest&)> act;
    };
    const Case cases[] = {
        {"stop before a new sound", true, false, [](SoundTest& t) { PlayWav(t.card, false); }},
        {"stop and rewind", true, false, [](SoundTest&) { StopWav(); }},
        {"volume", false, true, [](SoundTest&) { SetWavVolume(2000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_functionSoundOn = true;
        startMusic();
        fake->failStop = c.failStop;
        fake->failVolume = c.failVolume;
        c.act(*this);
        EXPECT_FALSE(g_functionSoundOn);
    }
}

TEST_F(SoundTest, AFailedStopEndsPlayWavBeforeTheNewSound) {
    startMusic();
    fake->failStop = true;
    PlayWav(card, false);
    EXPECT_FALSE(fake->log.contains("load " + card));
}

TEST_F(SoundTest, NoDeviceSwitchesFunctionSoundsOffAndNothingPlays) {
    hasDevice = false;
    startMusic();
    EXPECT_FALSE(g_functionSoundOn);
    // The player that found no device is gone; only the sanitizers could look at it now.
    fake = nullptr;
    PlayWav(card, false);
    SetWavVolume(3000);
    StopWav();
    EXPECT_EQ(made, 1);  // no later call makes a player to play on
}

TEST_F(SoundTest, NothingHappensBeforeInitSound) {
    PlayWav(card, false);
    StopWav();
    SetWavVolume(3000);
    EXPECT_EQ(fake, nullptr);
    EXPECT_TRUE(g_functionSoundOn);
}

TEST(SoundPaths, SharedFolderBesideTheProgram) {
    InitSoundPaths("/opt/games/tavlo");
    EXPECT_EQ(g_soundPath[1], "/opt/games/common/music/majiang.wav");
    EXPECT_EQ(g_soundPath[2], "/opt/games/common/music/dapai.wav");
    EXPECT_EQ(g_soundPath[3], "/opt/games/common/music/qupai.wav");
    EXPECT_EQ(g_soundPath[4], "/opt/games/common/music/xipai.wav");
    EXPECT_EQ(g_soundPath[5], "/opt/games/common/music/zhise.wav");
    EXPECT_EQ(g_soundPath[6], "/opt/games/common/music/tishi.wav");
    EXPECT_EQ(g_voicePath, "/opt/games/common/didaviz/");
}

TEST(WaveCheck, WalksTheChunksAndLeavesTheFormatToQt) {
    QTemporaryDir dir;
    const QByteArray data = chunk("data", QByteArray(200, '\0'));
    const QByteArray list = chunk("LIST", QByteArray("INFOISFT\x05\x00\x00\x00tavlo\x00", 18));
    struct Case { const char* what; QByteArray bytes; bool playable; };
    const Case cases[] = {
        {"plain PCM", riff(fmtChunk() + data), true},
        {"LIST before fmt", riff(list + fmtChunk() + data), true},
        {"odd chunk padded", riff(chunk("junk", "abc") + QByteArray(1, '\0') + fmtChunk() + data), true},
        {"extensible PCM", riff(fmtChunk(0xFFFE) + data), true},
        {"data before fmt", riff(data + fmtChunk()), false},
        {"no data", riff(fmtChunk()), false},
        {"short fmt", riff(chunk("fmt ", "abcd") + data), false},
        {"stereo 16-bit, a block of half a frame", riff(pcmFormat(2, 16, 2) + data), false},
        {"stereo 16-bit, a block of a frame and a half", riff(pcmFormat(2, 16, 6) + data), false},
        {"no channels", riff(pcmFormat(0, 16, 2) + data), false},
        {"chunk length past the end", riff("LIST" + le(0xFFFFFFF0, 4) + fmtChunk() + data), false},
        {"not RIFF", "RIFX" + riff(fmtChunk() + data).mid(4), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("t.wav");
        writeFile(path, c.bytes);
        EXPECT_EQ(IsPlayableWave(path), c.playable) << c.what;
    }
}

// 16-bit samples of a short tone.
QByteArray tone() {
    QByteArray samples;
    for (int i = 0; i < 2000; ++i)
        samples += le(static_cast<quint16>(static_cast<qint16>(8000 * std::sin(i / 5.0))), 2);
    return samples;
}

TEST(WaveCheck, ExtensiblePcmIsGivenInItsPlainForm) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.wav");
    const QByteArray list = chunk("LIST", QByteArray("INFOISFT\x05\x00\x00\x00tavlo\x00", 18));
    writeFile(path, riff(list + fmtChunk(0xFFFE) + chunk("data", tone())));
    WaveCheck check = CheckWave(path);
    EXPECT_EQ(check.wave, riff(fmtChunk() + chunk("data", tone())));
    EXPECT_FALSE(check.alreadyPlain);
    // Data that ends inside a block is cut to whole blocks: the decoder would wait for the rest.
    writeFile(path, riff(fmtChunk(0xFFFE) + chunk("data", "abc")));
    EXPECT_EQ(CheckWave(path).wave, riff(fmtChunk() + chunk("data", "ab")));
    writeFile(path, riff(pcmFormat(2, 16, 4) + chunk("data", tone().first(4 * 100 + 2))));
    EXPECT_EQ(CheckWave(path).wave, riff(pcmFormat(2, 16, 4) + chunk("data", tone().first(4 * 100))));

    // A plain file is its own form; any other format is passed on as it stands.
    const QByteArray plain = riff(fmtChunk() + chunk("data", tone()));
    writeFile(path, plain);
    check = CheckWave(path);
    EXPECT_EQ(check.wave, plain);
    EXPECT_TRUE(check.alreadyPlain);
    QByteArray floatFormat = fmtChunk(0xFFFE);
    floatFormat[8 + 24] = 3;  // the IEEE-float sub-format is no PCM
    writeFile(path, riff(list + floatFormat + chunk("data", tone())));
    EXPECT_EQ(CheckWave(path).wave, riff(floatFormat + chunk("data", tone())));
    for (const QByteArray& other : {riff(fmtChunk(0xFFFE)), QByteArray("not a wave")}) {
        writeFile(path, other);
        EXPECT_FALSE(CheckWave(path).wave.has_value());
    }
}

// What the real player's decoder makes of a file: its effect's status once loading ends.
QSoundEffect::Status decodedStatus(QtSoundPlayer& player, const QString& path) {
    if (!player.load(path)) return QSoundEffect::Null;
    QSignalSpy changed(player.effect(), &QSoundEffect::statusChanged);
    while (player.effect()->status() == QSoundEffect::Loading && changed.wait(20000)) {
    }
    return player.effect()->status();
}

TEST(QtSoundPlayerTest, ExtensiblePcmIsDecodedLikePlainPcm) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.wav"), extensible = dir.filePath("extensible.wav");
    writeFile(plain, riff(fmtChunk() + chunk("data", tone())));
    writeFile(extensible, riff(fmtChunk(0xFFFE) + chunk("data", tone())));
    QtSoundPlayer player;
    EXPECT_EQ(decodedStatus(player, plain), QSoundEffect::Ready);
    EXPECT_EQ(decodedStatus(player, extensible), QSoundEffect::Ready);
    EXPECT_EQ(decodedStatus(player, extensible), QSoundEffect::Ready);  // again, from the same copy
    player.release();
}

// The real player on whatever this machine has: without an output the function sounds go
// off at once; either way every call returns.
TEST(QtSoundPlayerTest, RealBackendNeverBlocks) {
    const QString dist = QStringLiteral(TAVLO_TEST_DIST_DIR);
    const QString wav = dist + "/games/common/pk/sys020.wav";
    SetSoundPlayerFactory([] { return std::make_unique<QtSoundPlayer>(); });
    InitSound(nullptr);
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    EXPECT_EQ(g_functionSoundOn, device);
    PlayWav(wav, false);
    SetWavVolume(3000);
    PlayWav(dist + "/games/common/music/majiang.wav", true);
    StopWav();
    SetSoundPlayerFactory(nullptr);
}

// A program without its media module runs on without sound and without a camera.
TEST(MediaModuleTest, WithoutTheModuleThereIsNoSoundAndNoCamera) {
    StartLoadingMedia(QStringLiteral("/nonexistent/libtavlo_media.so"));
    g_functionSoundOn = true;
    InitSound(nullptr);
    EXPECT_FALSE(g_functionSoundOn);
    PlayWav(QStringLiteral(TAVLO_TEST_DIST_DIR) + "/games/common/pk/sys020.wav", false);  // nothing to play on
    const auto camera = MakeCameraCapture();
    EXPECT_NE(camera->StartCapture(), 0);
    EXPECT_EQ(camera->CaptureFormat(), CaptureFormatText());
}

}  // namespace
}  // namespace tavlo


namespace tavlo {
namespace {

// What was asked of the player before its real one came, and what the real one is then
// asked: only a looping sound still meant to be heard is taken up, at its volume.
TEST_F(SoundTest, APendingPlayerHandsTheMusicStillPlayingToTheRealOne) {
    using Steps = std::function<void(SoundPlayer&)>;
    const struct {
        const char* what;
        Steps before;
        QStringList real;
    } cases[] = {
        {"music at a volume", [&](SoundPlayer& p) { p.load(music), p.play(true), p.setVolume(-600); },
         {"open", "load " + music, "volume -600", "play loop"}},
        {"a sound once", [&](SoundPlayer& p) { p.load(card), p.play(false); }, {"open"}},
        {"music stopped", [&](SoundPlayer& p) { p.load(music), p.play(true), p.stop(); }, {"open"}},
        {"music, then a sound once", [&](SoundPlayer& p) { p.load(music), p.play(true), p.load(card), p.play(false); },
         {"open"}},
        {"a bad file", [&](SoundPlayer& p) { EXPECT_FALSE(p.load(dir.filePath("bad.wav"))), p.play(true); }, {"open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSoundPlayer* real = nullptr;
        PendingSoundPlayer pending(
            [&] {
                auto p = std::make_unique<FakeSoundPlayer>();
                real = p.get();
                return p;
            },
            [] { ADD_FAILURE() << "no device reported"; });
        EXPECT_TRUE(pending.open());
        c.before(pending);
        pending.becomeReady();
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(real->log, c.real);
        pending.play(false);  // from now on the real player is asked directly
        EXPECT_EQ(real->log.last(), "play once");
    }
}

TEST_F(SoundTest, APendingPlayerWhoseRealOneFindsNoOutputFallsSilent) {
    int noDevice = 0;
    PendingSoundPlayer pending(
        [] {
            auto p = std::make_unique<FakeSoundPlayer>();
            p->hasDevice = false;
            return p;
        },
        [&] { ++noDevice; });
    pending.load(music);
    pending.play(true);
    pending.becomeReady();
    EXPECT_EQ(noDevice, 1);
    EXPECT_FALSE(pending.open());
    EXPECT_FALSE(pending.load(card));
    EXPECT_TRUE(pending.stop());
}

// The program asks for its music before the media module opens (after the first window);
// a module that turns out missing then switches the function sounds off.
TEST(MediaModuleTest, SoundAskedForBeforeTheModuleOpensGoesOffWhenThereIsNone) {
    g_functionSoundOn = true;
    InitSound(nullptr);
    EXPECT_TRUE(g_functionSoundOn);
    PlayWav(QStringLiteral(TAVLO_TEST_DIST_DIR) + "/games/common/music/majiang.wav", true);
    SetWavVolume(3000);
    StartLoadingMedia(QStringLiteral("/nonexistent/libtavlo_media.so"));
    ASSERT_TRUE(WaitUntil([] { return MediaLoaded(); }, 10000));
    QCoreApplication::processEvents();  // the load's end is handed to the window thread
    EXPECT_FALSE(g_functionSoundOn);
    PlayWav(QStringLiteral(TAVLO_TEST_DIST_DIR) + "/games/common/pk/sys020.wav", false);  // nothing to play on
}

}  // namespace
}  // namespace tavlo
