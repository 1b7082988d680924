// Notices over the table: frmTishi, the two-line notice (shown as soon as a writer loads
// it, closed by a click), and ChuPai, the illegal-play notice (loaded hidden, only shown
// and hidden afterwards).
#pragma once

#include "side/side_form.h"

#include <array>

namespace tavlo {

class TishiForm : public SideForm {
public:
    TishiForm();
    std::array<SideLabel*, 2> lbTishi{};

protected:
    void surfacePressed() override;
};

class ChuPaiForm : public SideForm {
public:
    ChuPaiForm();
    SideLabel* Label2 = nullptr;
    PictureSpot* Label1 = nullptr;
};

// Loads the notice when it is not loaded (it then shows itself, topmost, over the table).
TishiForm& tishiForm();
bool tishiFormLoaded();
// A click on the notice or its lines: hidden now, deleted once the click is handled.
void UnloadTishi();

ChuPaiForm& chuPaiForm();
void UnloadChuPai();

}  // namespace tavlo
