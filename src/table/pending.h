// Stand-ins for table handlers whose real code is not written yet; each is declared in
// its own header (handlers.h) and defined in pending.cpp until then.
#pragma once

#include "table/handlers.h"
