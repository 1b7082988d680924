/*
 * Matches the declare and pass buttons to the hand's current state, read anew on each call, and
 * does nothing before the main form exists.
 */
#include "table/declaration_view.h"

#include "game/hand.h"
#include "table/board_view.h"
#include "table/mainform.h"

namespace tavlo {

void ShowDeclareOffers() {
    if (!mainFormExists()) return;
    const Hand& h = hand();
    for (int k = 0; k < JiaoZhuOptions; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int picture = h.jiaoZhuPictures()[i];
        // A negative picture hides the button even when its offer is enabled.
        if (h.jiaoZhuShown() && h.jiaoZhuEnabled()[i] && picture >= 0) ShowDeclareButton(k, picture);
        else HideDeclareButton(k);
    }
}

void ShowPassOffer() {
    if (!mainFormExists() || !mainForm().ImageGuo) return;
    ShowPassButton(hand().passOffered() && hand().cdDeclareOn());
}

}  // namespace tavlo
