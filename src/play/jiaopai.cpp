/*
 * Gathers the hand's codes and the last declaration into the input of ComputeJiaoZhuOffers and
 * gives the result back to the hand, which holds the offers.
 */
#include "play/jiaopai.h"

#include "common/state_commands.h"
#include "game/hand.h"
#include "game/jiaozhu_options.h"
#include "table/board_view.h"

namespace tavlo {

void HideJiaoZhuButtons() {
    HideDeclareButtons();
}

void jiaopai(int n) {
    CardCode codes[HandSlots];
    for (int i = 0; i < HandSlots; ++i) codes[i] = hand().seat(0).slot[i].code;
    JiaoZhuSituation s;
    s.level = hand().jipai();
    s.zhu = hand().zhuhuase();
    s.declarerRel = hand().jiaoZhuRel();
    s.count = hand().jiaoZhuCount();
    s.face = hand().jiaoZhuFace();
    std::array<int, JiaoZhuOptions> pictures = ComputeJiaoZhuOffers(codes, n, s);
    // An entry whose button does not exist becomes -1, so it is not offered.
    for (int k = 0; k < JiaoZhuButtons; ++k)
        if (!HasDeclareButton(k)) pictures[static_cast<std::size_t>(k)] = -1;
    hand().offerJiaoZhu(pictures);
}

}  // namespace tavlo
