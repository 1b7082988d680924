// Qt-free globals of the card rules: the hand's level and trump, the lead of the current
// trick and the own play's bookkeeping.
#pragma once

#include <array>

namespace tavlo {

// Level face of the hand (2 to 14; 0 between hands) and the trump code (ZhuCode).
extern int jipai;
extern int g_zhuhuase;

// TrickLead: the first play of the current trick as followers must match it.
extern int formernum;     // number of cards
extern int formerType;    // ChuPaiType
extern int formerHS;      // suit bit, the trump code, or HsMixed
extern bool formerZhu;    // the lead is trump
extern int g_leadShape;   // ChuPaiShape of the lead
extern int g_leadSingles; // single elements of a one-suit throw lead

// True while the seat to play next leads a new trick.
extern bool g_ChuPaiQuan;

// Pictures of the own cards of the last play sent, in hand order.
inline constexpr int MaxPlayCards = 25;
extern std::array<int, MaxPlayCards> chupaiind;

}  // namespace tavlo
