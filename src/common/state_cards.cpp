/*
 * Defines the picture ids, sound paths and sound switches shared by the program. The strings start
 * empty, so a lookup made before start-up has filled them yields empty text, not an id or path.
 */
#include "common/state_cards.h"

namespace tavlo {

std::array<QString, 64> g_gifCard;
std::array<QString, 20> g_gifBack1;
std::array<QString, 20> g_gifBack2;
std::array<QString, 20> g_gifBack3;
std::array<QString, 20> g_gifAnNiu;
std::array<QString, 8> g_gifButton;
std::array<QString, 10> g_gifOperation;
std::array<QString, 20> g_gifTou;
std::array<QString, 4> g_gifOK;
std::array<QString, 6> g_gifVideoFrame;
std::array<QString, 16> g_gifImCmd;

std::array<QString, 7> g_soundPath;
QString g_voicePath;

// Start-up switches all three on before anything plays.
bool g_musicOn = true;
bool g_systemSoundOn = true;
bool g_functionSoundOn = true;
QString g_soundFile;

}  // namespace tavlo
