// Neutral stand-ins; delete each one when its real definition lands.
#include "table/pending.h"

namespace tavlo {

void AnNiu_Click(int) {}
void cardImage0_MouseDown(const MouseArgs&) {}
void Pic1_MouseDown(const MouseArgs&) {}
void Operation_Click(int) {}
void Timerformer_Timer() {}
void imgJiaoZhu_Click(int) {}
void ImageGuo_Click() {}
void ImageGaiPai_Click() {}
void imgKanDiPai_Click() {}

}  // namespace tavlo
