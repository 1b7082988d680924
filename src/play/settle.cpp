#include "play/settle.h"

#include "cards/cardcode.h"
#include "cards/resources.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/text_helpers.h"
#include "side/score_file.h"
#include "play/settle_board.h"
#include "side/hero_window.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "table/mainform.h"

#include <QColor>

namespace tavlo {

namespace {

constexpr int ReadySeconds = 15;
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Eight pictures whatever the count says: a longer kitty shows its first eight cards.
void showKitty(const SettleCommand& settle) {
    MainForm& f = mainForm();
    const int count = settle.kittyCount;
    for (int i = 0; i < KittyCards && f.imgDiPai.exists(i); ++i) {
        PictureControl& pic = f.imgDiPai[i];
        const auto k = static_cast<std::size_t>(i);
        const CardCode card = MakeCard(settle.kittyHs[k], settle.kittyPm[k]);
        // The full-size faces in both layouts. A code outside the decks would draw another
        // card's face (or the back), so its picture keeps what it showed.
        if (i < count && IsDeckCard(card)) LoadGifImage(CardPicCode(card), pic);
        pic.setVisible(true);
        pic.ZOrderFront();
    }
}

void applyMoney(const SettleResult& r, const QString& unit) {
    MainForm& f = mainForm();
    PlayerInfo& info = g_playerInfo[static_cast<std::size_t>(r.relSeat)];
    // Only a win or a loss moves the money, so only they floor it at 0.
    if (r.result == 1 || r.result == 0) {
        if (r.result == 1) {
            ++info.wins;
            info.gold += r.amount;
        } else {
            ++info.losses;
            info.gold -= r.amount;
        }
        if (info.gold < 0) info.gold = 0;
    }
    if (r.level >= 1 && r.level <= 40 && f.Level.exists(r.relSeat)) {
        f.Level[r.relSeat].setCaption(LevelTitle(r.level));
        f.Level[r.relSeat].ZOrderFront();
    }
    if (f.Cash.exists(r.relSeat)) f.Cash[r.relSeat].setCaption(AmountText(info.gold) + unit);
    g_heroTotal[r.relSeat] += r.totalDelta;
}

void startReadyCountdown() {
    MainForm& f = mainForm();
    hand().setCdReadyOn(true);
    hand().setCdSeconds(ReadySeconds);
    f.Number->setCaption(QString::number(ReadySeconds));
    f.Number->setForeColor(kGreen);
    f.Number->setVisible(true);
    f.Time_Img->setVisible(true);
    f.Time_Img->ZOrderFront();
    f.Number->ZOrderFront();
}

}  // namespace

void SettleRound(const SettleCommand& settle) {
    MainForm& f = mainForm();
    ScoreForm& score = scoreForm();
    HeroForm& hero = heroForm();
    for (SideLabel* id : score.ID) id->setColour(Qt::black);
    for (QListWidget* list : score.State) SetListColour(*list, Qt::black);
    g_dealIndex = 0;
    for (int i = 0; i < 3; ++i)
        if (f.shanImage.exists(i)) f.shanImage[i].setVisible(false);
    f.imgKanDiPai->setVisible(false);
    f.imgKanDiPai->setEnabled(false);

    const SettleBoard board = BuildSettleBoard(settle, g_seat[0].seatBit);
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
        applyMoney(r, board.unit);
        hero.sunScore[static_cast<std::size_t>(r.relSeat)]->setText(AmountText(g_heroTotal[r.relSeat]));
    }

    ++juNum;
    hero.Num->addItem(PadLeft(QString::number(juNum), 12));
    if (!g_bossKeyHidden) ShowSideWindow(SideWindow::Score);

    f.Sysmsg[0].Clear();
    f.Sysmsg[0].AddItem(QStringLiteral("请点击【继续】按钮继续游戏！"));
    hand().setAnNiuDisabled(2, false);
    hand().setGameRunning(false);
    hand().setHandPrepared(false);
    f.Sysmsg[1].Clear();
    f.Sysmsg[1].AddItem(QStringLiteral("游戏将在15秒内开始"));
    startReadyCountdown();
    SaveScoreBoard(juNum, board.lines);
}

}  // namespace tavlo
