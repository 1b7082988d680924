// The server's packets of a hand, built for the tests field by field at the protocol's offsets.
#pragma once

#include "cards/cardcode.h"
#include "common/types.h"
#include "protocol/layout.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <cstdint>
#include <vector>

namespace tavlo::testing {

// Builds zero-filled packets and writes single fields into them, so that a test names only the
// values it cares about. The small structs carry defaults for one seat report, declaration or
// play, and the matching builder places each member at its protocol offset through the byte, text
// and number writers. Bytes that no builder sets stay 0, which also ends a text shorter than its
// field. The writers do not compare lengths with field sizes, so callers must pass text that fits.
inline void PutText(GamePacket& p, int at, const QByteArray& bytes) {
    for (char c : bytes) p[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(c);
}

// A Chinese character takes two bytes and an ASCII one a single byte, so two characters such as 会员
// fill four. The encoder is looked up by name, so the Qt build has to provide GBK.
inline QByteArray Gbk(const QString& text) {
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

// Writes the lowest byte first: 1500 is 0x05DC, so with 8 bytes the packet gets DC, 05 and six
// zeros. The count must not exceed 8, because a shift by 64 or more is undefined.
inline void PutNumber(GamePacket& p, int at, std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) p[static_cast<std::size_t>(at + k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Seats are given as bits 1, 2, 4 and 8, not as indices. When seatBit equals ownBit, as in the
// defaults, the report is about the receiving client itself.
struct SeatReport {
    QString account = QStringLiteral("p1");
    QString nick = QStringLiteral("玩家");
    QString avatar = QStringLiteral("m1");
    int sex = 1;
    std::uint64_t gold = 1000;
    std::uint8_t seatBit = 1;   // the player's seat
    std::uint8_t ownBit = 1;    // the receiving client's seat
    bool ready = false;
    QString level = QStringLiteral("新手");
    QString tag = QStringLiteral("会员");
};

inline GamePacket SeatInfoPacket(const SeatReport& r) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSeatInfo;
    // The common seat byte carries the receiver's seat here, whereas declarations and plays put
    // the acting seat there. The reported player's seat goes into its own byte further down.
    p[SeatByteOffset] = r.ownBit;
    PutText(p, NickNameField.first, Gbk(r.nick));
    PutText(p, AvatarField.first, r.avatar.toLatin1());
    p[PlayerSexByte] = static_cast<std::uint8_t>(r.sex);
    PutNumber(p, PlayerGoldByte, r.gold, 8);
    PutText(p, LevelTitleField.first, Gbk(r.level));
    PutText(p, AccountField.first, r.account.toLatin1());
    PutText(p, NidTagField.first, Gbk(r.tag));
    p[SeatReadyFlagByte] = r.ready ? 1 : 0;
    p[PlayerSeatIdByte] = r.seatBit;
    return p;
}

// The notice names the player by account and carries no seat, so the receiver has to find the seat
// from an earlier seat report.
inline GamePacket ReadyNoticePacket(const QString& account, std::uint8_t flag = 1) {
    GamePacket p{};
    p[CmdCodeByte] = CmdReadyNotice;
    p[ReadyNoticeFlagByte] = flag;
    PutText(p, NoticeAccountField.first, account.toLatin1());
    return p;
}

inline GamePacket DealPacket(const std::vector<CardCode>& cards, int level, std::uint8_t dealer, int declareSeconds = 15,
                             int ourLevel = 2, int theirLevel = 2) {
    GamePacket p{};
    p[CmdCodeByte] = CmdFaPai;
    p[CardListCountByte] = static_cast<std::uint8_t>(cards.size());
    p[DealDeclareSecondsByte] = static_cast<std::uint8_t>(declareSeconds);
    p[DealOurLevelByte] = static_cast<std::uint8_t>(ourLevel);
    p[DealTheirLevelByte] = static_cast<std::uint8_t>(theirLevel);
    p[DealLevelRankByte] = static_cast<std::uint8_t>(level);
    p[DealDealerSeatByte] = dealer;
    // Each card is stored as a whole code of CardListEntryBytes bytes. At most 64 are written,
    // while the count byte above takes the size as given, so the two agree up to 64 cards.
    for (std::size_t i = 0; i < cards.size() && i < 64; ++i)
        PutNumber(p, CardListFirstByte + CardListEntryBytes * static_cast<int>(i), static_cast<std::uint32_t>(cards[i]),
                  CardListEntryBytes);
    return p;
}

struct Declaration {
    std::uint8_t seat = 1;
    int count = 1;
    int face = 2;
    int code = 1;  // 1 declare, 2 counter, 3 closed
    int trump = HsHeart;
    std::uint8_t dealer = 0;
    std::uint8_t declarer = 0;
    int fanDi = 0;
};

inline GamePacket DeclarationPacket(const Declaration& d) {
    GamePacket p{};
    p[CmdCodeByte] = CmdJiaoZhu;
    p[SeatByteOffset] = d.seat;
    p[JzCardCountByte] = static_cast<std::uint8_t>(d.count);
    p[JzCardValueByte] = static_cast<std::uint8_t>(d.face);
    p[JzKindByte] = static_cast<std::uint8_t>(d.code);
    p[JzTrumpByte] = static_cast<std::uint8_t>(d.trump);
    p[JzDealerByte] = d.dealer;
    p[JzDeclarerByte] = d.declarer;
    p[JzFanDiCountByte] = static_cast<std::uint8_t>(d.fanDi);
    return p;
}

// Shares the count and card list with the deal, so DealPacket runs first and the command byte is
// then replaced.
inline GamePacket KittyPacket(std::uint8_t dealer, const std::vector<CardCode>& cards, int burySeconds = 30) {
    GamePacket p = DealPacket(cards, 0, 0);
    p[CmdCodeByte] = CmdDiPai;
    p[SeatByteOffset] = dealer;
    // DealPacket has filled in its defaults of 15 seconds and level 2 for both sides; they are
    // zeroed here so that no deal values travel in a kitty packet.
    p[DealDeclareSecondsByte] = p[DealOurLevelByte] = p[DealTheirLevelByte] = p[DealDealerSeatByte] = 0;
    p[KittyBurySecondsByte] = static_cast<std::uint8_t>(burySeconds);
    return p;
}

struct Play {
    std::uint8_t seat = 1;
    std::uint8_t next = 2;
    int turnFlag = 0;
    int pointsFlag = 0;
    int type = CpSingle;
    int suit = HsHeart;
    int trump = 0;
    int shape = 0;
    std::vector<CardCode> cards;  // plain (face, suit) pairs
};

inline GamePacket PlayPacket(const Play& pl) {
    GamePacket p{};
    p[CmdCodeByte] = CmdDaPai;
    p[SeatByteOffset] = pl.seat;
    p[PlayNextSeatByte] = pl.next;
    p[PlayPointsFlagByte] = static_cast<std::uint8_t>(pl.pointsFlag);
    p[PlayTurnFlagByte] = static_cast<std::uint8_t>(pl.turnFlag);
    p[PlayCountByte] = static_cast<std::uint8_t>(pl.cards.size());
    p[PlayTypeByte] = static_cast<std::uint8_t>(pl.type);
    p[PlaySuitByte] = static_cast<std::uint8_t>(pl.suit);
    p[PlayTrumpByte] = static_cast<std::uint8_t>(pl.trump);
    p[PlayShapeByte] = static_cast<std::uint8_t>(pl.shape);
    for (std::size_t k = 0; k < pl.cards.size(); ++k) {
        // Cards of a play are byte pairs, face then suit, not the whole codes of a deal. Card 2,
        // for example, sits at offsets 4 and 5 from PlayCardsByte.
        p[PlayCardsByte + 2 * k] = static_cast<std::uint8_t>(CardFace(pl.cards[k]));
        p[PlayCardsByte + 2 * k + 1] = static_cast<std::uint8_t>(CardSuit(pl.cards[k]));
    }
    return p;
}

// A turn notice without cards: who acts next, and whether that player leads.
inline GamePacket TurnPacket(std::uint8_t next, int turnFlag) {
    // The default play has no cards, so the count byte becomes 0 and no card bytes are written;
    // seat, type and suit keep their defaults.
    Play pl;
    pl.next = next;
    pl.turnFlag = turnFlag;
    return PlayPacket(pl);
}

}  // namespace tavlo::testing
