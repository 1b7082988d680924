// Declaring, passing, burying and viewing the kitty: the packets the own player sends in
// the declaration and bury phases, and the buttons that send them.
#pragma once

#include "common/types.h"

#include <QString>

namespace tavlo {

// CmdJiaoZhu payload bytes.
inline constexpr int JzCardCountByte = 8;
inline constexpr int JzCardValueByte = 9;
inline constexpr int JzKindByte = 10;
inline constexpr int JzTrumpHolderByte = 11;
inline constexpr int JzTrumpByte = 12;
inline constexpr int JzDealerByte = 13;
inline constexpr int JzDeclarerByte = 14;
inline constexpr int JzPass = 0;
inline constexpr int JzDeclare = 1;
inline constexpr int JzCounter = 2;

// CmdMaiDi payload bytes.
inline constexpr int MaiDiPointsByte = 12;
inline constexpr int MaiDiCardsByte = 16;

// The declaration of button index (0..15) from the current state; the button must exist.
GamePacket MakeJiaoZhuDeclare(int index);
// The pass from the current state.
GamePacket MakeJiaoZhuPass();
// The bury of eight cards in hand order: their ind bytes and their points.
GamePacket MakeMaiDi(const CardCode* buried);

// The notice of a wrong number of raised cards at the bury.
QString BuryCountNotice(int raised);

}  // namespace tavlo
