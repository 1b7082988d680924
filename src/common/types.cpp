/*
 * Fails the build if GamePacket takes any bytes beyond its PktSize elements.
 */
#include "common/types.h"

static_assert(sizeof(tavlo::GamePacket) == tavlo::PktSize);
