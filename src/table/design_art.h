// The pictures of the table window's own design (bars, table cloth, clock, pass and
// kitty buttons, bubbles, frames, logo) at their design sizes. The cloths are painted when
// first shown; the rest are made at build time with the other art.
#pragma once

#include <QPixmap>

namespace tavlo {

class MainForm;

enum class DesignPicture {
    TableGreen,      // Pic1 / pic3, 1024 x 768
    TableBlue,       // pic4
    TableSmall,      // Pic2, 800 x 600
    TopBar,          // imgDinglan, 1024 x 90
    BottomBar,       // imgDilan, 1024 x 117
    LocationBar,     // imgLocation, 394 x 39
    Clock,           // Time_Img, 81 x 38
    Pass,            // ImageGuo, 51 x 64
    Bury,            // ImageGaiPai, 66 x 28
    ViewKitty,       // imgKanDiPai, 64 x 26
    Bubble,          // Speak, 81 x 81
    VideoFrame,      // ImgKuang, 126 x 105
    VideoStrip,      // PicLocal, 145 x 17
    ReopenVideo,     // ImgShow, 16 x 14
    Logo,            // Bird, 82 x 80
    Board,           // imgBaopai
    BoardFrame,      // imgBaopaiKuang
    DealerMark,      // ImageZhuangJia
    DetailSpot,      // imgJishu
    CloseNormal,     // ImgClose(1..3)
    CloseHover,
    ClosePressed,
    MinNormal,       // ImgMin(1..3)
    MinHover,
    MinPressed,
};
inline constexpr int kDesignPictureCount = static_cast<int>(DesignPicture::MinPressed) + 1;

// The picture as the table shows it: a cloth painted now, the others from the art.
QPixmap DesignPixmap(DesignPicture which);
// Its size, known without making the picture.
QSize DesignSize(DesignPicture which);

// Puts every design picture on its control.
void ApplyWindowDesign(MainForm& f);

}  // namespace tavlo
