// Binds the table window's controls to their handlers. Element 0 gets each handler
// before the arrays are loaded, so loaded elements share it.
#include "platform/advert_view.h"
#include "table/frame.h"
#include "table/handlers.h"
#include "table/hover.h"
#include "table/mainform.h"
#include "table/table_events.h"

namespace tavlo {

namespace {
auto byIndex(void (*handler)(int)) {
    return [handler](const MouseArgs& a) { handler(a.index); };
}
auto plain(void (*handler)()) {
    return [handler](const MouseArgs&) { handler(); };
}
}  // namespace

void MainForm::wireHandlers() {
    AnNiu[0].onClick = [](int i) { AnNiu_Click(i); };
    // The frame's close button opens the same exit dialog as the toolbar's exit button.
    ImgClose[0].onClick = [](int i) {
        if (i == 0) AnNiu_Click(8);
    };

    // Keys.
    Pic1->onKeyDown = [](int key, int shift) { Pic1_KeyDown(key, shift); };
    Chat->onKeyDown = [](int key, int shift) { Chat_KeyDown(key, shift); };

    // Hover pictures, their restoring surfaces and the popups.
    AnNiu[0].onMouseMove = byIndex(AnNiu_MouseMove);
    Operation[0].onMouseMove = byIndex(Operation_MouseMove);
    imgword1->onMouseMove = plain(imgword1_MouseMove);
    imgword2->onMouseMove = plain(imgword2_MouseMove);
    ImCmd.forEach([](PictureControl& c) { c.onMouseMove = byIndex(ImCmd_MouseMove); });
    Pic1->onMouseMove = plain(Pic1_MouseMove);
    imgDilan->onMouseMove = plain(imgDilan_MouseMove);
    imgDinglan->onMouseMove = plain(imgDinglan_MouseMove);
    imgLocation->onMouseMove = plain(imgLocation_MouseMove);
    PicLocal.forEach([](PictureControl& c) { c.onMouseMove = plain(PicLocal_MouseMove); });
    imgJishu->onMouseMove = [](const MouseArgs& a) { imgJishu_MouseMove(a); };
    StyleTooltipBox(*Tiplbl);

    // The player card and the advert.
    Tou[0].onMouseMove = byIndex(Tou_MouseMove);
    vshow.forEach([](VideoBoxControl& v) { v.onMouseMove = [](int i) { vshow_MouseMove(i); }; });
    SetAdvertEvents([] { WebBrowser1_DocumentComplete(); }, [] { WebBrowser1_NavigateError(); });

    // The window's own chrome.
    setWindowIcon(QIcon(PaintWindowIcon()));
    ImgClose[0].onMouseDown = [](const MouseArgs& a) { ImgClose_MouseDown(a); };
    ImgClose[0].onMouseUp = [](const MouseArgs& a) { ImgClose_MouseUp(a); };
    ImgClose[0].onMouseMove = [](const MouseArgs& a) { ImgClose_MouseMove(a); };
    ImgMin[0].onClick = [](int i) { ImgMin_Click(i); };
    ImgMin[0].onMouseDown = [](const MouseArgs& a) { ImgMin_MouseDown(a); };
    ImgMin[0].onMouseUp = [](const MouseArgs& a) { ImgMin_MouseUp(a); };
    ImgMin[0].onMouseMove = [](const MouseArgs& a) { ImgMin_MouseMove(a); };
    LbMove->onMouseMove = [](const MouseArgs& a) { LbMove_MouseMove(a); };
    LbMove->onMouseDown = [](const MouseArgs& a) { LbMove_MouseDown(a); };
    onFormMouseMove = [](const MouseArgs& a) { Form_MouseMove(a); };
    onFormActivate = [] { Form_Activate(); };
    onFormResize = [] { Form_Resize(); };

    // The chat-log spot opens the chat window as the toolbar does.
    Lbchat->onClick = [](int) { AnNiu_Click(1); };

    // The own hand and the play buttons, declaring, passing, burying and the kitty view.
    cardImage0[0].onMouseDown = [](const MouseArgs& a) { emit tableEvents().ownCardPressed(a); };
    Pic1->onMouseDown = [](const MouseArgs& a) { emit tableEvents().surfacePressed(a); };
    Operation[0].onClick = [](int i) { emit tableEvents().playButtonClicked(i); };
    imgJiaoZhu[0].onClick = [](int i) { emit tableEvents().declareButtonClicked(i); };
    ImageGuo->onClick = [](int) { emit tableEvents().passClicked(); };
    ImageGaiPai->onClick = [](int) { emit tableEvents().buryClicked(); };
    imgKanDiPai->onClick = [](int) { emit tableEvents().kittyViewClicked(); };
}

}  // namespace tavlo
