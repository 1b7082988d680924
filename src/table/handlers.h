// The input handlers of the table window's controls. MainForm binds element 0 of each
// array to them before the other elements are loaded, so every element shares them.
//
// Toolbar: toolbar.cpp. Keys: hot_keys.cpp. Window frame: frame.cpp. Hover pictures and
// popups: hover.cpp. Player card and advert: player_card_place.cpp. The hand's input, play
// buttons, declaring, passing, burying and the kitty view are bound by the play flow
// (play/hand_input.h, play/declare_bury.h) when the table says its controls are bound.
#pragma once

#include "platform/controls.h"

namespace tavlo {

// Toolbar button 0..8.
void AnNiu_Click(int index);

// Keys, by the table's key codes (hot_keys.h; shift: 1 Shift, 2 Ctrl, 4 Alt). The turn
// countdown presses F1 on the table surface itself after too many time-outs in a row.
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
