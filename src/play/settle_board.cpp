/*
 * Turns one settlement command into the text and colours of the score board. A first pass over the
 * blocks finds the dealer; the second writes, per player, a column at its RelSeat, a footer four
 * lists further on, a grade entry and a SettleResult. Amounts are handled as magnitudes and the
 * sign is added as text, while totalDelta carries it as a number. The dealer and the partner
 * opposite are marked red at the end.
 */
#include "play/settle_board.h"

#include "cards/cardcode.h"

#include <cmath>

namespace tavlo {

namespace {

const QString kDash24 = QString(24, QLatin1Char('-'));
const QString kDash23 = QString(23, QLatin1Char('-'));
const QString kDash22 = QString(22, QLatin1Char('-'));
const QString kGold = QStringLiteral("金币");

// The values block.dealerStatus is compared with. The first two both name this hand's dealer; any
// value outside the four leaves the column with its point lines.
enum ZhuangJiaStatus { ZjThisHand = 1, ZjStepsDown = 2, ZjNone = 3, ZjNextHand = 4 };

void addBlank(QStringList& list, int n) {
    for (int i = 0; i < n; ++i) list << QString();
}

}  // namespace

QString LevelTitle(int level) {
    static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (level < 1 || level > 40) return QString();
    // The tens digit is written only from 2 up: 15 gives 第十五级, 21 gives 第二十一级, and 40 gives 第四十级
    // because the digit for 0 is empty.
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
    // The zeros are cut back to the point at most, so the 0 of 10 survives: 12.5 goes from
    // 12.500000 to 12.5, and 10.0000001 from 10.000000 through 10. to 10.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

SettleBoard BuildSettleBoard(const SettleCommand& settle, std::uint8_t ownSeatBit) {
    SettleBoard b;
    b.stake = settle.stake;
    // The flag works in reverse: 0 means the winner is taxed.
    const bool taxed = settle.taxFlag == 0;
    b.unit = settle.unit == 1 ? kGold : QStringLiteral("金条");
    const QString stakeLine = QStringLiteral("房间条数：") + QString::number(b.stake) + kGold;
    for (int r = 0; r < 4; ++r) b.lines[static_cast<std::size_t>(r)] << stakeLine << kDash24;

    const int own = BitToIndex(static_cast<std::int16_t>(ownSeatBit));
    // Adding 4 keeps the difference from going negative: index 0 seen from own index 3 gives (0 +
    // 4 - 3) % 4 = 1, the left seat.
    auto relSeatOf = [&](const SettlePlayerBlock& block) { return (BitToIndex(block.seat) + 4 - own) % 4; };

    for (const SettlePlayerBlock& block : settle.blocks)
        if (block.dealerStatus == ZjThisHand || block.dealerStatus == ZjStepsDown) {
            b.dealer = relSeatOf(block);
            break;
        }

    for (const SettlePlayerBlock& block : settle.blocks) {
        const int r = relSeatOf(block);
        const auto rs = static_cast<std::size_t>(r);
        QStringList& col = b.lines[rs];
        QStringList& footer = b.lines[rs + 4];
        const int tablePoints = block.tablePoints;
        col << QStringLiteral("面 上 分：") + QString::number(tablePoints) << QString()
            << QStringLiteral("底 牌 分：") + QString::number(block.kittyPoints) << QString()
            << QStringLiteral("扣底倍数：") + QString::number(block.multiplier) << QString()
            << QStringLiteral("总 得 分：") + QString::number(block.total) << QString();

        // The dealer's side shows its role in place of the point lines.
        auto restart = [&] {
            b.red[rs] = true;
            // The point lines are already in the column, so it is emptied and its two heading
            // lines are written again.
            col.clear();
            col << stakeLine << kDash24;
        };
        switch (block.dealerStatus) {
        case ZjThisHand:
            restart();
            col << QStringLiteral("本局庄家");
            // Two headings, the role and seven blanks make ten lines, as many as two headings with
            // eight point lines, so the dashes below stay level.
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
            // A next dealer with table points keeps the point lines and adds the role below them;
            // with 0 points they are replaced as for the dealer.
            if (tablePoints == 0) {
                restart();
                addBlank(col, 7);
            }
            col << QStringLiteral("下局庄家");
            break;
        default: break;
        }
        col << kDash22;

        if (const int failed = block.failedThrows; failed != 0) col << QStringLiteral("甩牌失败：%1次").arg(failed) << QString();

        SettleResult res;
        res.relSeat = r;
        res.result = block.result;
        res.level = block.level;
        double v = static_cast<double>(block.amount);
        const bool won = res.result == 1;
        if (won)
            col << QStringLiteral("总分：") + AmountText(v) + kGold << kDash23;
        else
            col << (v != 0 ? QStringLiteral("总分：- ") : QStringLiteral("总分： ")) + AmountText(v) + kGold << kDash24;

        if (won) {
            col << QString();
            if (taxed) {
                col << QStringLiteral("扣税3%") << QString();
                // The column already shows the amount before tax. From here v is the server's
                // after-tax figure, so the footer, grade, gold and running total all use it.
                v = static_cast<double>(block.afterTax);
            }
            col << QStringLiteral("总分：") + AmountText(v) + kGold;
            footer << QStringLiteral("最终分：") + AmountText(v) + kGold;
            b.grades[rs] << AmountText(v);
            res.totalDelta = v;
        } else {
            col << QString();
            // Two blanks stand where a winner has the tax line and its blank, keeping the last
            // totals level.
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

    // Seats opposite each other are two apart: dealer 1 has partner 3, which reddens names 1 and 3
    // and footers 5 and 7. With no dealer found, 0 and 2 are marked.
    const int partner = (b.dealer + 2) % 4;
    for (int s : {b.dealer, partner}) {
        b.redName[static_cast<std::size_t>(s)] = true;
        b.red[static_cast<std::size_t>(s + 4)] = true;
    }
    return b;
}

}  // namespace tavlo
