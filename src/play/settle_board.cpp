#include "play/settle_board.h"

#include "cards/cardcode.h"

#include <cmath>

namespace tavlo {

namespace {

const QString kDash24 = QString(24, QLatin1Char('-'));
const QString kDash23 = QString(23, QLatin1Char('-'));
const QString kDash22 = QString(22, QLatin1Char('-'));
const QString kGold = QStringLiteral("金币");

enum ZhuangJiaStatus { ZjThisHand = 1, ZjStepsDown = 2, ZjNone = 3, ZjNextHand = 4 };

std::uint8_t at(const GamePacket& p, int i) { return p[static_cast<std::size_t>(i)]; }

// Assembled unsigned, then taken as the signed value of the same width.
std::int32_t bigEndian32(const GamePacket& p, int first) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | at(p, first + i);
    return static_cast<std::int32_t>(v);
}

std::int16_t bigEndian16(const GamePacket& p, int first) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((at(p, first) << 8) | at(p, first + 1)));
}

double littleEndian64(const GamePacket& p, int first) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | at(p, first + i);
    return static_cast<double>(v);
}

void addBlank(QStringList& list, int n) {
    for (int i = 0; i < n; ++i) list << QString();
}

}  // namespace

QString LevelTitle(int level) {
    static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (level < 1 || level > 40) return QString();
    const int tens = level / 10, ones = level % 10;
    QString n;
    if (tens > 1) n += QString::fromUtf8(kDigits[tens]);
    if (tens > 0) n += QStringLiteral("十");
    n += QString::fromUtf8(kDigits[ones]);
    return QStringLiteral("第") + n + QStringLiteral("级");
}

QString AmountText(double v) {
    if (v == std::floor(v)) return QString::number(v, 'f', 0);
    QString s = QString::number(v, 'f', 6);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

std::uint8_t KittyFace(const GamePacket& packet, int i) { return at(packet, SettleKittyByte + 2 * i); }
std::uint8_t KittySuit(const GamePacket& packet, int i) { return at(packet, SettleKittyByte + 2 * i + 1); }

SettleBoard BuildSettleBoard(const GamePacket& p, std::uint8_t ownSeatBit) {
    SettleBoard b;
    b.stake = bigEndian32(p, SettleStakeByte);
    const bool taxed = at(p, SettleTaxFlagByte) == 0;
    b.unit = at(p, SettleUnitByte) == 1 ? kGold : QStringLiteral("金条");
    const QString stakeLine = QStringLiteral("房间条数：") + QString::number(b.stake) + kGold;
    for (int r = 0; r < 4; ++r) b.lines[static_cast<std::size_t>(r)] << stakeLine << kDash24;

    const int own = BitToIndex(static_cast<std::int16_t>(ownSeatBit));
    auto block = [&](int k, int offset) { return at(p, SettleBlocksByte + SettleBlockSize * k + offset); };
    auto relSeatOf = [&](int k) { return (BitToIndex(block(k, 27)) + 4 - own) % 4; };

    bool dealerFound = false;
    for (int k = 0; k < 4 && !dealerFound; ++k)
        if (block(k, 6) == ZjThisHand || block(k, 6) == ZjStepsDown) {
            b.dealer = relSeatOf(k);
            dealerFound = true;
        }

    for (int k = 0; k < 4; ++k) {
        const int base = SettleBlocksByte + SettleBlockSize * k;
        const int r = relSeatOf(k);
        const auto rs = static_cast<std::size_t>(r);
        QStringList& col = b.lines[rs];
        QStringList& footer = b.lines[rs + 4];
        const int tablePoints = block(k, 0);
        col << QStringLiteral("面 上 分：") + QString::number(tablePoints) << QString()
            << QStringLiteral("底 牌 分：") + QString::number(block(k, 1)) << QString()
            << QStringLiteral("扣底倍数：") + QString::number(block(k, 2)) << QString()
            << QStringLiteral("总 得 分：") + QString::number(bigEndian16(p, base + 3)) << QString();

        // The dealer's side shows its role in place of the point lines.
        auto restart = [&] {
            b.red[rs] = true;
            col.clear();
            col << stakeLine << kDash24;
        };
        switch (block(k, 6)) {
        case ZjThisHand:
            restart();
            col << QStringLiteral("本局庄家");
            addBlank(col, 7);
            break;
        case ZjStepsDown:
            restart();
            col << QStringLiteral("本局庄家") << QStringLiteral(" ") << QStringLiteral("下庄");
            addBlank(col, 7);
            break;
        case ZjNone:
            restart();
            addBlank(col, 8);
            break;
        case ZjNextHand:
            if (tablePoints == 0) {
                restart();
                addBlank(col, 7);
            }
            col << QStringLiteral("下局庄家");
            break;
        default: break;
        }
        col << kDash22;

        if (const int failed = block(k, 7); failed != 0) col << QStringLiteral("甩牌失败：%1次").arg(failed) << QString();

        SettleResult res;
        res.relSeat = r;
        res.result = block(k, 16);
        res.level = block(k, 17);
        double v = littleEndian64(p, base + 8);
        const bool won = res.result == 1;
        if (won)
            col << QStringLiteral("总分：") + AmountText(v) + kGold << kDash23;
        else
            col << (v != 0 ? QStringLiteral("总分：- ") : QStringLiteral("总分： ")) + AmountText(v) + kGold << kDash24;

        if (won) {
            col << QString();
            if (taxed) {
                col << QStringLiteral("扣税3%") << QString();
                v = littleEndian64(p, base + 18);
            }
            col << QStringLiteral("总分：") + AmountText(v) + kGold;
            footer << QStringLiteral("最终分：") + AmountText(v) + kGold;
            b.grades[rs] << AmountText(v);
            res.totalDelta = v;
        } else {
            col << QString();
            if (taxed) col << QString() << QString();
            const QString line = (v != 0 ? QStringLiteral("总分：- ") : QStringLiteral("总分： ")) + AmountText(v) + kGold;
            col << line;
            footer << line;
            b.grades[rs] << (v != 0 ? QStringLiteral("-") + AmountText(v) : QStringLiteral("0"));
            res.totalDelta = -v;
        }
        res.amount = v;
        b.results.push_back(res);
    }

    const int partner = (b.dealer + 2) % 4;
    for (int s : {b.dealer, partner}) {
        b.redName[static_cast<std::size_t>(s)] = true;
        b.red[static_cast<std::size_t>(s + 4)] = true;
    }
    return b;
}

}  // namespace tavlo
