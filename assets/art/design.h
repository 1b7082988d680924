// The table window's design pictures other than the cloths, made with the other art.
#pragma once

#include "table/design_art.h"

#include <QPixmap>

namespace art {

// A null picture for the cloths, which the client paints when they are first shown.
QPixmap paintDesign(tavlo::DesignPicture which);

}  // namespace art
