// The server's commands of a running hand: the deal, the declarations, the kitty and the
// plays with their turns.
#pragma once

#include "protocol/server_commands.h"

#include <QString>

namespace tavlo {

void OnFaPai(const FaPaiCommand& deal);
void OnJiaoZhu(const JiaoZhuCommand& declaration);
void OnDiPai(const DiPaiCommand& kitty);
void OnDaPai(const DaPaiCommand& play);

// The picture of a declared card of face `face` under trump code `zhu`: the level card of
// the named suit, or a joker's own picture; -1 when no card is shown.
int DeclaredCardPicture(int face, int zhu);
// The trump card the declaration board shows for trump code zhu: the level card of a
// named suit, the joker of a joker pair; -1 (no card) when no suit is trump.
int TrumpCardPicture(int zhu);

}  // namespace tavlo
