// The sound settings window VosSet: background music, system sounds, function sounds and
// the table colour, one row each. A row's click takes effect at once; OK keeps the
// changes, Cancel undoes the rows changed since the window opened.
#pragma once

#include "platform/controls.h"

#include <QLabel>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>

namespace tavlo {

inline constexpr QSize kVosSetSize{212, 305};
inline constexpr int VosSetRows = 4;

// Pictures of the row buttons. A button names what its click does: 关闭 while a sound
// is on, 开启 while it is off; 蓝底 on the green table, 绿底 on the blue one.
inline constexpr int PicOk = 170, PicCancel = 172, PicSwitchOff = 174, PicSwitchOn = 175, PicToBlue = 176,
                     PicToGreen = 177;

class VosSetWindow : public QWidget {
public:
    VosSetWindow();
    std::array<QLabel*, VosSetRows> Image1{};                       // row captions
    std::array<std::unique_ptr<PictureControl>, VosSetRows> Command2;  // row buttons
    std::array<std::unique_ptr<PictureControl>, 2> Command1;          // OK, Cancel

protected:
    void paintEvent(QPaintEvent*) override;
};

// The window, loaded (hidden) at its first use.
VosSetWindow& VosSet();
// Closes the window for good (the table surface's boss key): the changes made so far stay,
// and the next use builds it afresh with no row to undo.
void UnloadVosSet();

// The table cloth shows the other colour than the design's.
extern bool g_tableColour;
// Start-up: the design's colour.
void ResetTableColour();

void VosSet_Command2_Click(int index);
void VosSet_Command1_Click(int index);

}  // namespace tavlo
