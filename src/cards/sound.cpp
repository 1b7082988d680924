#include "cards/sound.h"

#include "common/state_cards.h"
#include "platform/media_loader.h"
#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QDir>

namespace tavlo {

namespace {

// Relative to the program's folder; the shared sounds lie beside it.
const char* const kSoundFiles[] = {
    nullptr,
    "../common/music/majiang.wav",  // 1 background music, looping
    "../common/music/dapai.wav",    // 2
    "../common/music/qupai.wav",    // 3
    "../common/music/xipai.wav",    // 4
    "../common/music/zhise.wav",    // 5
    "../common/music/tishi.wav",    // 6 turn countdown warning
};

// By CardSound.
const char* const kCardSoundFiles[] = {
    "../common/pk/sys020.wav",  // a card raised
    "../common/pk/sys030.wav",  // a card lowered
    "../common/pk/sys070.wav",  // cards played to the table
    "../common/pk/sys110.wav",  // the hint
};

struct SoundState {
    SoundPlayerFactory factory;
    std::unique_ptr<SoundPlayer> player;  // none until InitSound found a device
    bool hasBuffer = false;
};

SoundState& state() {
    static SoundState s;
    return s;
}

}  // namespace

QString SoundFile(int i) { return i >= 1 && i <= 6 ? QString::fromLatin1(kSoundFiles[i]) : QString(); }

QString CardSoundFile(CardSound s) { return QString::fromLatin1(kCardSoundFiles[static_cast<int>(s)]); }

void InitSoundPaths(const QString& programFolder) {
    const QDir dir(programFolder);
    for (int i = 1; i <= 6; ++i) g_soundPath[i] = QDir::cleanPath(dir.filePath(QString::fromLatin1(kSoundFiles[i])));
    g_voicePath = QDir::cleanPath(dir.filePath(QStringLiteral("../common/didaviz"))) + QLatin1Char('/');
}

void InitSoundPaths() { InitSoundPaths(QCoreApplication::applicationDirPath()); }

void SetSoundPlayerFactory(SoundPlayerFactory factory) { state().factory = std::move(factory); }

void InitSound(QWidget* /*window*/) {
    SoundState& s = state();
    s.hasBuffer = false;
    // Without an output found later (the media module opens after the first window), the
    // function sounds go off then.
    s.player = s.factory ? s.factory() : MakeMediaSoundPlayer([] { g_functionSoundOn = false; });
    if (!s.player || !s.player->open()) {
        s.player.reset();
        g_functionSoundOn = false;
    }
}

void PlayWav(const QString& path, bool loop) {
    SoundState& s = state();
    if (!s.player) return;
    if (s.hasBuffer) {
        const bool stopped = s.player->stop();
        s.player->release();
        s.hasBuffer = false;
        if (!stopped) {
            g_functionSoundOn = false;
            return;
        }
    }
    // A file that cannot be loaded plays nothing and switches nothing off.
    if (!s.player->load(path)) return;
    s.hasBuffer = true;
    s.player->play(loop);
}

void StopWav() {
    SoundState& s = state();
    if (s.player && s.hasBuffer && !s.player->stop()) g_functionSoundOn = false;
}

void SetWavVolume(int v) {
    SoundState& s = state();
    if (!s.player || !s.hasBuffer || v < 0 || v > 3000) return;
    if (!s.player->setVolume(v - 3000)) g_functionSoundOn = false;
}

void SwitchAllSoundsOn() { g_musicOn = g_systemSoundOn = g_functionSoundOn = true; }

bool FlipSoundSwitch(SoundSwitch which) {
    bool& on = which == SoundSwitch::Music ? g_musicOn : which == SoundSwitch::System ? g_systemSoundOn : g_functionSoundOn;
    on = !on;
    return on;
}

}  // namespace tavlo
