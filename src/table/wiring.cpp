// Binds the table window's controls to their handlers. Element 0 gets each handler
// before the arrays are loaded, so loaded elements share it.
#include "table/handlers.h"
#include "table/mainform.h"
#include "table/pending.h"

#include "side/chat_send.h"
#include "side/quick_phrases.h"

namespace tavlo {

void MainForm::wireHandlers() {
    AnNiu[0].onClick = [](int i) { AnNiu_Click(i); };
    // The frame's close button opens the same exit dialog as the toolbar's exit button.
    ImgClose[0].onClick = [](int i) {
        if (i == 0) AnNiu_Click(8);
    };
    Operation[0].onClick = [](int i) { Operation_Click(i); };
    cardImage0[0].onMouseDown = [](const MouseArgs& a) { cardImage0_MouseDown(a); };
    Pic1->onMouseDown = [](const MouseArgs& a) { Pic1_MouseDown(a); };
    Pic1->onKeyDown = [](int key, int shift) { Pic1_KeyDown(key, shift); };
    imgJiaoZhu[0].onClick = [](int i) { imgJiaoZhu_Click(i); };
    ImageGuo->onClick = [](int) { ImageGuo_Click(); };
    ImageGaiPai->onClick = [](int) { ImageGaiPai_Click(); };
    imgKanDiPai->onClick = [](int) { imgKanDiPai_Click(); };
    QObject::connect(&Timerformer, &QTimer::timeout, [] { Timerformer_Timer(); });
    // Chat: the box, the avatars that start a private line, the chat-log spot and the
    // phrase buttons.
    Chat->onKeyPress = [](int c) { Chat_KeyPress(c); };
    Chat->onChange = [] { Chat_Change(); };
    Tou[0].onClick = [](int i) { Tou_Click(i); };
    Lbchat->onClick = [](int) { AnNiu_Click(1); };
    imgword1->onClick = [](int) { imgword_Click(1); };
    imgword2->onClick = [](int) { imgword_Click(2); };
}

}  // namespace tavlo
