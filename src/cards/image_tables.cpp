#include "cards/image_tables.h"

#include "common/state_cards.h"
#include "common/state_link_pure.h"

namespace tavlo {

namespace {

template <std::size_t N>
void fillRun(std::array<QString, N>& table, int first) {
    for (std::size_t i = 0; i < N; ++i) table[i] = QString::number(first + static_cast<int>(i));
}

template <std::size_t N>
void fillList(std::array<QString, N>& table, std::initializer_list<int> ids) {
    std::size_t i = 0;
    for (int id : ids) table[i++] = QString::number(id);
}

// Full-size faces: the id is the picture code itself.
int fullCardId(int code) { return code; }

// Small faces: 13 per suit row from 301, ace first, then the 2, then 3 to king.
int smallCardId(int code) {
    const int row = code / 16, col = code % 16;
    if (code == 16) return 353;
    if (code == 17) return 354;
    if (code == 18) return 18;  // the small layout shares the full-size back
    if (col == 14) return 301 + 13 * row;
    if (col == 15) return 302 + 13 * row;
    return 300 + 13 * row + col;
}

}  // namespace

void FillImageTables(bool smallLayout) {
    g_gifCard.fill(QString());
    const auto cardId = smallLayout ? smallCardId : fullCardId;
    for (int row = 0; row < 4; ++row) {
        const int lastCol = row == 0 ? 18 : 15;  // row 0 also holds the jokers and the back
        for (int col = 3; col <= lastCol; ++col) g_gifCard[16 * row + col] = QString::number(cardId(16 * row + col));
    }

    fillRun(g_gifBack1, 260);
    fillRun(g_gifBack2, 260);
    fillRun(g_gifBack3, 260);

    fillRun(g_gifAnNiu, 150);
    if (smallLayout)
        for (int i = 2; i < 20; ++i) g_gifAnNiu[i] = QString::number(281 + i);

    fillRun(g_gifButton, 170);
    fillList(g_gifOperation, {178, 179, 181, 182, 187, 188, 189, 190, 191, 192});
    fillRun(g_gifTou, 240);
    fillList(g_gifOK, {280, 281, 282, 280});
    fillRun(g_gifVideoFrame, 870);
    g_gifImCmd.fill(QString());
    for (int i = 0; i <= 12; ++i) g_gifImCmd[i] = QString::number(850 + i);
}

void InitImageTables() { FillImageTables(g_scaleX != 1.0f); }

}  // namespace tavlo
