/*
 * Defines the play flow's state; counters start at zero, the own hand's origin at left 160, top
 * 565.
 */
#include "common/state_play.h"

namespace tavlo {

int g_handTop = 565;
int g_handLeft = 160;

int g_seatInfoCount = 0;
int g_dealIndex = 0;
bool g_dealAbort = false;
unsigned g_handSerial = 0;

CardCode g_diPai[KittyCards];

int g_deFen = 0;
int g_deFenCount = 0;

int juNum = 0;
double g_heroTotal[SeatCount];

}  // namespace tavlo
