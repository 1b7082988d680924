// Wave sounds: one buffer for the whole program; every new sound ends the one before.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavlo {

class SoundPlayer;

// Fills g_soundPath(1..6) and g_voicePath from the program's folder.
void InitSoundPaths();
// The same from a given program folder.
void InitSoundPaths(const QString& programFolder);

// Entry i (1..6) of the sound table, relative to the program's folder: what
// InitSoundPaths resolves into g_soundPath(i). 2 is the dealing step.
QString SoundFile(int i);

// The card sounds of the shared "pk" folder, relative to the program's folder.
enum class CardSound { Raise, Lower, ToTable, Hint };
QString CardSoundFile(CardSound s);

// The switches of the music, the system sounds and the function sounds, in that order.
enum class SoundSwitch { Music, System, Function };
// Start-up: every sound on.
void SwitchAllSoundsOn();
// The player flipped one in the settings; returns its new state.
bool FlipSoundSwitch(SoundSwitch which);

// Opens the default audio output; without one the function sounds go off.
void InitSound(QWidget* window);

// Plays a wave file once or looping, stopping whatever played before.
void PlayWav(const QString& path, bool loop);
// Stops the sound and rewinds it.
void StopWav();
// Volume 0 (-30 dB) to 3000 (full); other values are ignored.
void SetWavVolume(int v);

// The player InitSound creates (tests install a fake). The factory's player is owned
// by the sound module; `nullptr` restores the real one.
using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
void SetSoundPlayerFactory(SoundPlayerFactory factory);

}  // namespace tavlo
