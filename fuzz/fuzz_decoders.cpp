// Any 272 bytes, with any own seat bit (the first input byte), through every decoder of a
// server command whatever the command byte says. Besides the sanitizers: a decoder that
// accepts hands out counts inside its tables; the decoding by command code agrees with the
// typed decoder of that code, value for value, refusal for refusal; the server tag, which no
// command's fields reach, changes nothing but the tag; and the tag kept for the reconnection
// is every packet's but the reconnect reply's, decoded or dropped.
#include "protocol/layout.h"
#include "protocol/server_commands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <variant>

using namespace tavlo;

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

void checkPlay(const DaPaiCommand& play, std::uint8_t ownSeatBit) {
    require(play.count >= 0 && play.count <= MaxPlayCards);
    if (play.count == 0) return;
    require(play.cards.count == play.count);
    if (!play.failedThrow()) return;
    require(play.failed.forcedCount >= 0 && play.failed.forcedCount <= play.count);
    // Only the thrower's own client reads the returned cards.
    const bool own = RelSeatFrom(play.seat, ownSeatBit) == 0;
    require(play.failed.returnedCount == (own ? play.count - play.failed.forcedCount : 0));
}

// The typed decoder of the packet's own command code, as the one decoding would run it.
std::optional<ServerCommand> byItsDecoder(const GamePacket& p, std::uint8_t ownSeatBit) {
    auto carried = [](auto command) -> std::optional<ServerCommand> {
        if (!command) return std::nullopt;
        return ServerCommand{*command};
    };
    switch (p[CmdCodeByte]) {
    case CmdFaPai: return carried(DecodeFaPai(p));
    case CmdJiaoZhu: return DecodeJiaoZhu(p);
    case CmdDiPai: return carried(DecodeDiPai(p, ownSeatBit));
    case CmdDaPai: return carried(DecodeDaPai(p, ownSeatBit));
    case CmdSettle: return DecodeSettle(p);
    case CmdTableState: return DecodeTableState(p);
    case CmdLogin: return DecodeLoginReply(p);
    case CmdChat: return DecodeChat(p);
    case CmdSeatInfo: return DecodeSeatInfo(p);
    case CmdPlayerLeft: return DecodePlayerLeft(p);
    case CmdGameOver: return DecodeGameOver(p);
    case CmdReadyNotice: return DecodeReadyNotice(p);
    case CmdReconnectReply: return DecodeReconnectReply(p);
    default: return OtherCommand{p[CmdCodeByte]};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t ownSeatBit = data[0];
    GamePacket p{};
    std::memcpy(p.data(), data + 1, std::min<std::size_t>(size - 1, PktSize));

    // Every decoder on the same bytes.
    if (const auto deal = DecodeFaPai(p)) require(deal->list.count <= HandSlots);
    if (const auto kitty = DecodeDiPai(p, ownSeatBit)) require(kitty->list.count <= KittyCards);
    if (const auto play = DecodeDaPai(p, ownSeatBit)) checkPlay(*play, ownSeatBit);
    (void)DecodeJiaoZhu(p);
    (void)DecodeSettle(p);
    (void)DecodeTableState(p);
    (void)DecodeLoginReply(p);
    (void)DecodeReconnectReply(p);
    (void)DecodeChat(p);
    (void)DecodeSeatInfo(p);
    (void)DecodeReadyNotice(p);
    (void)DecodePlayerLeft(p);
    (void)DecodeGameOver(p);

    // The decoding by command code is the typed decoder's.
    const auto kept = ServerTagToKeep(p);
    require(kept.has_value() == (p[CmdCodeByte] != CmdReconnectReply));
    require(!kept || ((*kept)[0] == p[ServerTagOffset] && (*kept)[1] == p[ServerTagOffset + 1]));

    const std::optional<ServerPacket> decoded = DecodeServerPacket(p, ownSeatBit);
    const std::optional<ServerCommand> typed = byItsDecoder(p, ownSeatBit);
    require(decoded.has_value() == typed.has_value());
    if (!decoded) return 0;
    require(decoded->command == *typed);
    require(decoded->serverTag[0] == p[ServerTagOffset] && decoded->serverTag[1] == p[ServerTagOffset + 1]);

    // Another tag: the same command.
    GamePacket retagged = p;
    retagged[ServerTagOffset] = static_cast<std::uint8_t>(~p[ServerTagOffset]);
    retagged[ServerTagOffset + 1] = static_cast<std::uint8_t>(p[ServerTagOffset + 1] + 1);
    const std::optional<ServerPacket> again = DecodeServerPacket(retagged, ownSeatBit);
    require(again && again->command == decoded->command);
    return 0;
}
