#include "play/jiaopai.h"

#include "cards/resources.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "game/hand.h"
#include "play/jiaozhu_options.h"
#include "table/mainform.h"

namespace tavlo {

void HideJiaoZhuButtons() {
    PictureArray& b = mainForm().imgJiaoZhu;
    for (int k = 0; k < JiaoZhuButtons; ++k) {
        if (!b.exists(k)) continue;
        b[k].setVisible(false);
        b[k].setEnabled(false);
    }
}

void jiaopai(int n) {
    hand().setAllJiaoZhuEnabled(false);
    HideJiaoZhuButtons();

    CardCode codes[HandSlots];
    for (int i = 0; i < HandSlots; ++i) codes[i] = g_seat[0].slot[i].code;
    JiaoZhuSituation s;
    s.level = jipai;
    s.zhu = g_zhuhuase;
    s.declarerRel = hand().jiaoZhuRel();
    s.count = hand().jiaoZhuCount();
    s.face = hand().jiaoZhuFace();
    const auto pictures = ComputeJiaoZhuOffers(codes, n, s);

    PictureArray& b = mainForm().imgJiaoZhu;
    for (int k = 0; k < JiaoZhuButtons; ++k) {
        if (pictures[static_cast<std::size_t>(k)] < 0 || !b.exists(k)) continue;
        LoadGifImage(pictures[static_cast<std::size_t>(k)], b[k]);
        b[k].setVisible(true);
        b[k].setEnabled(true);
        hand().setJiaoZhuEnabled(k, true);
    }
}

}  // namespace tavlo
