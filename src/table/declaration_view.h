// The declare buttons and the pass button as the hand offers them.
#pragma once

namespace tavlo {

// Each declare button shows its offered picture while the offers are shown and it is
// still enabled; every other one is hidden and disabled (connected to
// Hand::declarationChanged).
void ShowDeclareOffers();
// The pass button shows, enabled, while it is offered and the declaration countdown runs
// (connected to Hand::declarationChanged and Hand::countdownChanged).
void ShowPassOffer();

}  // namespace tavlo
