// The one wave-sound buffer of the program, behind an interface so that tests run
// without an audio device.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// True when `path` is a readable RIFF/WAVE file with PCM data.
bool IsPlayableWave(const QString& path);

// The samples of an extensible-PCM wave file (WAVE_FORMAT_EXTENSIBLE, PCM sub-format) as a
// plain PCM wave file, which every decoder plays; nothing for any other file.
std::optional<QByteArray> PlainPcmWave(const QString& path);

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
