/*
 * Sorts, places and shows the own hand in one fixed sequence, and plays effect sounds from paths
 * resolved against the program's folder rather than the working directory.
 */
#include "play/layout_hand.h"

#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/hand_pictures.h"
#include "table/hand_layout.h"
#include "table/hand_view.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace tavlo {

void ShowOwnHand(int count) {
    count = std::clamp(count, 0, HandSlots);
    for (int i = 0; i < count; ++i) {
        const int image = hand().seat(0).slot[i].image;
        if (HasOwnCard(image)) ShowOwnCard(image);
    }
}

void RedrawOwnHand() {
    const int count = std::clamp(hand().seat(0).cardCount, 0, HandSlots);
    // Both sorts move codes between slots and leave the pictures hidden, so placing and showing
    // must come after them.
    sortbyhs(0, count);
    sortbyval(0, count);
    LayoutHand(count);
    ShowOwnHand(count);
}

QString ProgramPath(const QString& relative) {
    // cleanPath folds away doubled separators and parent steps: a/b/../c becomes a/c.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative);
}

void PlayTableSound(const QString& relative) {
    if (!g_systemSoundOn) return;
    g_soundFile = ProgramPath(relative);
    PlayWav(g_soundFile, false);
    SetWavVolume(3000);
}

}  // namespace tavlo
