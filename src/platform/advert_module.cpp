// The browser-engine advert view as a module of its own: the engine's libraries (and the
// graphics stack they pull in) are loaded only when the first advert address arrives.
#include "platform/web_advert_view.h"

extern "C" Q_DECL_EXPORT tavlo::AdvertView* tavlo_make_advert_view() { return new tavlo::WebAdvertView; }
