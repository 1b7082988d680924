// The input handlers of the table window's controls. MainForm binds element 0 of each
// array to them before the other elements are loaded, so every element shares them.
//
// Toolbar: toolbar.cpp. Hand input and play buttons: play/hand_input.h. Declaring, passing,
// burying and the kitty view: play/declare_bury.h. Keys: hot_keys.cpp. Window frame:
// frame.cpp. Hover pictures and popups: hover.cpp. Player card and advert: player_card.cpp.
#pragma once

#include "platform/controls.h"

namespace tavlo {

// Toolbar button 0..8.
void AnNiu_Click(int index);

// Keys, by the table's key codes (Esc 27, F1 112, Alt 18, C 67; shift: 1 Shift, 2 Ctrl,
// 4 Alt). The pump presses F1 on the table surface itself after too many time-outs.
void Pic1_KeyDown(int keyCode, int shift);
void Chat_KeyDown(int keyCode, int shift);
// A key in another window of the table (a side window, a box): the boss key, as in the
// chat box.
void TableWindow_KeyDown(int keyCode, int shift);

// Window frame and chrome.
void ImgClose_MouseDown(const MouseArgs& args);
void ImgClose_MouseUp(const MouseArgs& args);
void ImgClose_MouseMove(const MouseArgs& args);
void ImgMin_Click(int index);
void ImgMin_MouseDown(const MouseArgs& args);
void ImgMin_MouseUp(const MouseArgs& args);
void ImgMin_MouseMove(const MouseArgs& args);
void LbMove_MouseMove(const MouseArgs& args);
void LbMove_MouseDown(const MouseArgs& args);
void Form_MouseMove(const MouseArgs& args);
void Form_Activate();
void Form_Resize();

// Hover pictures and the popups' show and hide.
void AnNiu_MouseMove(int index);
void Operation_MouseMove(int index);
void imgword1_MouseMove();
void imgword2_MouseMove();
void ImCmd_MouseMove(int index);
void Pic1_MouseMove();
void imgDilan_MouseMove();
void imgDinglan_MouseMove();
void imgLocation_MouseMove();
void PicLocal_MouseMove();
void imgJishu_MouseMove(const MouseArgs& args);

// Player card and advert view.
void Tou_MouseMove(int index);
void vshow_MouseMove(int index);
void WebBrowser1_DocumentComplete();
void WebBrowser1_NavigateError();

}  // namespace tavlo
