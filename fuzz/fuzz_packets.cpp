// Any 272 bytes as a server packet, with any own seat bit (the first input byte), through
// the packet check. An accepted packet never indexes past its arrays, and every card it
// puts into a hand or onto the table is one of the decks' (so it has a picture of its own).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cards/cardcode.h"
#include "commands/packet_check.h"
#include "common/state_rules.h"

using namespace tavlo;

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

void checkCardList(const GamePacket& p, int slots) {
    const int count = p[CardListCountByte];
    require(count <= slots);
    for (int i = 0; i < count; ++i) {
        require(CardListFirstByte + 4 * i + 3 < PktSize);
        require(IsDeckCard(CardListEntry(p, i)));
    }
}

void checkPlay(const GamePacket& p) {
    const int count = p[PlayCountByte];
    if (count == 0) return;
    PlayCards cards;
    require(ReadPlayCards(p, cards));
    require(cards.count == count && count <= MaxPlayCards && cards.singles <= count);
    for (int i = 0; i < cards.count; ++i)
        require(IsDeckCard(MakeCard(cards.hs[static_cast<std::size_t>(i)], cards.pm[static_cast<std::size_t>(i)])));
    if (p[PlayTurnFlagByte] != TurnFlagFailedThrow) return;
    const int forced = p[ForcedCountByte];
    require(forced <= count);
    for (int k = 0; k < forced; ++k) {
        const auto at = static_cast<std::size_t>(ForcedCardsByte + 2 * k);
        require(at + 1 < PktSize && IsDeckCard(MakeCard(p[at + 1], p[at])));
    }
    for (int j = 0; j < count - forced; ++j)
        require(ForcedCardsByte + 2 * forced + 1 + 4 * j + 3 < PktSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t ownSeatBit = data[0];
    GamePacket p{};
    std::memcpy(p.data(), data + 1, std::min<std::size_t>(size - 1, PktSize));
    if (!PacketFits(p, ownSeatBit)) return 0;
    switch (p[CmdCodeByte]) {
    case CmdFaPai: checkCardList(p, HandSlots); break;
    case CmdDiPai:
        if (RelSeatFrom(p[SeatByteOffset], ownSeatBit) == 0) checkCardList(p, KittyCards);
        break;
    case CmdDaPai: checkPlay(p); break;
    default: break;
    }
    return 0;
}
