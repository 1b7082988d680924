// The input handlers of the table window's controls. MainForm binds element 0 of each
// array to them before the other elements are loaded, so every element shares them.
//
// Toolbar: toolbar.cpp. Hand input and play buttons: hand_input.cpp. Declaring, passing,
// burying and the kitty view: declare_bury.cpp.
#pragma once

#include "platform/controls.h"

namespace tavlo {

// Toolbar button 0..8.
void AnNiu_Click(int index);

// Hand input and play buttons.
void cardImage0_MouseDown(const MouseArgs& args);
void Pic1_MouseDown(const MouseArgs& args);
void Operation_Click(int index);
void Timerformer_Timer();

// Declarations and the kitty.
void imgJiaoZhu_Click(int index);
void ImageGuo_Click();
void ImageGaiPai_Click();
void imgKanDiPai_Click();

}  // namespace tavlo
