// The list of hands Hero ("英雄榜"): one row per settled hand (Num) with each player's
// result (Grade(0..3), by RelSeat) and the running totals (sunScore(0..3)). The five lists
// scroll together; a double-click opens that hand's board in Score.
#pragma once

#include "side/side_form.h"

#include <QListWidget>

#include <array>

namespace tavlo {

class HeroForm : public SideForm {
public:
    HeroForm();
    QListWidget* Num = nullptr;
    std::array<QListWidget*, 4> Grade{};
    std::array<SideLabel*, 4> sunScore{};
    SideLabel* Label1 = nullptr;
    SideLabel* Label2 = nullptr;
    std::array<QLabel*, 4> Tou{};
    std::array<SideLabel*, 4> ID{};
    std::array<PictureSpot*, 2> Image1{};

    // The five lists in one: list 0 is Num, 1..4 are Grade(0..3).
    QListWidget* list(int k) const { return k == 0 ? Num : Grade[static_cast<std::size_t>(k - 1)]; }

    // Click on a row of list k: the others take its selected row and its top row.
    void listClicked(int k);
    // Double-click on list k: the board of the selected hand (none selected: hand 0).
    void listDoubleClicked(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

HeroForm& heroForm();
bool heroFormLoaded();

// The four Hero.sunScore captions emptied (the totals themselves stay).
void BlankHeroTotals();
// Empties both boards (names, avatars, Score.State, Hero.Num and Hero.Grade).
void ClearScoreAndHero();
// The table back in the unseated state: both boards emptied and put away, their history
// file deleted, the chat log emptied.
void ClearUnseatedRecords();

}  // namespace tavlo
