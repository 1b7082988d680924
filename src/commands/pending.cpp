/*
 * Empty bodies for the overloads that take a whole packet; calling them changes nothing.
 */
#include "commands/pending.h"

namespace tavlo {

void OnFaPai(const GamePacket&) {}
void OnJiaoZhu(const GamePacket&) {}
void OnDiPai(const GamePacket&) {}
void OnDaPai(const GamePacket&) {}
void OnSeatInfo(const GamePacket&) {}
void OnReadyNotice(const GamePacket&) {}

}  // namespace tavlo
