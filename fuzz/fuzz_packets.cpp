// Any 272 bytes as a server packet, with any own seat bit (the first input byte), through
// the decoders, which are the packet check. An accepted packet never holds more cards than
// the tables it goes into, and every card it puts into a hand or onto the table is one of
// the decks' (so it has a picture of its own).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <variant>

#include "cards/cardcode.h"
#include "protocol/server_commands.h"

using namespace tavlo;

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

void checkCardList(const CardList& list, int slots) {
    require(list.count >= 0 && list.count <= slots);
    for (int i = 0; i < list.count; ++i) require(IsDeckCard(list.cards[static_cast<std::size_t>(i)]));
}

bool deckCard(std::uint8_t hs, std::uint8_t pm) { return IsDeckCard(MakeCard(hs, pm)); }

void checkPlay(const DaPaiCommand& play) {
    require(play.count >= 0 && play.count <= MaxPlayCards);
    if (play.count == 0) return;
    const PlayCards& cards = play.cards;
    require(cards.count == play.count && cards.singles <= cards.count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(cards.count); ++i) require(deckCard(cards.hs[i], cards.pm[i]));
    if (!play.failedThrow()) return;
    const FailedThrow& f = play.failed;
    require(f.forcedCount >= 0 && f.forcedCount <= play.count);
    require(f.returnedCount == play.count - f.forcedCount);
    for (std::size_t k = 0; k < static_cast<std::size_t>(f.forcedCount); ++k)
        require(deckCard(f.forcedHs[k], f.forcedPm[k]));
    for (std::size_t j = 0; j < static_cast<std::size_t>(f.returnedCount); ++j) require(IsDeckCard(f.returned[j]));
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
        if (RelSeatFrom(kitty->dealerSeat, ownSeatBit) == 0)
            checkCardList(kitty->list, KittyCards);
        else
            require(kitty->list.count == 0);
    }
    if (const auto* play = std::get_if<DaPaiCommand>(&c)) checkPlay(*play);
    return 0;
}
