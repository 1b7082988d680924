// The packets the client sends, built from plain values. Every byte a builder does not set
// is 0; the seat byte holds the own seat bit. Qt-free.
#pragma once

#include "common/types.h"
#include "protocol/layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavlo {

// A fresh packet: every byte 0 but the command and the seat byte.
GamePacket MakePacket(std::uint8_t cmd, int seatBit);

// The command code of a packet.
inline std::uint8_t PacketCommand(const GamePacket& packet) { return packet[CmdCodeByte]; }

// ---- The link ----------------------------------------------------------------------------

enum class LoginBuild { Ok, NameTooLong, CredentialTooLong };
// name and credential: one byte per character, as already converted by the caller. The name
// takes at most its 16 bytes, the credential at most MaxCredentialBytes: neither runs into
// the field after it or the frame's tail.
LoginBuild BuildLoginPacket(GamePacket& out, const std::uint8_t* name, std::size_t nameLen,
                            const std::uint8_t* credential, std::size_t credentialLen);

// A connection made afresh logs in; a reconnection attempt asks to be put back, returning
// the server's tag of the last packet before the link broke.
void MakeLoginRequest(GamePacket& packet);
void MakeReconnectRequest(GamePacket& packet, std::uint8_t tag0, std::uint8_t tag1);

GamePacket MakeKeepAlivePacket(int seatBit);
GamePacket MakeLeavePacket(int seatBit);
GamePacket MakeReadyPacket(int seatBit);

// ---- Chat --------------------------------------------------------------------------------

// A chat line to the seat bit `target` (0: everyone); its text follows when it is queued.
GamePacket MakeChatPacket(int seatBit, int target);
// The text's bytes from the text field's first byte (at most ChatTextMaxBytes of them);
// every byte after them to the packet's end becomes 0.
void SetChatText(GamePacket& packet, std::span<const std::uint8_t> text);

// ---- Declaring and burying ---------------------------------------------------------------

struct JiaoZhuFields {
    int cardCount = 0;
    int cardValue = 0;
    int kind = JzPass;  // JzPass, JzDeclare, JzCounter
    int trumpHolder = 0;
    int trump = 0;
    int dealer = 0;
    int declarer = 0;
};
GamePacket MakeJiaoZhuPacket(int seatBit, const JiaoZhuFields& fields);

// The eight buried cards' ind bytes, in hand order, and their points.
GamePacket MakeMaiDiPacket(int seatBit, const std::array<int, KittyCards>& inds, int points);

// ---- The own play (CmdChuPai) --------------------------------------------------------------

struct PlayFields {
    int count = 0;
    int type = 0;
    int suit = 0;
    int trump = 0;
    int shape = 0;
};
// The play's packet before its fields: the seat and whether it leads.
GamePacket MakeChuPaiPacket(int seatBit, bool leads);
void SetPlayFields(GamePacket& packet, const PlayFields& fields);
// The bytes that carry the played cards: from the first card byte to the packet's end.
std::span<std::uint8_t> PlayCardBytes(GamePacket& packet);

}  // namespace tavlo
