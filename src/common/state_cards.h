// Qt-side state of the cards subsystem: the picture id tables, the sound paths and the
// sound switches. Filled at start-up, read everywhere.
#pragma once

#include <QString>

#include <array>

namespace tavlo {

// Picture id tables, each entry a resource id as decimal text ("" = unused entry).
extern std::array<QString, 64> g_gifCard;        // by CardPicCode
extern std::array<QString, 20> g_gifBack1;       // left hand seen from behind, i + 1 cards
extern std::array<QString, 20> g_gifBack2;       // opposite
extern std::array<QString, 20> g_gifBack3;       // right
extern std::array<QString, 20> g_gifAnNiu;       // toolbar (normal, hover) pairs
extern std::array<QString, 8> g_gifButton;       // dialog buttons
extern std::array<QString, 10> g_gifOperation;   // play buttons
extern std::array<QString, 20> g_gifTou;         // portraits: 0-9 men, 10-19 women
extern std::array<QString, 4> g_gifOK;           // ready mark
extern std::array<QString, 6> g_gifVideoFrame;   // zoom-window frames
extern std::array<QString, 16> g_gifImCmd;       // video toolbar icons

// Sound paths: elements 1 to 6 used; g_voicePath ends with the folder separator.
extern std::array<QString, 7> g_soundPath;
extern QString g_voicePath;
// Path of the effect sound about to play.
extern QString g_soundFile;

// Sound switches. Sound errors switch g_functionSoundOn off.
extern bool g_musicOn;
extern bool g_systemSoundOn;
extern bool g_functionSoundOn;

}  // namespace tavlo
