/*
 * Carries a settlement from the server's command to the screen. BuildSettleBoard first turns the
 * command into text and results; SettleRound then fills the score and hero windows, and applyMoney
 * changes each player's gold and running total. The hand number juNum and the totals in
 * g_heroTotal last from hand to hand until ForgetSettledHands.
 */
#include "play/settle.h"

#include "cards/cardcode.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/text_helpers.h"
#include "play/seat.h"
#include "play/settle_board.h"
#include "side/hero_window.h"
#include "side/score_file.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/seat_view.h"
#include "table/sysmsg.h"

#include <QColor>

#include <algorithm>

namespace tavlo {

namespace {

// The second notice line in SettleRound spells out the same 15 seconds as text, so change both
// together.
constexpr int ReadySeconds = 15;
const QColor kRed(255, 0, 0);

// Eight pictures whatever the count says: a longer kitty shows its first eight cards.
void showKitty(const SettleCommand& settle) {
    // The count only decides which places get a face: with a count of 6, places 6 and 7 are passed
    // -1.
    const int count = settle.kittyCount;
    for (int i = 0; i < KittyCards; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const CardCode card = MakeCard(settle.kittyHs[k], settle.kittyPm[k]);
        // The full-size faces in both layouts. A code outside the decks would draw another
        // card's face (or the back), so its picture keeps what it showed.
        if (!ShowKittyCard(i, i < count && IsDeckCard(card) ? CardPicCode(card) : -1, false)) break;
    }
}

void applyMoney(const SettleResult& r, const QString& unit) {
    // Only a win or a loss moves the money, so only they floor it at 0.
    if (r.result == 1 || r.result == 0) NoteSettledMoney(r.relSeat, r.result == 1, r.amount);
    // A reference to the stored profile, so the gold label below shows the amount after
    // NoteSettledMoney has changed it.
    const PlayerInfo& info = g_playerInfo[static_cast<std::size_t>(r.relSeat)];
    if (r.level >= 1 && r.level <= 40) SetSeatLabel(SeatLabel::Level, r.relSeat, LevelTitle(r.level), true);
    SetSeatLabel(SeatLabel::Gold, r.relSeat, AmountText(info.gold) + unit, false);
    // The total takes the signed change without a floor, so it can fall below 0 while the gold
    // stops at 0.
    g_heroTotal[r.relSeat] += r.totalDelta;
}

}  // namespace

void ForgetSettledHands() {
    juNum = 0;
    std::fill(std::begin(g_heroTotal), std::end(g_heroTotal), 0.0);
}

void SettleRound(const SettleCommand& settle) {
    ScoreForm& score = scoreForm();
    HeroForm& hero = heroForm();
    // Names and lists start black again, or the red of the last hand's dealer side would stay on
    // seats that are not red this time.
    for (SideLabel* id : score.ID) id->setColour(Qt::black);
    for (QListWidget* list : score.State) SetListColour(*list, Qt::black);
    g_dealIndex = 0;
    HideFans();
    ShowKittyViewButton(false);

    const SettleBoard board = BuildSettleBoard(settle, hand().seat(0).seatBit);
    showKitty(settle);
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        score.State[k]->addItems(board.lines[k]);
        if (board.red[k]) SetListColour(*score.State[k], kRed);
    }
    for (int r = 0; r < 4; ++r) {
        const auto k = static_cast<std::size_t>(r);
        hero.Grade[k]->addItems(board.grades[k]);
        if (board.redName[k]) score.ID[k]->setColour(kRed);
    }
    for (const SettleResult& r : board.results) {
        // Must come before the next line, which shows the running total that this call has just
        // changed.
        applyMoney(r, board.unit);
        hero.sunScore[static_cast<std::size_t>(r.relSeat)]->setText(AmountText(g_heroTotal[r.relSeat]));
    }

    // Raised before it is shown and saved, so the first hand is 1 and the list entry and the saved
    // board carry the same number.
    ++juNum;
    hero.Num->addItem(PadLeft(QString::number(juNum), 12));
    if (!g_bossKeyHidden) ShowSideWindow(SideWindow::Score);

    SetSysmsgLine(0, QStringLiteral("请点击【继续】按钮继续游戏！"));
    hand().openReady(ReadySeconds);
    SetSysmsgLine(1, QStringLiteral("游戏将在15秒内开始"));
    SaveScoreBoard(juNum, board.lines);
}

}  // namespace tavlo
