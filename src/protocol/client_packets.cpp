/*
 * Builds the fixed-size packets sent to the server by writing single bytes at the protocol's
 * offsets. Most start from MakePacket, which sets the command and the seat bit; login and
 * reconnect instead work on a packet the caller holds. A play is put together in steps:
 * MakeChuPaiPacket, then SetPlayFields and the card bytes written through PlayCardBytes.
 */
#include "protocol/client_packets.h"

#include <algorithm>

namespace tavlo {
namespace {

// Only the low eight bits are kept: 300 becomes 44 and -1 becomes 255, so callers must keep values
// within a byte.
std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

void Put(GamePacket& p, int at, int v) { p[static_cast<std::size_t>(at)] = Byte(v); }

}  // namespace

GamePacket MakePacket(std::uint8_t cmd, int seatBit) {
    // Starts as all zeros, so each byte that a builder does not set goes out as 0.
    GamePacket p{};
    p[CmdCodeByte] = cmd;
    Put(p, SeatByteOffset, seatBit);
    return p;
}

LoginBuild BuildLoginPacket(GamePacket& out, const std::uint8_t* name, std::size_t nameLen,
                            const std::uint8_t* credential, std::size_t credentialLen) {
    // Both lengths are tested before out is touched, so a refused login leaves the packet as it
    // was.
    if (nameLen > static_cast<std::size_t>(AccountNameSize)) return LoginBuild::NameTooLong;
    if (credentialLen > static_cast<std::size_t>(MaxCredentialBytes)) return LoginBuild::CredentialTooLong;
    // Clears what an earlier login left behind a shorter name or credential.
    out.fill(0);
    out[CmdCodeByte] = CmdLogin;
    std::copy_n(name, nameLen, out.begin() + AccountNameOffset);
    std::copy_n(credential, credentialLen, out.begin() + CredentialOffset);
    return LoginBuild::Ok;
}

void MakeLoginRequest(GamePacket& packet) {
    packet[CmdCodeByte] = CmdLogin;
    // Only the command and the two tag bytes change, here and in MakeReconnectRequest, so one
    // packet from BuildLoginPacket can serve for either request with its name and credential kept.
    packet[ServerTagOffset] = 0;
    packet[ServerTagOffset + 1] = 0;
}

void MakeReconnectRequest(GamePacket& packet, std::uint8_t tag0, std::uint8_t tag1) {
    packet[CmdCodeByte] = CmdReconnect;
    packet[ServerTagOffset] = tag0;
    packet[ServerTagOffset + 1] = tag1;
}

GamePacket MakeKeepAlivePacket(int seatBit) { return MakePacket(CmdKeepAlive, seatBit); }

// Shares its command with the ready packet; TableSubByte left at 0 tells it from ready's 1.
GamePacket MakeLeavePacket(int seatBit) { return MakePacket(CmdTableState, seatBit); }

GamePacket MakeReadyPacket(int seatBit) {
    GamePacket p = MakePacket(CmdTableState, seatBit);
    p[TableSubByte] = 1;
    return p;
}

GamePacket MakeChatPacket(int seatBit, int target) {
    GamePacket p = MakePacket(CmdChat, seatBit);
    Put(p, ChatTargetByte, target);
    return p;
}

void SetChatText(GamePacket& packet, std::span<const std::uint8_t> text) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(ChatTextMaxBytes));
    const auto first = packet.begin() + ChatTextOffset;
    std::copy_n(text.begin(), n, first);
    // Zeros run to the end of the packet, so a reused packet keeps nothing of a longer earlier
    // text. Text beyond ChatTextMaxBytes is dropped.
    std::fill(first + static_cast<std::ptrdiff_t>(n), packet.end(), std::uint8_t{0});
}

GamePacket MakeJiaoZhuPacket(int seatBit, const JiaoZhuFields& f) {
    GamePacket p = MakePacket(CmdJiaoZhu, seatBit);
    Put(p, JzCardCountByte, f.cardCount);
    Put(p, JzCardValueByte, f.cardValue);
    Put(p, JzKindByte, f.kind);
    Put(p, JzTrumpHolderByte, f.trumpHolder);
    Put(p, JzTrumpByte, f.trump);
    Put(p, JzDealerByte, f.dealer);
    Put(p, JzDeclarerByte, f.declarer);
    return p;
}

GamePacket MakeMaiDiPacket(int seatBit, const std::array<int, KittyCards>& inds, int points) {
    GamePacket p = MakePacket(CmdMaiDi, seatBit);
    for (int l = 0; l < KittyCards; ++l) Put(p, MaiDiCardsByte + l, inds[static_cast<std::size_t>(l)]);
    Put(p, MaiDiPointsByte, points);
    return p;
}

GamePacket MakeChuPaiPacket(int seatBit, bool leads) {
    GamePacket p = MakePacket(CmdChuPai, seatBit);
    p[PlayTurnFlagByte] = leads ? PlayLeads : PlayFollows;
    return p;
}

void SetPlayFields(GamePacket& p, const PlayFields& f) {
    Put(p, PlayCountByte, f.count);
    Put(p, PlayTypeByte, f.type);
    Put(p, PlaySuitByte, f.suit);
    Put(p, PlayTrumpByte, f.trump);
    Put(p, PlayShapeByte, f.shape);
}

// A view into the caller's packet, not a copy: writing through it changes the packet, and it must
// not outlive it.
std::span<std::uint8_t> PlayCardBytes(GamePacket& packet) { return std::span(packet).subspan(PlayCardsByte); }

}  // namespace tavlo
