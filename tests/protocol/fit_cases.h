// Server packets whose counts fit the client's tables or do not, for the decoders' check
// and for the dispatch that drops a misfit whole. Card bytes are taken as they come.
#pragma once

#include "commands/packet_builder.h"
#include "common/state_rules.h"
#include "common/types.h"
#include "protocol/layout.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::test {

inline constexpr std::uint8_t Spade = HsSpade;
inline constexpr std::uint8_t Heart = HsHeart;

// A card list packet (deal or kitty) of `count` nines of spades; `ind` on every card. Seat
// byte 0 names the own seat while the own seat bit is still 0: the own client is the dealer.
inline GamePacket ListPacket(std::uint8_t code, int count, std::uint8_t ind = 5) {
    GamePacket p = MakePacket(code, {{8, static_cast<std::uint8_t>(count)}});
    for (int i = 0; i < count && 16 + 4 * i + 3 < PktSize; ++i) {
        p[16 + 4 * i] = Spade;
        p[17 + 4 * i] = 9;
        p[19 + 4 * i] = ind;
    }
    return p;
}

// A play of `count` cards; `bytes` from byte 22 on.
inline GamePacket Play(int count, int type, int suit, std::initializer_list<std::uint8_t> bytes, int turnFlag = 0) {
    GamePacket p = MakePacket(CmdDaPai, {{PlayTurnFlagByte, static_cast<std::uint8_t>(turnFlag)},
                                         {PlayCountByte, static_cast<std::uint8_t>(count)},
                                         {PlayTypeByte, static_cast<std::uint8_t>(type)},
                                         {PlaySuitByte, static_cast<std::uint8_t>(suit)}});
    int at = PlayCardsByte;
    for (std::uint8_t b : bytes) p[static_cast<std::size_t>(at++)] = b;
    return p;
}

// Plain (face, suit) pairs: `count` tens of hearts.
inline GamePacket PairPlay(int count, int type = CpSingle, int suit = Heart) {
    GamePacket p = Play(count, type, suit, {});
    for (int k = 0; k < count && PlayCardsByte + 2 * k + 1 < PktSize; ++k) {
        p[static_cast<std::size_t>(PlayCardsByte + 2 * k)] = 10;
        p[static_cast<std::size_t>(PlayCardsByte + 2 * k + 1)] = Heart;
    }
    return p;
}

// Two singles, a pair and a tractor of two pairs: 8 cards of spades.
inline GamePacket GoodThrow(int turnFlag = 0) {
    return Play(8, CpThrow, Spade,
                {1, 3, Spade, 0, 1, 5, Spade, 0, 2, 7, Spade, 7, Spade, 0, 4, 2, 9, Spade, 9, Spade, 10,
                 Spade, 10, Spade, 0},
                turnFlag);
}

// The failed form of GoodThrow: `forced` single threes forced, the other cards returned.
inline GamePacket FailedThrow(int forced, int returned) {
    GamePacket p = GoodThrow(TurnFlagFailedThrow);
    p[ForcedCountByte] = static_cast<std::uint8_t>(forced);
    for (int k = 0; k < forced; ++k) {
        p[static_cast<std::size_t>(ForcedCardsByte + 2 * k)] = 3;
        p[static_cast<std::size_t>(ForcedCardsByte + 2 * k + 1)] = Spade;
    }
    for (int j = 0; j < returned; ++j) {
        const int at = ForcedCardsByte + 2 * forced + 1 + 4 * j;
        p[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(40 + j);  // ind
        p[static_cast<std::size_t>(at + 2)] = 9;                             // face
        p[static_cast<std::size_t>(at + 3)] = Spade;                         // suit
    }
    return p;
}

// A settlement whose kitty holds `count` kings of hearts, face and suit from byte 20.
inline GamePacket SettleKitty(int count) {
    GamePacket p = MakePacket(CmdSettle, {{SettleKittyCountByte, static_cast<std::uint8_t>(count)}});
    for (int i = 0; i < count && i < KittyCards; ++i) {
        p[static_cast<std::size_t>(20 + 2 * i)] = PmKing;
        p[static_cast<std::size_t>(21 + 2 * i)] = Heart;
    }
    return p;
}

struct Case {
    std::string what;
    GamePacket packet;
    bool fits;
};

inline GamePacket With(GamePacket p, std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
    for (auto [at, value] : bytes) p[static_cast<std::size_t>(at)] = value;
    return p;
}

inline std::vector<Case> Cases() {
    return {
        {"deal of 33", ListPacket(CmdFaPai, HandSlots), true},
        {"deal of 34", ListPacket(CmdFaPai, HandSlots + 1), false},
        {"deal of 255", ListPacket(CmdFaPai, 255), false},
        {"deal with ind 200", ListPacket(CmdFaPai, DealtCards, 200), true},
        {"deal with a face of 99", With(ListPacket(CmdFaPai, DealtCards), {{17 + 4 * 24, 99}}), true},
        {"deal with a face of 1", With(ListPacket(CmdFaPai, DealtCards), {{17, 1}}), true},
        {"deal with a blank card", With(ListPacket(CmdFaPai, DealtCards), {{16, 0}, {17, 0}}), true},
        {"kitty of 8", ListPacket(CmdDiPai, KittyCards), true},
        {"kitty of 9", ListPacket(CmdDiPai, KittyCards + 1), false},
        {"kitty with a face of 0", With(ListPacket(CmdDiPai, KittyCards), {{17, 0}}), true},
        {"kitty with an ind of 127", ListPacket(CmdDiPai, KittyCards, 127), true},
        {"kitty with an ind of 128", With(ListPacket(CmdDiPai, KittyCards), {{19 + 4 * 7, 128}}), false},
        {"another dealer's kitty with an ind of 200", With(ListPacket(CmdDiPai, KittyCards, 200), {{SeatByteOffset, 4}}),
         true},
        // Seat byte 4 names the opposite seat as dealer: this client reads no kitty.
        {"another dealer's kitty of 255", With(ListPacket(CmdDiPai, 255), {{SeatByteOffset, 4}}), true},
        {"another dealer's blank kitty", With(ListPacket(CmdDiPai, KittyCards), {{SeatByteOffset, 4}, {17, 0}}), true},
        {"turn without play", With(PairPlay(0), {{22, 0xFF}, {23, 0xFF}}), true},
        {"25 singles", PairPlay(MaxPlayCards), true},
        // More than a hand holds is drawn up to the hand's size (see PacketCheck); only cards
        // that would lie past the packet make a play that does not fit.
        {"26 cards", PairPlay(MaxPlayCards + 1), true},
        {"125 cards, the last pair in byte 271", PairPlay(125), true},
        {"126 cards, past the packet", PairPlay(126), false},
        {"255 cards", PairPlay(255, CpThrow, HsMixed), false},
        {"mixed throw as pairs", PairPlay(4, CpThrow, HsMixed), true},
        {"play with a face of 17", With(PairPlay(2, CpPair), {{24, 17}}), true},
        {"one-suit throw", GoodThrow(), true},
        {"element code 3", With(GoodThrow(), {{22, 3}}), false},
        {"element code 0", With(GoodThrow(), {{22, 0}}), false},
        {"tractor of no pairs", With(GoodThrow(), {{37, 0}}), false},
        {"tractor past PlayCount", With(GoodThrow(), {{37, 3}}), false},
        {"elements short of PlayCount", With(GoodThrow(), {{PlayCountByte, 9}}), false},
        {"element card without picture", With(GoodThrow(), {{31, 0}}), true},
        {"failed throw, one forced", FailedThrow(1, 7), true},
        {"failed throw, all forced", FailedThrow(8, 0), true},
        {"failed throw, more forced than thrown", FailedThrow(9, 0), false},
        {"failed throw, forced card without picture", With(FailedThrow(1, 7), {{ForcedCardsByte, 1}}), true},
        {"failed throw, returned card without picture",
         With(FailedThrow(1, 7), {{ForcedCardsByte + 2 + 1 + 4 * 6 + 2, 0}}), true},
        // Seat byte 4 names the opposite seat as thrower: this client reads no returned card.
        {"another seat's failed throw, returned cards all 0", With(FailedThrow(1, 0), {{SeatByteOffset, 4}}), true},
        {"another seat's failed throw, more forced than thrown", With(FailedThrow(9, 0), {{SeatByteOffset, 4}}), false},
        {"failed mixed throw read as elements", With(FailedThrow(1, 7), {{PlaySuitByte, HsMixed}}),
         true},
        {"settlement, kitty of 8", SettleKitty(KittyCards), true},
        // The settlement's kitty is only shown: never a reason to drop the hand's end.
        {"settlement, kitty of 9", SettleKitty(KittyCards + 1), true},
        {"settlement, kitty of 255", SettleKitty(255), true},
        {"settlement, no kitty", SettleKitty(0), true},
        {"settlement, blank kitty card", With(SettleKitty(KittyCards), {{20 + 2 * 7, 0}}), true},
        // Codes whose picture would be another card's, or none of the decks': taken all the
        // same, and drawn by the picture rule.
        {"deal, a face without a suit", With(ListPacket(CmdFaPai, DealtCards), {{16, 0}, {17, 9}}), true},
        {"deal, suit bits 3", With(ListPacket(CmdFaPai, DealtCards), {{16, 3}}), true},
        {"deal, suit bits 12", With(ListPacket(CmdFaPai, DealtCards), {{16, 12}}), true},
        {"deal, a face of 18", With(ListPacket(CmdFaPai, DealtCards), {{16, 0}, {17, 18}}), true},
        {"deal, a joker with a suit", With(ListPacket(CmdFaPai, DealtCards), {{17, PmBigJoker}}), true},
        {"deal, the big joker", With(ListPacket(CmdFaPai, DealtCards), {{16, 0}, {17, PmBigJoker}}), true},
        {"deal, a two of diamonds", With(ListPacket(CmdFaPai, DealtCards), {{16, HsDiamond}, {17, 2}}), true},
        {"play, the small joker", With(PairPlay(1), {{22, PmSmallJoker}, {23, 0}}), true},
        {"play, a face without a suit", With(PairPlay(1), {{23, 0}}), true},
        {"settlement, kitty card of suit bits 3", With(SettleKitty(KittyCards), {{21, 3}}), true},
    };
}

}  // namespace tavlo::test
