// Declaring, passing, burying and viewing the kitty: the packets the own player sends in
// the declaration and bury phases, and the buttons that send them.
#pragma once

#include "common/types.h"

#include <QString>

namespace tavlo {

// The declaration of button index (0..15) from the current state; the button must exist.
GamePacket MakeJiaoZhuDeclare(int index);
// The pass from the current state.
GamePacket MakeJiaoZhuPass();
// The bury of eight cards in hand order: their ind bytes and their points.
GamePacket MakeMaiDi(const CardCode* buried);

// The notice of a wrong number of raised cards at the bury.
QString BuryCountNotice(int raised);

// The buttons: declare (imgJiaoZhu 0..15), pass, bury, and the kitty view (the table's
// events bring their clicks here).
void imgJiaoZhu_Click(int index);
void ImageGuo_Click();
void ImageGaiPai_Click();
void imgKanDiPai_Click();

}  // namespace tavlo
