// Cards written as text in tests: "AS" ace of spades, "10H", "2C", "SJ" small joker,
// "BJ" big joker; a hand is the cards separated by blanks.
#pragma once

#include "cards/cardcode.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::test {

inline CardCode Card(const std::string& text, int ind = 0) {
    const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    // Jokers come first because they have no suit letter: split like the others, "SJ" would be
    // face "S" and suit "J", and std::stoi would throw.
    if (text == "SJ") return MakeCard(0, PmSmallJoker, 0, u8(ind));
    if (text == "BJ") return MakeCard(0, PmBigJoker, 0, u8(ind));
    if (text.size() < 2) throw std::invalid_argument(text);
    // The suit is the last character and the face all before it, so "10H" gives "10" and "H".
    const std::string face = text.substr(0, text.size() - 1);
    int pm;
    if (face == "J") pm = PmJack;
    else if (face == "Q") pm = PmQueen;
    else if (face == "K") pm = PmKing;
    else if (face == "A") pm = PmAce;
    else pm = std::stoi(face);
    int hs;
    switch (text.back()) {
    case 'D': hs = HsDiamond; break;
    case 'C': hs = HsClub; break;
    case 'H': hs = HsHeart; break;
    case 'S': hs = HsSpade; break;
    default: throw std::invalid_argument(text);
    }
    return MakeCard(u8(hs), u8(pm), 0, u8(ind));
}

// The reverse of Card, except that the ind is lost: both copies of a card get the same name.
// Values outside the deck stay readable instead of throwing; face 1 with suit 0 gives "?1?".
inline std::string Name(CardCode c) {
    const int face = CardFace(c);
    if (face == PmSmallJoker) return "SJ";
    if (face == PmBigJoker) return "BJ";
    // Two empty entries make the index equal the face number, so 11 is "J" and 14 is "A".
    static const char* faces[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    std::string s = face >= 2 && face <= 14 ? faces[face] : "?" + std::to_string(face);
    switch (CardSuit(c)) {
    case HsDiamond: return s + "D";
    case HsClub: return s + "C";
    case HsHeart: return s + "H";
    case HsSpade: return s + "S";
    default: return s + "?";
    }
}

// Cards numbered firstInd, firstInd + 1, ... in the order written.
inline std::vector<CardCode> Cards(const std::string& text, int firstInd = 1) {
    std::istringstream in(text);
    std::vector<CardCode> out;
    // Equal words still give distinct cards: "3H 3H" yields inds 1 and 2 by default. Blank text
    // gives an empty hand.
    for (std::string w; in >> w;) out.push_back(Card(w, firstInd++));
    return out;
}

inline std::string Names(const std::vector<CardCode>& cards) {
    std::string s;
    for (CardCode c : cards) s += (s.empty() ? "" : " ") + Name(c);
    return s;
}

}  // namespace tavlo::test
