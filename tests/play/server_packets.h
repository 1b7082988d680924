// The server's packets of a hand, built for the tests byte by byte.
#pragma once

#include "cards/cardcode.h"
#include "common/types.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <cstdint>
#include <vector>

namespace tavlo::testing {

inline void PutText(GamePacket& p, int at, const QByteArray& bytes) {
    for (char c : bytes) p[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(c);
}

inline QByteArray Gbk(const QString& text) {
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

inline void PutNumber(GamePacket& p, int at, std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) p[static_cast<std::size_t>(at + k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

struct SeatReport {
    QString account = QStringLiteral("p1");
    QString nick = QStringLiteral("玩家");
    QString avatar = QStringLiteral("m1");
    int sex = 1;
    std::uint64_t gold = 1000;
    std::uint8_t seatBit = 1;   // byte 226: the player's seat
    std::uint8_t ownBit = 1;    // byte 6: the receiving client's seat
    bool ready = false;
    QString level = QStringLiteral("新手");
    QString tag = QStringLiteral("会员");
};

inline GamePacket SeatInfoPacket(const SeatReport& r) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSeatInfo;
    p[SeatByteOffset] = r.ownBit;
    PutText(p, 16, Gbk(r.nick));
    PutText(p, 48, r.avatar.toLatin1());
    p[64] = static_cast<std::uint8_t>(r.sex);
    PutNumber(p, 96, r.gold, 8);
    PutText(p, 112, Gbk(r.level));
    PutText(p, 168, r.account.toLatin1());
    PutText(p, 184, Gbk(r.tag));
    p[208] = r.ready ? 1 : 0;
    p[226] = r.seatBit;
    return p;
}

inline GamePacket ReadyNoticePacket(const QString& account, std::uint8_t flag = 1) {
    GamePacket p{};
    p[CmdCodeByte] = CmdReadyNotice;
    p[15] = flag;
    PutText(p, 16, account.toLatin1());
    return p;
}

inline GamePacket DealPacket(const std::vector<CardCode>& cards, int level, std::uint8_t dealer, int declareSeconds = 15,
                             int ourLevel = 2, int theirLevel = 2) {
    GamePacket p{};
    p[CmdCodeByte] = CmdFaPai;
    p[8] = static_cast<std::uint8_t>(cards.size());
    p[9] = static_cast<std::uint8_t>(declareSeconds);
    p[10] = static_cast<std::uint8_t>(ourLevel);
    p[11] = static_cast<std::uint8_t>(theirLevel);
    p[12] = static_cast<std::uint8_t>(level);
    p[13] = dealer;
    for (std::size_t i = 0; i < cards.size() && i < 64; ++i)
        PutNumber(p, 16 + 4 * static_cast<int>(i), static_cast<std::uint32_t>(cards[i]), 4);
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
    p[6] = d.seat;
    p[8] = static_cast<std::uint8_t>(d.count);
    p[9] = static_cast<std::uint8_t>(d.face);
    p[10] = static_cast<std::uint8_t>(d.code);
    p[12] = static_cast<std::uint8_t>(d.trump);
    p[13] = d.dealer;
    p[14] = d.declarer;
    p[15] = static_cast<std::uint8_t>(d.fanDi);
    return p;
}

inline GamePacket KittyPacket(std::uint8_t dealer, const std::vector<CardCode>& cards, int burySeconds = 30) {
    GamePacket p = DealPacket(cards, 0, 0);
    p[CmdCodeByte] = CmdDiPai;
    p[6] = dealer;
    p[9] = p[10] = p[11] = p[13] = 0;
    p[12] = static_cast<std::uint8_t>(burySeconds);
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
    p[6] = pl.seat;
    p[8] = pl.next;
    p[10] = static_cast<std::uint8_t>(pl.pointsFlag);
    p[15] = static_cast<std::uint8_t>(pl.turnFlag);
    p[17] = static_cast<std::uint8_t>(pl.cards.size());
    p[18] = static_cast<std::uint8_t>(pl.type);
    p[19] = static_cast<std::uint8_t>(pl.suit);
    p[20] = static_cast<std::uint8_t>(pl.trump);
    p[21] = static_cast<std::uint8_t>(pl.shape);
    for (std::size_t k = 0; k < pl.cards.size(); ++k) {
        p[22 + 2 * k] = static_cast<std::uint8_t>(CardFace(pl.cards[k]));
        p[23 + 2 * k] = static_cast<std::uint8_t>(CardSuit(pl.cards[k]));
    }
    return p;
}

// A turn notice without cards: who acts next, and whether that player leads.
inline GamePacket TurnPacket(std::uint8_t next, int turnFlag) {
    Play pl;
    pl.next = next;
    pl.turnFlag = turnFlag;
    return PlayPacket(pl);
}

}  // namespace tavlo::testing
