// Players sitting down and getting ready: the player block, the seat labels and marks, the
// preparing rule, and the voices.
#include "cards/resources.h"
#include "commands/dispatch.h"
#include "commands/player_info.h"
#include "commands/seat_info.h"
#include "common/state_cards.h"
#include "game/hand.h"
#include "play_fixture.h"
#include "server_packets.h"
#include "side/hero_window.h"
#include "side/score_window.h"
#include "side/side_windows.h"

#include <QCoreApplication>

namespace tavlo {
namespace {

using namespace testing;

class SeatCommands : public PlayTable {
protected:
    void SetUp() override {
        build();
        platform.link.windows.insert(g_hallTitle);
    }
    // Account pN at seat bit b, as the client with own seat bit 1 receives it.
    static SeatReport Player(int n, std::uint8_t bit, bool ready = false) {
        SeatReport r;
        r.account = QStringLiteral("p%1").arg(n);
        r.nick = QStringLiteral("玩家%1").arg(n);
        r.seatBit = bit;
        r.ready = ready;
        return r;
    }
};

TEST(PlayerBlock, FieldsAsTheWireCarriesThem) {
    GamePacket p{};
    // A nickname of 31 ASCII bytes whose last byte is a lead byte: decoded alone.
    PutText(p, 16, QByteArray(31, 'a') + QByteArray(1, '\xB0'));
    p[64] = 7;
    PutText(p, 72, QByteArray("\0\xB1\xB1", 3));  // first lead byte 0: no location
    PutNumber(p, 80, 1500, 8);
    PutNumber(p, 96, 0x10000, 8);
    PutNumber(p, 152, 0x80000001u, 4);             // past the signed range: wraps, no overflow
    PutNumber(p, 164, 12, 4);
    PutText(p, 168, "acct");
    PutText(p, 184, Gbk(QStringLiteral("会员")));
    PutText(p, 210, "27");
    PutText(p, 218, "30");
    p[226] = 4;
    PlayerInfo info;
    info.voiceSexCode = 9;
    DecodePlayerInfo(info, DecodeSeatInfo(p).player);
    EXPECT_EQ(info.nickName.size(), 32);
    EXPECT_EQ(info.nickName.left(31), QString(31, QLatin1Char('a')));
    EXPECT_EQ(info.avatar, QStringLiteral("m1"));  // empty field
    EXPECT_EQ(info.sex, 7);
    EXPECT_TRUE(info.location.isEmpty());
    EXPECT_EQ(info.points, 1500);
    EXPECT_EQ(info.gold, 65536);
    EXPECT_EQ(info.logins, static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(info.losses, 12);
    EXPECT_EQ(info.account, QStringLiteral("acct"));
    EXPECT_EQ(info.nidTag, QStringLiteral("会员"));
    EXPECT_EQ(info.voiceGroup, QStringLiteral("27"));
    EXPECT_EQ(info.voiceNo, QStringLiteral("30"));
    EXPECT_EQ(info.seatId, 4);
    EXPECT_EQ(info.voiceSexCode, 9);  // not on the wire

    PutNumber(p, 96, 20000, 8);
    PlayerInfo again = info;
    DecodePlayerInfo(again, DecodeSeatInfo(p).player);
    EXPECT_EQ(again.gold, 20000);
    EXPECT_EQ(again.voiceSexCode, 9);
}

TEST(SeatTables, AvatarsAndReadyMarks) {
    const std::pair<const char*, int> avatars[] = {{"m1", 0},  {"m10", 9}, {"w1", 10}, {"w10", 19}, {"m12", 0},
                                                   {"w15", 10}, {"m0", 0},  {"w0", 10}, {"wx", 10},  {"m-1", 0},
                                                   {"", 0},     {"m", 0},   {"w+5", 10}, {"w1234", 10}};
    for (auto [text, index] : avatars) EXPECT_EQ(AvatarIndex(QString::fromLatin1(text)), index) << text;
    const std::pair<double, int> marks[] = {{0, 0}, {19999, 0}, {20000, 1}, {59999, 1}, {60000, 2}, {1e15, 2}};
    for (auto [gold, index] : marks) EXPECT_EQ(ReadyMarkIndex(gold), index) << gold;
}

TEST_F(SeatCommands, OwnReportFillsTheOwnSeat) {
    hand().setReadyLocked(true);
    SeatReport me = Player(0, 4);
    me.ownBit = 4;
    me.avatar = QStringLiteral("w3");
    me.gold = 65536;
    me.ready = true;
    DispatchCommand(SeatInfoPacket(me));
    EXPECT_EQ(hand().seat(0).seatBit, 4);
    EXPECT_FALSE(hand().readyLocked());
    EXPECT_EQ(form->Nid[0].Caption(), QStringLiteral("[会员] 玩家0"));
    EXPECT_EQ(form->Cash[0].Caption(), QStringLiteral("65536金币"));
    EXPECT_EQ(form->Level[0].Caption(), QStringLiteral("新手"));
    EXPECT_EQ(form->Tou[0].PictureId(), g_gifTou[12]);
    EXPECT_EQ(form->OK[0].PictureId(), g_gifOK[2]);
    EXPECT_TRUE(form->OK[0].Visible());
    EXPECT_EQ(BoardPlayerName(0), QStringLiteral("玩家0"));
    EXPECT_EQ(g_seatedCount, 1);

    // A later byte 6 does not change the own seat bit.
    SeatReport other = Player(1, 8);
    other.ownBit = 2;
    DispatchCommand(SeatInfoPacket(other));
    EXPECT_EQ(hand().seat(0).seatBit, 4);
    EXPECT_EQ(hand().seat(1).gameusername, QStringLiteral("p1"));
    EXPECT_EQ(hand().seat(1).seatBit, 8);
}

// The score board and the list of hands are not built while the report is handled, but
// each in a later turn of the event loop, with the players named so far.
TEST_F(SeatCommands, TheBoardsAreBuiltInLaterTurnsWithThePlayersReported) {
    ASSERT_FALSE(scoreFormLoaded());
    ASSERT_FALSE(heroFormLoaded());
    SeatReport right = Player(1, 2);
    right.avatar = QStringLiteral("w3");
    DispatchCommand(SeatInfoPacket(right));
    DispatchCommand(SeatInfoPacket(Player(0, 1)));
    EXPECT_FALSE(scoreFormLoaded());
    EXPECT_EQ(BoardPlayerName(1), QStringLiteral("玩家1"));

    QCoreApplication::processEvents();
    ASSERT_TRUE(scoreFormLoaded());
    EXPECT_FALSE(heroFormLoaded());
    QCoreApplication::processEvents();
    ASSERT_TRUE(heroFormLoaded());
    const int portrait = g_gifTou[12].toInt();
    for (const auto& [names, portraits] : {std::pair{scoreForm().ID, scoreForm().Tou}, std::pair{heroForm().ID, heroForm().Tou}}) {
        EXPECT_EQ(names[0]->text(), QStringLiteral("玩家0"));
        EXPECT_EQ(names[1]->text(), QStringLiteral("玩家1"));
        EXPECT_EQ(names[2]->text(), QStringLiteral("玩家2"));  // the design caption: nobody there yet
        EXPECT_EQ(portraits[1]->pixmap().cacheKey(), GifPixmap(portrait).cacheKey());
    }

    // Once built, a report writes into them at once.
    DispatchCommand(SeatInfoPacket(Player(3, 8)));
    EXPECT_EQ(scoreForm().ID[3]->text(), QStringLiteral("玩家3"));
    EXPECT_EQ(heroForm().ID[3]->text(), QStringLiteral("玩家3"));
}

TEST_F(SeatCommands, FourReportsWithoutMarks) {
    SeedVoiceChoice(7);
    const std::uint8_t bits[] = {1, 2, 4, 8};
    for (int n = 0; n < 3; ++n) DispatchCommand(SeatInfoPacket(Player(n, bits[n])));
    EXPECT_EQ(g_seatInfoCount, 4);  // the third assigned the voices
    EXPECT_EQ(g_playerInfo[0].voiceGroup, QStringLiteral("27"));
    EXPECT_FALSE(hand().handPrepared());
    EXPECT_TRUE(platform.link.postedTo(g_hallTitle).empty());

    DispatchCommand(SeatInfoPacket(Player(3, 8)));
    EXPECT_EQ(g_seatedCount, 4);
    EXPECT_TRUE(hand().handPrepared());
    EXPECT_EQ(g_seatInfoCount, 0);  // reset by the preparing, so no voices again
    EXPECT_EQ(platform.link.posted.back().message, 0x0112u);  // the hall minimised
    ASSERT_EQ(form->Sysmsg[0].ListCount(), 1);
    EXPECT_EQ(form->Sysmsg[0].List(0), QStringLiteral("游戏将在15秒内开始"));
}

TEST_F(SeatCommands, ThreeReadyOthersPrepareBeforeTheOwnReport) {
    DispatchCommand(SeatInfoPacket(Player(1, 2, true)));
    DispatchCommand(SeatInfoPacket(Player(2, 4, true)));
    EXPECT_FALSE(hand().handPrepared());
    DispatchCommand(SeatInfoPacket(Player(3, 8, true)));
    EXPECT_TRUE(hand().handPrepared());
    hand().setHandPrepared(true);
    form->Sysmsg[0].Clear();
    DispatchCommand(SeatInfoPacket(Player(0, 1)));  // the fourth prepares again by the marks
    EXPECT_EQ(g_seatedCount, 4);
    // The four-seated step does nothing (the only line is the missing camera's).
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < form->Sysmsg[i].ListCount(); ++k)
            EXPECT_NE(form->Sysmsg[i].List(k), QStringLiteral("游戏将在15秒内开始"));
}

TEST_F(SeatCommands, ADuplicateNameIsRefused) {
    DispatchCommand(SeatInfoPacket(Player(1, 2)));
    const QString caption = form->Nid[1].Caption();
    SeatReport again = Player(1, 4);
    again.nick = QStringLiteral("别人");
    DispatchCommand(SeatInfoPacket(again));
    ASSERT_EQ(platform.dialogs.shown.size(), 1u);
    EXPECT_EQ(platform.dialogs.shown[0].text, QStringLiteral("出现相同的seatid"));
    EXPECT_EQ(g_seatedCount, 1);
    EXPECT_EQ(g_seatInfoCount, 2);
    EXPECT_EQ(form->Nid[1].Caption(), caption);
    EXPECT_TRUE(form->Nid[2].Caption().isEmpty());
}

TEST_F(SeatCommands, VoicesPerSexWithAFixedSeed) {
    for (auto& p : g_playerInfo) p.sex = 0;
    g_playerInfo[3].sex = 2;
    g_playerInfo[3].voiceGroup = QStringLiteral("wire");
    g_playerInfo[3].voiceNo = QStringLiteral("99");
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SeedVoiceChoice(seed);
        AssignVoices();
        QStringList numbers;
        for (int s = 0; s < 3; ++s) numbers << g_playerInfo[s].voiceNo;
        numbers.removeDuplicates();
        EXPECT_EQ(numbers.size(), 3) << seed;
        EXPECT_EQ(g_playerInfo[0].voiceSexCode, 2);
        EXPECT_EQ(g_playerInfo[3].voiceGroup, QStringLiteral("wire"));
        EXPECT_EQ(g_playerInfo[3].voiceNo, QStringLiteral("99"));
        EXPECT_EQ(g_playerInfo[3].voiceSexCode, 3);
    }
    // Four women take the four numbers.
    g_playerInfo[3].sex = 0;
    SeedVoiceChoice(11);
    AssignVoices();
    QStringList all;
    for (const auto& p : g_playerInfo) all << p.voiceNo;
    all.sort();
    EXPECT_EQ(all, QStringList({"10", "20", "30", "40"}));
}

TEST_F(SeatCommands, ReadyNotices) {
    hand().setSeatBit(0, 1);
    const std::uint8_t bits[] = {1, 2, 4, 8};
    for (int n = 0; n < 3; ++n) DispatchCommand(SeatInfoPacket(Player(n, bits[n])));
    hand().setHandPrepared(false);

    DispatchCommand(ReadyNoticePacket(QStringLiteral("p0")));
    EXPECT_TRUE(form->OK[0].Visible());
    DispatchCommand(ReadyNoticePacket(QStringLiteral("p1")));
    DispatchCommand(ReadyNoticePacket(QStringLiteral("p2"), 0));  // another flag shows nothing
    EXPECT_FALSE(form->OK[2].Visible());
    DispatchCommand(ReadyNoticePacket(QStringLiteral("p3")));  // seat 3 is empty
    EXPECT_FALSE(form->OK[3].Visible());
    EXPECT_FALSE(hand().handPrepared());

    DispatchCommand(ReadyNoticePacket(QStringLiteral("p2")));
    form->OK[3].setVisible(true);
    DispatchCommand(ReadyNoticePacket(QStringLiteral("nobody"), 0));  // the three marks stand
    EXPECT_TRUE(hand().handPrepared());
}

}  // namespace
}  // namespace tavlo
