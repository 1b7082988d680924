/*
 * Works out which declare buttons a hand may use and looks up what a pressed button stands for.
 * One pass over the cards counts level cards by suit and jokers by kind, and an offer appears when
 * a count reaches one or two. Both halves share one button numbering, so the table and
 * JiaoZhuSingleButton must change together.
 */
#include "game/jiaozhu_options.h"

#include "cards/cardcode.h"

#include <algorithm>

namespace tavlo {

namespace {

// Pairs fill two equal rows, so pressing either button yields the same first..last range, which
// declareOwn then disables.
constexpr JiaoZhuOption kOptions[JiaoZhuButtons] = {
    {1, false, 0, HsSpade, 0, 0},      {2, false, 0, HsSpade, 1, 2},      {2, false, 0, HsSpade, 1, 2},
    {1, false, 0, HsHeart, 3, 3},      {2, false, 0, HsHeart, 4, 5},      {2, false, 0, HsHeart, 4, 5},
    {1, false, 0, HsClub, 6, 6},       {2, false, 0, HsClub, 7, 8},       {2, false, 0, HsClub, 7, 8},
    {1, false, 0, HsDiamond, 9, 9},    {2, false, 0, HsDiamond, 10, 11},  {2, false, 0, HsDiamond, 10, 11},
    {2, true, PmBigJoker, ZhuBigJokers, 12, 13},      {2, true, PmBigJoker, ZhuBigJokers, 12, 13},
    {2, true, PmSmallJoker, ZhuSmallJokers, 14, 15},  {2, true, PmSmallJoker, ZhuSmallJokers, 14, 15},
};

constexpr int kBigJokerPair = 12;
constexpr int kSmallJokerPair = 14;

}  // namespace

const JiaoZhuOption* JiaoZhuOptionOf(int index) {
    if (index < 0 || index >= JiaoZhuButtons) return nullptr;
    return &kOptions[index];
}

std::array<int, JiaoZhuButtons> ComputeJiaoZhuOffers(const CardCode* codes, int n,
                                                     const JiaoZhuSituation& s) {
    std::array<int, JiaoZhuButtons> pic;
    pic.fill(-1);
    int levelCount[4] = {0, 0, 0, 0};
    int bigJokers = 0, smallJokers = 0;
    n = std::clamp(n, 0, HandSlots);

    auto offerPair = [&](int first, int picture) { pic[first] = pic[first + 1] = picture; };

    for (int i = 0; i < n; ++i) {
        const CardCode c = codes[i];
        const int face = CardFace(c);
        const int suit = CardSuit(c);
        const int row = BitToIndex(static_cast<std::int16_t>(suit));
        const int picture = CardPicCode(c);
        const int single = JiaoZhuSingleButton(row);

        if (s.zhu == 0) {
            // Nothing declared yet: singles and pairs of level cards.
            if (face != s.level) continue;
            // Example: the first level heart has row 2 and opens button 3 * (3 - 2) = 3; the
            // second adds buttons 4 and 5 and leaves the single on offer.
            const int k = ++levelCount[row];
            if (k == 1) pic[single] = picture;
            else if (k == 2) offerPair(single + 1, picture);
            continue;
        }
        if (s.declarerRel == 0) continue;  // the own declaration stands last
        if (s.count != 1 && s.count != 2) continue;
        // Against a standing heart pair, level cards in hearts, clubs and diamonds drop out here
        // and spades go on; jokers pass to their own test.
        if (s.count == 2 && face < PmSmallJoker && suit <= s.zhu) continue;  // not stronger

        if (face == s.level) {
            if (++levelCount[row] == 2) offerPair(single + 1, picture);
        } else if (face == PmSmallJoker || face == PmBigJoker) {
            if (face == PmSmallJoker) ++smallJokers;
            else ++bigJokers;
            // A small joker pair may answer a single card but not a pair of big jokers; the big
            // pair needs no such test.
            const bool smallAllowed = s.count == 1 || s.face < PmBigJoker;
            if (smallJokers == 2 && smallAllowed) offerPair(kSmallJokerPair, row * 16 + 16);
            if (bigJokers == 2) offerPair(kBigJokerPair, row * 16 + 17);
        }
    }
    return pic;
}

}  // namespace tavlo
