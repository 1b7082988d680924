#include "play/layout_hand.h"

#include "play/hand_pictures.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_link.h"
#include "game/hand.h"
#include "common/state_table.h"
#include "play/hand_geometry.h"
#include "table/hand_view.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <vector>
#include "table/layout.h"

namespace tavlo {

void LayoutHand(int offset, int count) {
    count = std::min(count, HandSlots);
    if (count < 1) return;
    const SeatRecord& me = hand().seat(0);
    // Every slot must name a picture; a hand with a slot that does not is left as it is.
    for (int i = 0; i < count; ++i)
        if (!HasOwnCard(me.slot[i].image)) return;

    std::vector<CardCode> codes(static_cast<std::size_t>(count));
    std::vector<double> widths(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        codes[static_cast<std::size_t>(i)] = me.slot[i].code;
        widths[static_cast<std::size_t>(i)] = CardWidth(0, me.slot[i].image);
    }
    HandRowInput in;
    in.codes = codes.data();
    in.widths = widths.data();
    in.count = count;
    in.offset = offset;
    in.screenWidth = g_ScreenWidth;
    in.fullSize = IsFullLayout();
    in.scaleX = g_scaleX;
    in.level = hand().jipai();
    in.zhu = hand().zhuhuase();
    const std::vector<double> lefts = ComputeHandLefts(in);
    for (int i = 0; i < count; ++i) SetCardLeft(0, me.slot[i].image, lefts[static_cast<std::size_t>(i)]);

    if (count >= 6) LocationBarToFront();
}

int CurrentHandOffset() { return HandLayoutOffset(IsFullLayout()); }

void ShowOwnHand(int count) {
    count = std::clamp(count, 0, HandSlots);
    for (int i = 0; i < count; ++i) {
        const int image = hand().seat(0).slot[i].image;
        if (HasOwnCard(image)) ShowOwnCard(image);
    }
}

void RedrawOwnHand() {
    const int count = std::clamp(hand().seat(0).cardCount, 0, HandSlots);
    sortbyhs(0, count);
    sortbyval(0, count);
    LayoutHand(CurrentHandOffset(), count);
    ShowOwnHand(count);
}

QString ProgramPath(const QString& relative) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative);
}

void PlayTableSound(const QString& relative) {
    if (!g_systemSoundOn) return;
    g_soundFile = ProgramPath(relative);
    PlayWav(g_soundFile, false);
    SetWavVolume(3000);
}

}  // namespace tavlo
