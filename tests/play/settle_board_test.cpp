// The settlement texts exact to the character, and what each result does to the money.
#include "play/settle_board.h"

#include "settle_packet.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::Settle;
using testing::SettleBlock;
using testing::SettlePacket;

// Sends hand-built settlement packets through DecodeSettle and BuildSettleBoard and compares the
// texts, colours and amounts with literals. The parameterised cases vary the block of the own seat
// and check its column, footer, grade and money. The separate tests cover the dealer's colours,
// the mapping of blocks to columns, extreme field values and the level titles. Expected columns
// are joined from a head, a points part and a closing part, with rulers of different lengths: 24
// dashes in the head, 22 before the total, then 23 after a win or 24 after a loss.
const QString D24(24, '-'), D23(23, '-'), D22(22, '-');
const QString Stake = QStringLiteral("房间条数：100金币");

// Gives eight entries, four texts each followed by an empty one. A column without points has
// blanks in their place, so that the closing part keeps its row.
QStringList points(int table, int kitty, int mult, int total) {
    return {QStringLiteral("面 上 分：%1").arg(table), "", QStringLiteral("底 牌 分：%1").arg(kitty), "",
            QStringLiteral("扣底倍数：%1").arg(mult), "", QStringLiteral("总 得 分：%1").arg(total), ""};
}

// The entries are null strings, which compare equal to the empty strings a board may hold.
QStringList blanks(int n) { return QStringList(n, QString()); }

// The cases fill this struct by position, so a new or moved field means changing every case below.
struct ColumnCase {
    const char* name;
    int taxFlag;
    SettleBlock block;  // the own seat's block (seat bit 1)
    QStringList column;
    QStringList footer;
    // The bare signed number, without the label and unit that the footer has.
    QString grade;
    // Stays positive for a loss, while totalDelta carries the sign: losing 200 gives 200 here and
    // -200 there.
    double money;       // the amount the seat's money moves by
    double totalDelta;
    // True in the cases that have a non-zero status and no table points; a next dealer with 25
    // points stays false.
    bool red;
};

// GoogleTest finds this through the namespace of ColumnCase, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class SettleColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SettleColumns, LinesFooterGradeAndMoney) {
    const ColumnCase& c = GetParam();
    Settle s;
    s.taxFlag = c.taxFlag;
    // The block has seat bit 1 and the board is built for own bit 1, so it lands in column 0.
    s.blocks[0] = c.block;
    const SettleBoard b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 1);
    EXPECT_EQ(b.lines[0], c.column);
    EXPECT_EQ(b.lines[4], c.footer);
    EXPECT_EQ(b.grades[0], QStringList{c.grade});
    EXPECT_EQ(b.red[0], c.red);
    // The entries are indexed next, so a wrong size has to end the test here.
    ASSERT_EQ(b.results.size(), 4u);
    EXPECT_EQ(b.results[0].relSeat, 0);
    EXPECT_EQ(b.results[0].amount, c.money);
    EXPECT_EQ(b.results[0].totalDelta, c.totalDelta);
}

// The total is fixed at 60, which fits 40 + 10 × 2 but not the case with 25 table points, where
// the sum would be 45. The board is therefore expected to print the packet's total and not to work
// it out.
SettleBlock block(int table, int status, std::uint64_t amount, int result, std::uint64_t afterTax = 0, int failed = 0) {
    SettleBlock b;
    b.seat = 1;
    b.tablePoints = table;
    b.kittyPoints = 10;
    b.multiplier = 2;
    b.total = 60;
    b.status = status;
    b.amount = amount;
    b.result = result;
    b.afterTax = afterTax;
    b.failedThrows = failed;
    return b;
}

QStringList cat(std::initializer_list<QStringList> parts) {
    QStringList out;
    // Streaming a list into a QStringList appends its entries one by one, so the result is one
    // flat column.
    for (const QStringList& p : parts) out << p;
    return out;
}

// Tax flag 0 means taxed. A winner of 300 then shows 300, the 3% line and 291, and 291 is also
// what the money moves by; a taxed loser still pays the full 200. Result 1 is a win, 0 and 2 are
// losses. The case names become part of the test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettleColumns,
    ::testing::Values(
        ColumnCase{"UntaxedWinner", 1, block(40, 0, 300, 1),
                   cat({{Stake, D24}, points(40, 10, 2, 60), {D22, "总分：300金币", D23, "", "总分：300金币"}}),
                   {"最终分：300金币"}, "300", 300, 300, false},
        ColumnCase{"TaxedWinnerKeepsTheAmountAfterTax", 0, block(40, 0, 300, 1, 291),
                   cat({{Stake, D24}, points(40, 10, 2, 60),
                        {D22, "总分：300金币", D23, "", "扣税3%", "", "总分：291金币"}}),
                   {"最终分：291金币"}, "291", 291, 291, false},
        ColumnCase{"LoserWithNothingToPay", 1, block(40, 0, 0, 0),
                   cat({{Stake, D24}, points(40, 10, 2, 60), {D22, "总分： 0金币", D24, "", "总分： 0金币"}}),
                   {"总分： 0金币"}, "0", 0, 0, false},
        ColumnCase{"TaxedTableLoser", 0, block(40, 0, 200, 0),
                   cat({{Stake, D24}, points(40, 10, 2, 60),
                        {D22, "总分：- 200金币", D24, "", "", "", "总分：- 200金币"}}),
                   {"总分：- 200金币"}, "-200", 200, -200, false},
        ColumnCase{"ResultTwoShowsALoss", 1, block(40, 0, 50, 2),
                   cat({{Stake, D24}, points(40, 10, 2, 60), {D22, "总分：- 50金币", D24, "", "总分：- 50金币"}}),
                   {"总分：- 50金币"}, "-50", 50, -50, false},
        ColumnCase{"DealerOfThisHand", 1, block(0, 1, 80, 1),
                   cat({{Stake, D24, "本局庄家"}, blanks(7), {D22, "总分：80金币", D23, "", "总分：80金币"}}),
                   {"最终分：80金币"}, "80", 80, 80, true},
        ColumnCase{"DealerStepsDown", 1, block(0, 2, 80, 0),
                   cat({{Stake, D24, "本局庄家", " ", "下庄"}, blanks(7),
                        {D22, "总分：- 80金币", D24, "", "总分：- 80金币"}}),
                   {"总分：- 80金币"}, "-80", 80, -80, true},
        ColumnCase{"NoDealerRole", 1, block(0, 3, 80, 0),
                   cat({{Stake, D24}, blanks(8), {D22, "总分：- 80金币", D24, "", "总分：- 80金币"}}),
                   {"总分：- 80金币"}, "-80", 80, -80, true},
        ColumnCase{"NextDealerWithPointsKeepsThem", 1, block(25, 4, 80, 1),
                   cat({{Stake, D24}, points(25, 10, 2, 60),
                        {"下局庄家", D22, "总分：80金币", D23, "", "总分：80金币"}}),
                   {"最终分：80金币"}, "80", 80, 80, false},
        ColumnCase{"NextDealerWithoutPoints", 1, block(0, 4, 80, 1),
                   cat({{Stake, D24}, blanks(7), {"下局庄家", D22, "总分：80金币", D23, "", "总分：80金币"}}),
                   {"最终分：80金币"}, "80", 80, 80, true},
        ColumnCase{"FailedThrows", 1, block(40, 0, 300, 1, 0, 2),
                   cat({{Stake, D24}, points(40, 10, 2, 60),
                        {D22, "甩牌失败：2次", "", "总分：300金币", D23, "", "总分：300金币"}}),
                   {"最终分：300金币"}, "300", 300, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettleBoard, DealerSideNamesAndFootersTurnRed) {
    Settle s;
    // No dealer in the packet: seats 0 and 2 take the colour.
    SettleBoard b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 1);
    EXPECT_EQ(b.dealer, 0);
    // The colour goes to the dealer and the partner two seats on. Entries 0 to 3 of red are the
    // columns and 4 to 7 the footers, so seats 0 and 2 colour footers 4 and 6.
    EXPECT_EQ(b.redName, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(b.red, (std::array<bool, 8>{false, false, false, false, true, false, true, false}));

    // The first block of status 1 or 2 names the dealer; a later one does not count.
    s.blocks[1].status = 2;   // seat bit 2
    s.blocks[2].status = 1;   // seat bit 4
    b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 8);  // own seat index 3: bit 2 is RelSeat 2
    EXPECT_EQ(b.dealer, 2);
    EXPECT_EQ(b.redName, (std::array<bool, 4>{true, false, true, false}));
    // With this status gone the block of seat bit 4 is the first to name a dealer. Its index 2
    // seen from own index 3 is (2 - 3 + 4) % 4 = 3, so the colour moves to seats 1 and 3.
    s.blocks[1].status = 0;
    b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 8);  // bit 4 is RelSeat 3
    EXPECT_EQ(b.dealer, 3);
    EXPECT_EQ(b.redName, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_TRUE(b.red[3]);
    EXPECT_TRUE(b.red[5] && b.red[7]);
}

TEST(SettleBoard, BlocksLandInTheColumnOfTheirSeat) {
    Settle s;
    s.blocks[0].amount = 11;
    s.blocks[0].result = 1;  // seat bit 1
    s.blocks[3].amount = 44;
    s.blocks[3].result = 1;  // seat bit 8
    const SettleBoard b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 4);  // own index 2
    // Results stay in packet order and carry the relative seat, while grades are indexed by it.
    // From own index 2, bit 1 is (0 - 2 + 4) % 4 = 2 and bit 8 is 3 - 2 = 1.
    EXPECT_EQ(b.results[0].relSeat, 2);
    EXPECT_EQ(b.results[3].relSeat, 1);
    EXPECT_EQ(b.grades[2], QStringList{"11"});
    EXPECT_EQ(b.grades[1], QStringList{"44"});
}

TEST(SettleBoard, WideFieldsNeverOverflowOrPrintAnExponent) {
    Settle s;
    s.stake = 0xFFFFFF9Cu;  // the top byte past 127 reads as a negative stake
    // Read as a signed 16-bit number, 0x8000 is -32768.
    s.blocks[0].total = 0x8000;
    // 2^63 is one more than a signed 64-bit integer can hold, yet a double stores it exactly, so
    // all 19 digits can be compared.
    s.blocks[0].amount = 1ull << 63;
    s.blocks[0].result = 1;
    s.unit = 2;
    const SettleBoard b = BuildSettleBoard(DecodeSettle(SettlePacket(s)), 1);
    EXPECT_EQ(b.lines[0][0], QStringLiteral("房间条数：-100金币"));
    EXPECT_TRUE(b.lines[0].contains(QStringLiteral("总 得 分：-32768")));
    EXPECT_EQ(b.lines[4], QStringList{QStringLiteral("最终分：9223372036854775808金币")});
    EXPECT_EQ(b.unit, QStringLiteral("金条"));
    // Six significant digits, the default when Qt prints a double, would turn this into
    // 1.23457e+06.
    EXPECT_EQ(AmountText(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(AmountText(-300), QStringLiteral("-300"));
    EXPECT_EQ(AmountText(0), QStringLiteral("0"));
}

TEST(SettleBoard, LevelTitles) {
    // Titles exist for levels 1 to 40, and 0, 41 and 255 give an empty text. Eleven is written 十一
    // without a leading 一, while 27 needs its tens digit, 二十七.
    const std::pair<int, const char*> cases[] = {{1, "第一级"},   {9, "第九级"},     {10, "第十级"}, {11, "第十一级"},
                                                 {20, "第二十级"}, {27, "第二十七级"}, {40, "第四十级"}, {0, ""},
                                                 {41, ""},        {255, ""}};
    for (auto [level, text] : cases) EXPECT_EQ(LevelTitle(level), QString::fromUtf8(text)) << level;
}

}  // namespace
}  // namespace tavlo
