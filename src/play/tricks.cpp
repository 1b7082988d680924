#include "play/tricks.h"

#include "cards/cardcode.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/waits.h"
#include "play/hand_pictures.h"
#include "play/layout_hand.h"
#include "play/seat.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/table_view.h"
#include "table/trick_rows.h"

#include <algorithm>

namespace tavlo {
namespace {

// The last position a seat's row may use: 25 cards a hand, slots 0..25 of the layers.
constexpr int kLastRowPosition = 25;
constexpr int kPointPictures = 24;

CardCode playedCard(int s, int position) {
    if (position < 0 || position >= TrickCountIndex) return 0;
    return MakeCard(static_cast<std::uint8_t>(hand().playedHs()[s][position]), static_cast<std::uint8_t>(hand().playedPm()[s][position]));
}

// Another seat's n cards from row position first on, face up in its row; each picture
// shown also goes into the table layer (and the trick layer). Returns how many pictures
// the layers received, or -1 when the row would pass its last position.
int placeSeatRow(int s, int first, int n, bool intoTrick) {
    int written = 0;
    for (int k = 0; k < n; ++k) {
        const int S = first + k;
        if (S > kLastRowPosition) return -1;
        const int P = hand().seat(s).slot[S].image;
        if (!HasCardPicture(s, P)) continue;  // a slot without a picture (after a reset) is skipped
        ShowPaiImage(s, P, CardPicCode(playedCard(s, S)));
        PlaceSeatRowCard(s, P, k, n);
        SetCardShown(s, P, true);
        CardToFront(s, P);
        StretchCard(s, P);
        hand().putOnTable(s, written, P);
        if (intoTrick) hand().putInTrick(s, written, P);
        ++written;
    }
    return written;
}

// The own cards of positions prev.. in the pictures of the own play sent; at most the
// cards that play held, and only those the hand's record of played cards could take.
// Returns how many were shown.
int showOwnRow(int prev, int n, bool intoLayers) {
    const int sent = std::clamp(hand().tableCards()[0][TrickCountIndex], 0, MaxPlayCards);
    const int recorded = std::clamp(hand().playedPm()[0][TrickCountIndex], 0, TrickCountIndex) - prev;
    const int shown = std::clamp(std::min({n, sent, recorded}), 0, MaxPlayCards);
    for (int k = 0; k < shown; ++k) {
        const int P = chupaiind[static_cast<std::size_t>(k)];
        if (!HasCardPicture(0, P)) continue;
        ShowPaiImage(0, P, CardPicCode(playedCard(0, prev + k)));
        PlaceOwnRowCard(P, k);
        if (intoLayers) hand().putOnTable(0, k, P);
        hand().putInTrick(0, k, P);
    }
    for (int k = 0; k < shown; ++k) {
        const int P = chupaiind[static_cast<std::size_t>(k)];
        SetCardShown(0, P, true);
        CardToFront(0, P);
    }
    return shown;
}

void redrawFan(int s) { ShowSeatFan(s, hand().seat(s).cardCount); }

void countPoints(int prev) {
    for (int t = 0; t < SeatCount; ++t) {
        const int end = std::clamp(hand().playedPm()[t][TrickCountIndex], 0, TrickCountIndex);
        for (int k = std::max(prev, 0); k < end; ++k) {
            const CardCode card = playedCard(t, k);
            const int points = CardPoints(card);
            if (points == 0) continue;
            // Two decks hold 24 point cards; a 25th has no picture but still counts.
            if (g_deFenCount >= 0 && g_deFenCount < kPointPictures && ShowPointCard(g_deFenCount, CardPicCode(card)))
                ++g_deFenCount;
            g_deFen += points;
        }
    }
    const QString total = QString::number(g_deFen);
    SetMingXiCaption(2, total);
    ShowPointsTaken(total);
}

// Another seat's play of n cards from its next row position: shown, both layers and
// counts written, the hand and its fan shrunk by n.
void playAtSeat(int s, int n) {
    const int shown = placeSeatRow(s, hand().tableRowStart()[s], n, true);
    if (shown < 0) return;
    hand().setTrickCount(s, shown);
    hand().setTableCount(s, shown);
    hand().setCardCount(s, hand().seat(s).cardCount - n);
    hand().advanceRowStart(s, n);
    redrawFan(s);
}

void appendCards(int s, const PlayCards& cards) {
    for (int k = 0; k < cards.count; ++k) hand().addPlayed(s, cards.pm[static_cast<std::size_t>(k)], cards.hs[static_cast<std::size_t>(k)]);
}

}  // namespace

void DaPai(const DaPaiCommand& play) {
    const int s = RelSeat(play.seat & 0x0F);
    const bool leads = hand().trickStep() == 2;
    if (leads) {
        hand().setLead(LeadState{play.count, play.type, play.suit, play.trump == 1, play.shape, 0});
    }
    if (play.failedThrow()) {
        DaPaiFail(play);
        return;
    }
    PlayTableSound(CardSoundFile(CardSound::ToTable));

    const PlayCards& cards = play.cards;
    const int prev = hand().playedPm()[s][TrickCountIndex];
    appendCards(s, cards);
    if (leads && play.inElements) hand().addLeadSingles(cards.singles);
    if (play.pointsFlag != 0) countPoints(prev);

    const int n = cards.count;
    if (s != 0) {
        playAtSeat(s, n);
        return;
    }
    const int shown = showOwnRow(prev, n, false);
    hand().setTableCount(0, shown);
    hand().setTrickCount(0, shown);
}

void DaPaiFail(const DaPaiCommand& play) {
    const int s = RelSeat(play.seat & 0x0F);
    PlayTableSound(CardSoundFile(CardSound::ToTable));
    const PlayCards& thrown = play.cards;
    const FailedThrow& failed = play.failed;
    const int prev = hand().playedPm()[s][TrickCountIndex];
    appendCards(s, thrown);

    const int count = thrown.count;
    if (s != 0) {
        const int shown = placeSeatRow(s, hand().tableRowStart()[s], count, false);
        if (shown < 0) return;
        hand().setTableCount(s, shown);
    } else {
        hand().setTableCount(0, showOwnRow(prev, count, false));
    }

    if (!g_bossKeyHidden) {
        const QString who = s == 0 ? QStringLiteral("您") : g_playerInfo[static_cast<std::size_t>(s)].nickName;
        SetTishiLine(0, who + QStringLiteral("甩牌失败，自动出小！"));
        SetTishiLine(1, QString());
        ShowSideWindow(SideWindow::frmTishi);
    }
    const unsigned serial = g_handSerial;
    WaitMilliseconds(2000);
    HideSideWindow(SideWindow::frmTishi);
    // A reset during the wait cleared the hand this throw belonged to.
    if (g_handSerial != serial || !TableWindowExists()) return;

    if (s != 0) {
        for (int S = hand().tableRowStart()[s]; S < hand().tableRowStart()[s] + count && S <= kLastRowPosition; ++S)
            SetCardShown(s, hand().seat(s).slot[S].image, false);
    }
    hand().setPlayedCount(s, prev);

    const int n = failed.forcedCount;
    for (int k = 0; k < n; ++k)
        hand().addPlayed(s, failed.forcedPm[static_cast<std::size_t>(k)], failed.forcedHs[static_cast<std::size_t>(k)]);
    LeadState lead = hand().lead();  // the attempt's shape and singles stay
    lead.num = n;
    lead.type = failed.forcedType;
    lead.hs = failed.forcedSuit;
    lead.zhu = failed.forcedTrump == 1;
    hand().setLead(lead);

    if (s != 0) {
        playAtSeat(s, n);
        return;
    }

    // The own throw: the first n pictures become the forced cards, the others go back.
    const int sent = std::clamp(hand().tableCards()[0][TrickCountIndex], 0, MaxPlayCards);
    const int shown = showOwnRow(prev, n, true);
    hand().setTableCount(0, shown);
    hand().setTrickCount(0, shown);
    const SeatRecord& me = hand().seat(0);
    for (int j = 0; j < failed.returnedCount && n + j < sent && me.cardCount < HandSlots; ++j) {
        const CardCode code = failed.returned[static_cast<std::size_t>(j)];
        const int P = chupaiind[static_cast<std::size_t>(n + j)];
        hand().setSlot(0, me.cardCount, {code, P});
        hand().setCardCount(0, me.cardCount + 1);
    }
    const int held = std::clamp(me.cardCount, 0, HandSlots);
    for (int i = 0; i < held; ++i) {
        const int P = me.slot[i].image;
        if (!HasCardPicture(0, P)) continue;
        ShowPaiImage(0, P, CardPicCode(me.slot[i].code));
        LowerOwnCard(P);
        SetCardShown(0, P, false);
        SetCardEnabled(0, P, true);
        CardToFront(0, P);
    }
    RedrawOwnHand();
}

}  // namespace tavlo
