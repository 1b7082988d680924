#include "platform/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace tavlo {

void StartReadingFontConfig() {
    // Fontconfig makes its configuration once and installs it atomically: a second caller
    // that comes first builds its own and nothing waits on a lock.
    std::thread([] { FcInit(); }).detach();
}

}  // namespace tavlo
