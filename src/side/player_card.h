// Two small popups over the table: the player card Information (one player's profile,
// Inf(0..8)) and the hand-detail popup frmMingXi (levels, points, counter-declarations,
// dealer and declarer, lbMingXi(0..5)). Others fill, place, show and hide them.
#pragma once

#include "side/side_form.h"

#include <array>

namespace tavlo {

class InformationForm : public SideForm {
public:
    InformationForm();
    std::array<SideLabel*, 9> Caption{};
    std::array<SideLabel*, 9> Inf{};
    // Sets a value; the label sizes itself to its text so that long values are not cut.
    void setValue(int index, const QString& text);
};

class MingXiForm : public SideForm {
public:
    MingXiForm();
    std::array<SideLabel*, 6> lbMingXi{};
};

InformationForm& informationForm();
void UnloadInformation();
MingXiForm& mingXiForm();

}  // namespace tavlo
