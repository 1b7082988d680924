#include "commands/packet_check.h"

#include "cards/cardcode.h"

namespace tavlo {
namespace {

constexpr int LastByte = PktSize - 1;

constexpr int ElementSingle = 1;
constexpr int ElementPair = 2;
constexpr int ElementTractor = 4;

// Every card the client draws goes through the face table by its picture code; a code
// outside the decks would show another card's picture, or the back.
bool HasPicture(CardCode c) { return IsDeckCard(c); }

// A CmdFaPai or CmdDiPai card list of at most `slots` entries, each with a picture.
bool CardListFits(const GamePacket& p, int slots) {
    const int count = p[CardListCountByte];
    if (count > slots) return false;
    for (int i = 0; i < count; ++i)
        if (!HasPicture(CardListEntry(p, i))) return false;
    return true;
}

class PlayReader {
public:
    PlayReader(const GamePacket& p, PlayCards& out) : p_(p), out_(out) {}

    // Appends the card whose face and suit stand at `at` and `at + 1`.
    bool card(int at) {
        if (at + 1 > LastByte || out_.count >= MaxPlayCards) return false;
        const std::uint8_t pm = p_[static_cast<std::size_t>(at)];
        const std::uint8_t hs = p_[static_cast<std::size_t>(at + 1)];
        if (!HasPicture(MakeCard(hs, pm))) return false;
        out_.pm[static_cast<std::size_t>(out_.count)] = pm;
        out_.hs[static_cast<std::size_t>(out_.count)] = hs;
        ++out_.count;
        return true;
    }

    // Each element: its code, its (face, suit) pairs, one closing byte that is not read.
    bool elements(int want) {
        int at = PlayCardsByte;
        while (out_.count < want) {
            if (at > LastByte) return false;
            int pairs = 0;
            int first = at + 1;
            switch (p_[static_cast<std::size_t>(at)]) {
            case ElementSingle: pairs = 1; ++out_.singles; break;
            case ElementPair: pairs = 2; break;
            case ElementTractor:
                if (at + 1 > LastByte) return false;
                pairs = 2 * p_[static_cast<std::size_t>(at + 1)];
                first = at + 2;
                if (pairs == 0) return false;
                break;
            default: return false;
            }
            // An element reaching past PlayCount would append cards the play does not have.
            if (out_.count + pairs > want) return false;
            for (int k = 0; k < pairs; ++k)
                if (!card(first + 2 * k)) return false;
            at = first + 2 * pairs + 1;
        }
        return true;
    }

    bool pairs(int want) {
        for (int k = 0; k < want; ++k)
            if (!card(PlayCardsByte + 2 * k)) return false;
        return true;
    }

private:
    const GamePacket& p_;
    PlayCards& out_;
};

// The forced play (n cards as face, suit pairs) and the PlayCount - n returned cards
// (four bytes each, big-endian) that follow a failed throw.
bool FailedThrowFits(const GamePacket& p, int thrown) {
    const int forced = p[ForcedCountByte];
    if (forced > thrown) return false;
    for (int k = 0; k < forced; ++k) {
        const int at = ForcedCardsByte + 2 * k;
        if (!HasPicture(MakeCard(p[static_cast<std::size_t>(at + 1)], p[static_cast<std::size_t>(at)])))
            return false;
    }
    const int returnedFirst = ForcedCardsByte + 2 * forced + 1;
    for (int j = 0; j < thrown - forced; ++j) {
        const int at = returnedFirst + 4 * j;
        if (at + 3 > LastByte) return false;
        const auto b = [&](int i) { return p[static_cast<std::size_t>(at + i)]; };
        if (!HasPicture(MakeCard(b(3), b(2), b(1), b(0)))) return false;
    }
    return true;
}

bool PlayFits(const GamePacket& p) {
    const int count = p[PlayCountByte];
    if (count == 0) return true;
    PlayCards cards;
    if (!ReadPlayCards(p, cards)) return false;
    return p[PlayTurnFlagByte] != TurnFlagFailedThrow || FailedThrowFits(p, count);
}

}  // namespace

bool PlayInElements(const GamePacket& p) {
    return p[PlayTypeByte] == CpThrow && (p[PlaySuitByte] != HsMixed || p[PlayTurnFlagByte] == TurnFlagFailedThrow);
}

bool ReadPlayCards(const GamePacket& p, PlayCards& out) {
    out = PlayCards{};
    const int count = p[PlayCountByte];
    if (count > MaxPlayCards) return false;
    PlayReader reader(p, out);
    return PlayInElements(p) ? reader.elements(count) : reader.pairs(count);
}

CardCode CardListEntry(const GamePacket& p, int i) {
    const int b = CardListFirstByte + 4 * i;
    return MakeCard(p[static_cast<std::size_t>(b)], p[static_cast<std::size_t>(b + 1)],
                    p[static_cast<std::size_t>(b + 2)], p[static_cast<std::size_t>(b + 3)]);
}

bool PacketFits(const GamePacket& packet, std::uint8_t ownSeatBit) {
    switch (packet[CmdCodeByte]) {
    case CmdFaPai:
        // The dealt cards go into the own hand's 33 slots.
        return CardListFits(packet, HandSlots);
    case CmdDiPai:
        // Only the dealer's own client reads the kitty, into the slots after the 25 dealt
        // cards; the other clients must take the packet whatever its list holds.
        return RelSeatFrom(packet[SeatByteOffset], ownSeatBit) != 0 || CardListFits(packet, KittyCards);
    case CmdDaPai:
        return PlayFits(packet);
    case CmdSettle:
        // Never refused for its kitty: the board reads at most eight cards from fixed
        // bytes, and a card without a picture only leaves its picture as it was.
        return true;
    default:
        // Fixed-offset fields only: every read lies inside the 272 bytes.
        return true;
    }
}

}  // namespace tavlo
