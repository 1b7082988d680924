// The decoders of a hand's commands: the deal, the declarations, the kitty, the plays with
// their failed throws, and the settlement.
#include "protocol/packet_reader.h"
#include "protocol/server_commands.h"

#include <algorithm>

namespace tavlo {
namespace {

using wire::LastByte;
using wire::PacketReader;

static_assert(CardListFirstByte + CardListEntryBytes * HandSlots <= PktSize);
static_assert(SettleBlocksByte + SettleBlockSize * SeatCount <= PktSize);

// A card list of at most `slots` entries. Every byte of a card is taken as it stands: a code
// outside the decks' 54 faces is drawn by the picture rule like any other. Where the own
// seat reads the kitty, an ind of 128 or more lies outside the protocol.
std::optional<CardList> ReadCardList(const PacketReader& r, int slots, bool indBelow128) {
    CardList list;
    list.count = r.byte(CardListCountByte);
    if (list.count > slots) return std::nullopt;
    for (int i = 0; i < list.count; ++i) {
        const CardCode c = r.card(CardListFirstByte + CardListEntryBytes * i);
        if (indBelow128 && CardInd(c) >= 128) return std::nullopt;
        list.cards[static_cast<std::size_t>(i)] = c;
    }
    return list;
}

class PlayReader {
public:
    PlayReader(const PacketReader& r, PlayCards& out) : r_(r), out_(out) {}

    // Reads the card whose face and suit stand at `at` and `at + 1`; keeps it while the play
    // has room.
    bool card(int at) {
        if (at + 1 > LastByte) return false;
        ++read_;
        if (out_.count >= MaxPlayCards) return true;
        out_.pm[static_cast<std::size_t>(out_.count)] = r_.byte(at);
        out_.hs[static_cast<std::size_t>(out_.count)] = r_.byte(at + 1);
        ++out_.count;
        return true;
    }

    // Each element: its code, its (face, suit) pairs, one closing byte that is not read.
    bool elements(int want) {
        int at = PlayCardsByte;
        while (read_ < want) {
            if (at > LastByte) return false;
            int pairs = 0;
            int first = at + 1;
            switch (r_.byte(at)) {
            case ElementSingle:
                pairs = 1;
                if (out_.count < MaxPlayCards) ++out_.singles;  // a single past the hand is not kept
                break;
            case ElementPair: pairs = 2; break;
            case ElementTractor:
                if (at + 1 > LastByte) return false;
                pairs = 2 * r_.byte(at + 1);
                first = at + 2;
                if (pairs == 0) return false;
                break;
            default: return false;
            }
            // An element reaching past the count would append cards the play does not have.
            if (read_ + pairs > want) return false;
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
    const PacketReader& r_;
    PlayCards& out_;
    int read_ = 0;
};

// The count's cards from byte 22 on, the first MaxPlayCards of them kept: a play larger
// than a hand is drawn up to the hand's size, as cards past a seat's 25 across plays are,
// so that the turn it names still comes. False for a list that cannot be the play: an
// unknown element code, elements that do not add up to the count, or a read past the
// packet.
bool ReadPlayCards(const PacketReader& r, const DaPaiCommand& play, PlayCards& out) {
    out = PlayCards{};
    PlayReader reader(r, out);
    return play.inElements ? reader.elements(play.count) : reader.pairs(play.count);
}

// The forced play (n cards as face, suit pairs) that follows a failed throw, and, for the
// thrower's own client only, the count - n returned cards (four bytes each, big-endian):
// no other client reads them, whatever they hold. Positions follow the packet's counts;
// of a throw past a hand's 25 cards the forced cards are kept first, and the returned ones
// fill the rest of the 25.
bool ReadFailedThrow(const PacketReader& r, int thrown, bool ownThrow, FailedThrow& out) {
    const int forced = r.byte(ForcedCountByte);
    if (forced > thrown) return false;
    out.forcedCount = std::min(forced, MaxPlayCards);
    out.forcedType = r.byte(ForcedTypeByte);
    out.forcedSuit = r.byte(ForcedSuitByte);
    out.forcedTrump = r.byte(ForcedTrumpByte);
    for (int k = 0; k < forced; ++k) {
        const int at = ForcedCardsByte + 2 * k;
        if (at + 1 > LastByte) return false;
        if (k >= MaxPlayCards) continue;
        out.forcedPm[static_cast<std::size_t>(k)] = r.byte(at);
        out.forcedHs[static_cast<std::size_t>(k)] = r.byte(at + 1);
    }
    if (!ownThrow) return true;
    const int returnedFirst = ForcedCardsByte + 2 * forced + 1;
    out.returnedCount = std::min(thrown, MaxPlayCards) - out.forcedCount;
    for (int j = 0; j < thrown - forced; ++j) {
        const int at = returnedFirst + 4 * j;
        if (at + 3 > LastByte) return false;
        if (j >= out.returnedCount) continue;
        out.returned[static_cast<std::size_t>(j)] = r.cardBigEndian(at);
    }
    return true;
}

}  // namespace

std::optional<FaPaiCommand> DecodeFaPai(const GamePacket& packet) {
    const PacketReader r(packet);
    // The dealt cards go into the own hand's 33 slots.
    const std::optional<CardList> list = ReadCardList(r, HandSlots, false);
    if (!list) return std::nullopt;
    FaPaiCommand c;
    c.list = *list;
    c.declareSeconds = r.byte(DealDeclareSecondsByte);
    c.ourLevel = r.byte(DealOurLevelByte);
    c.theirLevel = r.byte(DealTheirLevelByte);
    c.levelRank = r.byte(DealLevelRankByte);
    c.dealerSeat = r.byte(DealDealerSeatByte);
    return c;
}

JiaoZhuCommand DecodeJiaoZhu(const GamePacket& packet) {
    const PacketReader r(packet);
    JiaoZhuCommand c;
    c.seat = r.byte(SeatByteOffset);
    c.cardCount = r.byte(JzCardCountByte);
    c.cardValue = r.byte(JzCardValueByte);
    c.kind = r.byte(JzKindByte);
    c.trump = r.byte(JzTrumpByte);
    c.dealerSeat = r.byte(JzDealerByte);
    c.declarerSeat = r.byte(JzDeclarerByte);
    c.fanDiCount = r.byte(JzFanDiCountByte);
    return c;
}

std::optional<DiPaiCommand> DecodeDiPai(const GamePacket& packet, std::uint8_t ownSeatBit) {
    const PacketReader r(packet);
    DiPaiCommand c;
    c.dealerSeat = r.byte(SeatByteOffset);
    c.burySeconds = r.byte(KittyBurySecondsByte);
    // Only the dealer's own client reads the kitty, into the slots after the 25 dealt cards;
    // the other clients must take the packet whatever its list holds.
    if (RelSeatFrom(c.dealerSeat, ownSeatBit) != 0) return c;
    const std::optional<CardList> list = ReadCardList(r, KittyCards, true);
    if (!list) return std::nullopt;
    c.list = *list;
    return c;
}

std::optional<DaPaiCommand> DecodeDaPai(const GamePacket& packet, std::uint8_t ownSeatBit) {
    const PacketReader r(packet);
    DaPaiCommand c;
    c.seat = r.byte(SeatByteOffset);
    c.nextSeat = r.byte(PlayNextSeatByte);
    c.pointsFlag = r.byte(PlayPointsFlagByte);
    c.turnFlag = r.byte(PlayTurnFlagByte);
    c.count = r.byte(PlayCountByte);
    c.type = r.byte(PlayTypeByte);
    c.suit = r.byte(PlaySuitByte);
    c.trump = r.byte(PlayTrumpByte);
    c.shape = r.byte(PlayShapeByte);
    c.inElements = c.type == CpThrow && (c.suit != HsMixed || c.failedThrow());
    if (c.count == 0) return c;  // a turn without a play
    if (!ReadPlayCards(r, c, c.cards)) return std::nullopt;
    const bool ownThrow = RelSeatFrom(c.seat, ownSeatBit) == 0;
    if (c.failedThrow() && !ReadFailedThrow(r, c.count, ownThrow, c.failed)) return std::nullopt;
    c.count = c.cards.count;  // the cards drawn
    return c;
}

SettleCommand DecodeSettle(const GamePacket& packet) {
    const PacketReader r(packet);
    SettleCommand c;
    c.stake = r.bigEndian32(SettleStakeByte);
    c.taxFlag = r.byte(SettleTaxFlagByte);
    c.unit = r.byte(SettleUnitByte);
    // Never refused for its kitty: at most eight cards are read from fixed bytes, and a card
    // without a picture only leaves its picture as it was.
    c.kittyCount = r.byte(SettleKittyCountByte);
    for (int i = 0; i < KittyCards; ++i) {
        c.kittyPm[static_cast<std::size_t>(i)] = r.byte(SettleKittyByte + 2 * i);
        c.kittyHs[static_cast<std::size_t>(i)] = r.byte(SettleKittyByte + 2 * i + 1);
    }
    for (int k = 0; k < SeatCount; ++k) {
        const int base = SettleBlocksByte + SettleBlockSize * k;
        SettlePlayerBlock& b = c.blocks[static_cast<std::size_t>(k)];
        b.tablePoints = r.byte(base + SettleTablePointsAt);
        b.kittyPoints = r.byte(base + SettleKittyPointsAt);
        b.multiplier = r.byte(base + SettleMultiplierAt);
        b.total = r.bigEndian16(base + SettleTotalAt);
        b.dealerStatus = r.byte(base + SettleDealerStatusAt);
        b.failedThrows = r.byte(base + SettleFailedThrowsAt);
        b.amount = r.littleEndian64(base + SettleAmountAt);
        b.result = r.byte(base + SettleResultAt);
        b.level = r.byte(base + SettleLevelAt);
        b.afterTax = r.littleEndian64(base + SettleAfterTaxAt);
        b.seat = r.byte(base + SettleSeatAt);
    }
    return c;
}

}  // namespace tavlo
