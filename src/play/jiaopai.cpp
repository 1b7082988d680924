#include "play/jiaopai.h"

#include "common/state_commands.h"
#include "game/hand.h"
#include "play/jiaozhu_options.h"
#include "table/board_view.h"

namespace tavlo {

void HideJiaoZhuButtons() {
    HideDeclareButtons();
}

void jiaopai(int n) {
    hand().setAllJiaoZhuEnabled(false);
    HideJiaoZhuButtons();

    CardCode codes[HandSlots];
    for (int i = 0; i < HandSlots; ++i) codes[i] = hand().seat(0).slot[i].code;
    JiaoZhuSituation s;
    s.level = hand().jipai();
    s.zhu = hand().zhuhuase();
    s.declarerRel = hand().jiaoZhuRel();
    s.count = hand().jiaoZhuCount();
    s.face = hand().jiaoZhuFace();
    const auto pictures = ComputeJiaoZhuOffers(codes, n, s);

    for (int k = 0; k < JiaoZhuButtons; ++k) {
        if (pictures[static_cast<std::size_t>(k)] < 0 || !HasDeclareButton(k)) continue;
        ShowDeclareButton(k, pictures[static_cast<std::size_t>(k)]);
        hand().setJiaoZhuEnabled(k, true);
    }
}

}  // namespace tavlo
