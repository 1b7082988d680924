// Any 272 bytes as a server packet, with any own seat bit (the first input byte), through
// the decoders, which are the packet check. An accepted packet never holds more cards than
// the tables it goes into, whatever the cards' bytes; a kitty the own client takes holds no
// ind of 128 or more, and a failed throw hands returned cards to the thrower's client only,
// no more than it threw.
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

void checkCardList(const CardList& list, int slots) { require(list.count >= 0 && list.count <= slots); }

void checkPlay(const DaPaiCommand& play, bool ownThrow) {
    require(play.count >= 0 && play.count <= MaxPlayCards);
    if (play.count == 0) return;
    const PlayCards& cards = play.cards;
    require(cards.count == play.count && cards.singles >= 0 && cards.singles <= cards.count);
    if (!play.failedThrow()) return;
    const FailedThrow& f = play.failed;
    require(f.forcedCount >= 0 && f.forcedCount <= play.count);
    require(f.returnedCount == (ownThrow ? play.count - f.forcedCount : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t ownSeatBit = data[0];
    GamePacket p{};
    std::memcpy(p.data(), data + 1, std::min<std::size_t>(size - 1, PktSize));
    const std::optional<ServerPacket> decoded = DecodeServerPacket(p, ownSeatBit);
    if (!decoded) return 0;
    const ServerCommand& c = decoded->command;
    if (const auto* deal = std::get_if<FaPaiCommand>(&c)) checkCardList(deal->list, HandSlots);
    if (const auto* kitty = std::get_if<DiPaiCommand>(&c)) {
        if (RelSeatFrom(kitty->dealerSeat, ownSeatBit) == 0) {
            checkCardList(kitty->list, KittyCards);
            for (int i = 0; i < kitty->list.count; ++i) require(CardInd(kitty->list.cards[static_cast<std::size_t>(i)]) < 128);
        } else {
            require(kitty->list.count == 0);
        }
    }
    if (const auto* play = std::get_if<DaPaiCommand>(&c)) checkPlay(*play, RelSeatFrom(play->seat, ownSeatBit) == 0);
    return 0;
}
