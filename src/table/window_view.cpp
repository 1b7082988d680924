#include "table/window_view.h"

#include "cards/resources.h"
#include "common/state_cards.h"
#include "table/build.h"
#include "table/frame.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {

void ApplyWindowLayout(const WindowLayout& l) {
    MainForm& f = mainForm();
    // min = max: a window manager that would stretch the window to its work area or over
    // the whole screen leaves the fixed table alone.
    f.setFixedSize(l.window);
    f.move(l.place);
    f.Pic1->setGeometry(l.pic1);
    // Once for a taller screen, once more for a wider one.
    if (l.frameTop) DrawSkin();
    if (l.frameSide) DrawSkin();
    // The chrome shows in the title strip only: without one (a screen wider than the table
    // but no taller) the surface lies over the caption and the buttons, as it does over
    // their parked places on a frameless table, and the icon, wider than a side, is hidden.
    f.Pic1->raise();
    if (!l.frameTop) f.ImgIcon->setVisible(false);
    if (l.small()) {
        if (f.Pic2 && f.Pic2->hasPicture()) f.Pic1->setPicture(f.Pic2->Picture());
        for (int i = 0; i < f.Sysmsg.size(); ++i)
            if (f.Sysmsg.exists(i)) f.Sysmsg[i].setFontSize(8);
        f.imgDilan->setStretch(true);
        f.imgDinglan->setStretch(true);
        f.imgDilan->Move(0, 0, 800, 117 * l.scaleY);
        f.imgDinglan->Move(0, 0, 800, 96 * l.scaleY);
    }
    f.imgDilan->Move(0, l.pic1.height() - f.imgDilan->Height());
    f.imgDinglan->Move(0, 0);
}

void ForgetChromeHover() { mainForm().m_chromeReset = true; }

QString TableWindowTitle() { return mainForm().windowTitle(); }

void SetTableWindowTitle(const QString& title) { mainForm().setWindowTitle(title); }

void MinimiseTableWindow() { mainForm().showMinimized(); }

void ShowTableWindowNormal() { mainForm().showNormal(); }

void ShowLocation(const QString& text, double points) {
    LabelControl& label = *mainForm().Location;
    label.setCaption(text);
    label.setFont(SongTi(points));
}

void ShowSendChatButton() {
    PictureArray& buttons = mainForm().AnNiu;
    if (!buttons.exists(0)) return;
    buttons[0].setVisible(true);
    buttons[0].ZOrderFront();
}

void ShowChatLogButtonPicture(int entry) {
    PictureArray& buttons = mainForm().AnNiu;
    if (buttons.exists(1)) LoadGifImage(g_gifAnNiu[static_cast<std::size_t>(entry)].toInt(), buttons[1]);
}

void ShowReadyButtonStart() {
    PictureArray& buttons = mainForm().AnNiu;
    if (buttons.exists(kReadyButton)) LoadGifImage(g_gifAnNiu[4].toInt(), buttons[kReadyButton]);
}

}  // namespace tavlo
