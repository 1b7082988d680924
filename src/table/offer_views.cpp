#include "table/offer_views.h"

#include "game/hand.h"
#include "table/board_view.h"
#include "table/mainform.h"

namespace tavlo {

namespace {

constexpr int kPlayButton = 0, kHintButton = 1;

// A button is touched only when it must change, so it stays in the stacking order its
// last change gave it, as the other controls were raised around it since.
bool drawnAs(const PictureControl& c, bool offered) {
    return offered ? c.Visible() && c.Enabled() : !c.Visible() && !c.Enabled();
}

}  // namespace

void ShowPlayOffer() {
    if (!mainFormExists()) return;
    const bool offered = hand().playOffered();
    PictureArray& ops = mainForm().Operation;
    for (int op : {kPlayButton, kHintButton}) {
        if (!ops.exists(op) || drawnAs(ops[op], offered)) continue;
        if (offered) ShowPlayButton(op, true);
        else HidePlayButton(op);
    }
}

void ShowBuryOffer() {
    if (!mainFormExists() || !mainForm().ImageGaiPai) return;
    const bool offered = hand().CanMaiDiPai();
    if (drawnAs(*mainForm().ImageGaiPai, offered)) return;
    ShowBuryButton(offered);
}

}  // namespace tavlo
