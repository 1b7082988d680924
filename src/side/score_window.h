// The score board Score ("战绩板"): one hand's settlement, a column of lines and a footer
// per player (State(0..3) and State(4..7), by RelSeat), with the players' avatars and names
// at the column heads. The play flow fills it; the window itself only drags and hides.
#pragma once

#include "side/side_form.h"

#include <QListWidget>

#include <array>

namespace tavlo {

class ScoreForm : public SideForm {
public:
    ScoreForm();
    std::array<QListWidget*, 8> State{};
    std::array<SideLabel*, 4> ID{};
    std::array<QLabel*, 4> Tou{};
    std::array<PictureSpot*, 2> Image1{};
};

// Loads the window (hidden) on first use.
ScoreForm& scoreForm();
bool scoreFormLoaded();

// Lines of a list box and its text colour, for the boards' lists.
QStringList ListLines(const QListWidget& list);
void SetListLines(QListWidget& list, const QStringList& lines);
QColor ListColour(const QListWidget& list);
void SetListColour(QListWidget& list, const QColor& colour);
// A list box of the boards: light orange, bold CJK text, no frame.
QListWidget* MakeBoardList(QWidget* parent, const QRect& place, double points);

}  // namespace tavlo
