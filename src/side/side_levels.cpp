/*
 * Writes both sides' levels into the first two rows of the hand-detail window, as two-character
 * texts.
 */
#include "side/side_levels.h"

#include "common/types.h"
#include "game/hand.h"
#include "side/side_windows.h"

namespace tavlo {

QString LevelText(int level) {
    static const char* const kCourt[] = {"J", "Q", "K", "A"};
    // The index counts from PmJack, so PmJack to PmAce must stay four consecutive values in the
    // order of kCourt.
    const QString text = level >= PmJack && level <= PmAce ? QLatin1String(kCourt[level - PmJack]) : QString::number(level);
    return text.size() == 1 ? text + QLatin1Char(' ') : text;
}

void ShowSideLevels() {
    for (int side : {0, 1}) {
        const int level = hand().sideLevel(side);
        SetMingXiCaption(side, level == Hand::NoSideLevel ? QString() : LevelText(level));
    }
}

}  // namespace tavlo
