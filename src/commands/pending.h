// Command sections that later work fills in. Each receives the whole packet.
#pragma once

#include "common/types.h"

namespace tavlo {

void OnFaPai(const GamePacket& packet);
void OnJiaoZhu(const GamePacket& packet);
void OnDiPai(const GamePacket& packet);
void OnDaPai(const GamePacket& packet);
void OnSeatInfo(const GamePacket& packet);
void OnReadyNotice(const GamePacket& packet);

}  // namespace tavlo
