// Table play flow state: the hand's base line and the
// bookkeeping of the deal, the declaration offers and the kitty.
#pragma once

#include "common/types.h"

#include <QString>

#include <cstdint>

namespace tavlo {

extern int g_handTop;   // Top of a lowered own card
extern int g_handLeft;  // left origin of the own hand while cards arrive

extern int g_seatInfoCount;  // seat-information packets since the seats were last reset

extern int g_dealIndex;  // cards turned up by the deal animation this hand
extern bool g_dealAbort;  // stops the deal animation

// Bumped by every reset of the hand or seats. Code that waits compares it before and
// after the wait to notice that the table was cleared meanwhile.
extern unsigned g_handSerial;

extern CardCode g_diPai[KittyCards];  // the cards the own seat buried, in hand order

extern int g_deFen;       // points taken in the hand
extern int g_deFenCount;  // point-card pictures shown

extern int juNum;                     // hands settled since sitting down
extern double g_heroTotal[SeatCount]; // running totals of the list of hands

}  // namespace tavlo
