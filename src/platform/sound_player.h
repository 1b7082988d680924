// The one wave-sound buffer of the program, behind an interface so that tests run
// without an audio device.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class SoundPlayer {
public:
    virtual ~SoundPlayer();

    // Opens the default output; false when there is none.
    virtual bool open() = 0;
    // Makes a new buffer from a wave file, replacing the old one; false when the file
    // cannot be loaded (no buffer then).
    virtual bool load(const QString& wavPath) = 0;
    // Starts the buffer once or looping.
    virtual void play(bool loop) = 0;
    // Stops the buffer and rewinds it; false on a device error.
    virtual bool stop() = 0;
    // Drops the buffer.
    virtual void release() = 0;
    // Attenuation in hundredths of a decibel, -3000 to 0; false on a device error.
    virtual bool setVolume(int hundredthsDb) = 0;
};

// The largest wave file that is read: far above any real sound of the program's folders.
inline constexpr qint64 MaxWaveBytes = 8 << 20;

// A wave file as the decoder is given it: a RIFF/WAVE form of its format chunk and its data
// alone, the data cut to the whole blocks the file holds, an extensible-PCM format
// (WAVE_FORMAT_EXTENSIBLE with the PCM sub-format) in its plain PCM form, which every
// decoder plays. Which sample formats play is the decoder's to judge.
struct WaveCheck {
    bool missing = false;  // no such file: it may yet come
    // Nothing when the file cannot be played: no regular file of at most MaxWaveBytes, no
    // format chunk before the data, a block that is not a whole number of frames (a sample
    // of each channel), or data of less than one block (no sound at all).
    std::optional<QByteArray> wave;
    bool alreadyPlain = false;  // the file is that form byte for byte
};
WaveCheck CheckWave(const QString& path);

// True when `path` can be played (CheckWave).
bool IsPlayableWave(const QString& path);

// Records what the program asked for; each step can be told to fail.
class FakeSoundPlayer final : public SoundPlayer {
public:
    bool open() override;
    bool load(const QString& wavPath) override;
    void play(bool loop) override;
    bool stop() override;
    void release() override;
    bool setVolume(int hundredthsDb) override;

    // What is heard now: the file, looping or not; "" when silent.
    QString playing;
    bool looping = false;
    int volume = 0;
    QStringList log;  // "open", "load <path>", "play once|loop", "stop", "release", "volume <n>"

    bool hasDevice = true;
    bool failStop = false;
    bool failVolume = false;

private:
    QString loaded_;
};

}  // namespace tavlo
