// Received chat: the line as composed, filtered, logged and shown in the message area,
// system texts, voice phrases and the chat-log button's blink.
#include "commands/chat_receive.h"

#include "cards/sound.h"
#include "common/state_cards.h"
#include "platform/sound_player.h"
#include "side/side_fixture.h"
#include "side/side_windows.h"
#include "side/talk.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTest>

using namespace tavlo;
using namespace tavlo::testing;

namespace {

GamePacket chatPacket(std::uint8_t sender, std::uint8_t target, const QString& text) {
    GamePacket p{};
    p[3] = 19;
    p[6] = sender;
    p[11] = target;
    const QByteArray bytes = Gbk(text);
    for (int i = 0; i < bytes.size() && 16 + i < PktSize; ++i)
        p[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(bytes[i]);
    return p;
}

class ChatReceive : public ChatTable {
protected:
    void SetUp() override {
        ChatTable::SetUp();
        SetSoundPlayerFactory([this] {
            auto p = std::make_unique<FakeSoundPlayer>();
            sound = p.get();
            return p;
        });
        InitSound(nullptr);
        g_voicePath = QStringLiteral("/dist/games/common/didaviz/");
        auto& left = g_playerInfo[1];
        left.voiceGroup = QStringLiteral("27");
        left.voiceNo = QStringLiteral("10");
        left.sex = 1;
        left.voiceSexCode = 3;
    }
    void TearDown() override { SetSoundPlayerFactory(nullptr); }
    QStringList log() {
        QStringList out;
        for (int i = 0; i < Talk().Text1->count(); ++i) out << Talk().Text1->text(i);
        return out;
    }
    QString sysmsg(int i) { return f->Sysmsg[i].List(0); }
    bool blinking() { return g_talkBlinkOn && g_talkBlinkCount == 8 && g_talkBlinkTicks == 0; }
    FakeSoundPlayer* sound = nullptr;
};

}  // namespace

TEST_F(ChatReceive, LinesAreComposedFilteredLoggedAndBlinkForOthers) {
    struct Case {
        const char* name;
        std::uint8_t sender, target;
        QString text, line;
        bool blink;
    } cases[] = {
        {"private from the left to me", 8, 4, "hi", QStringLiteral("小红对你说道： hi"), true},
        {"my private line to the opposite seat", 4, 1, "hi", QStringLiteral("你对老王说道： hi"), false},
        {"private between two others", 8, 2, "hi", QStringLiteral("小红对Kit说道： hi"), true},
        {"another's line to everybody keeps my name", 1, 0, QStringLiteral("老王说道： 阿明 hi"),
         QStringLiteral("老王说道： 阿明 hi"), true},
        {"my own line, my name inside another name too", 4, 0, QStringLiteral("阿明说道： 阿明二号"),
         QStringLiteral("你说道： 你二号"), false},
        {"high bits of the sender byte are ignored", 0x28, 0, QStringLiteral("小红说道： x"),
         QStringLiteral("小红说道： x"), true},
        {"filtered after composing", 2, 0, QStringLiteral("Kit说道： zorp!"), QStringLiteral("Kit说道： !"), true},
        {"private with an empty text", 8, 4, QString(), QStringLiteral("小红对你说道： "), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearChatLog();
        g_talkBlinkOn = false;
        g_talkBlinkCount = 0;
        ReceiveChat(DecodeChat(chatPacket(c.sender, c.target, c.text)));
        EXPECT_EQ(log(), QStringList{c.line});
        EXPECT_EQ(blinking(), c.blink);
    }
}

TEST_F(ChatReceive, SystemTextIsShownUnfilteredWithoutVoiceOrBlink) {
    GamePacket p = chatPacket(0x10, 4, QStringLiteral("系统：zorp 阿明"));
    p[9] = 1;
    p[13] = 'a';
    ReceiveChat(DecodeChat(p));
    EXPECT_EQ(log(), QStringList{QStringLiteral("系统：zorp 阿明")});
    EXPECT_EQ(sysmsg(0), QStringLiteral("系统：zorp 阿明"));
    EXPECT_FALSE(sound->log.join(' ').contains("didaviz"));
    EXPECT_FALSE(g_talkBlinkOn);
}

TEST_F(ChatReceive, EmptyTextAddsNoLogLineButAnEmptyMessageLine) {
    ReceiveChat(DecodeChat(chatPacket(0, 0, QString())));
    ReceiveChat(DecodeChat(chatPacket(1, 0, QString())));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(f->Sysmsg[0].ListCount(), 1);
    EXPECT_EQ(f->Sysmsg[1].ListCount(), 1);
    EXPECT_EQ(sysmsg(1), QString());
}

TEST_F(ChatReceive, VoicePhraseOfTheSender) {
    struct Case {
        const char* name;
        std::uint8_t sender, flag;
        QString voiceGroup;
        bool plays;
    } cases[] = {
        {"left player asks for a voice", 8, 1, QStringLiteral("27"), true},
        {"flag other than 1", 8, 2, QStringLiteral("27"), false},
        {"own line never speaks", 4, 1, QStringLiteral("27"), false},
        {"a path in the voice group", 8, 1, QStringLiteral("..\\.."), false},
    };
    const QString file = g_voicePath + QStringLiteral("v271013a5.wav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sound->log.clear();
        g_playerInfo[1].voiceGroup = c.voiceGroup;
        g_playerInfo[0].voiceGroup = QStringLiteral("27");
        GamePacket p = chatPacket(c.sender, 0, QStringLiteral("x"));
        p[9] = c.flag;
        p[13] = 'a';
        p[15] = 5;
        ReceiveChat(DecodeChat(p));
        EXPECT_EQ(sound->log.contains(QStringLiteral("load ") + file), c.plays) << sound->log.join(", ").toStdString();
        EXPECT_EQ(log().last(), QStringLiteral("x"));  // the line shows either way
    }
}

TEST_F(ChatReceive, LeadByteAtTheLastTextPositionTakesTheNextByte) {
    GamePacket p = chatPacket(1, 0, QString(199, u'a'));
    p[215] = 0xD6;  // GBK 中 = D6 D0
    p[216] = 0xD0;
    EXPECT_EQ(ChatPacketText(DecodeChat(p)), QString(199, u'a') + QStringLiteral("中"));
    // A two-byte character in the middle and a text that ends at its first 0 byte.
    GamePacket q = chatPacket(1, 0, QStringLiteral("a中b"));
    q[21] = 'z';  // after the terminating 0
    EXPECT_EQ(ChatPacketText(DecodeChat(q)), QStringLiteral("a中b"));
}

TEST_F(ChatReceive, LongLinesWrapInTheLogAndTheMessageAreaTakesFortyFive) {
    // Narrow letters, so that the columns end each row before the list's edge does.
    const QString text = QStringLiteral("老王说道： ") + QString(60, u'i');
    ReceiveChat(DecodeChat(chatPacket(1, 0, text)));
    // The name counts 11 columns, so 33 i reach 44 and the 34th ends the first line.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("老王说道： ") + QString(34, u'i'), " " + QString(26, u'i')}));
    EXPECT_EQ(sysmsg(0), text.left(45));
}

// Wide letters, capitals, double-byte text and mixtures: every row of the log, the first
// one included, lies inside the list's width in its own font, with the scroll bar up, and
// the rows hold the whole line.
TEST_F(ChatReceive, EveryRowOfAWrappedLineFitsTheChatLog) {
    LineList& list = *Talk().Text1;
    ShowSideWindow(SideWindow::Talk);
    for (int i = 0; i < 20; ++i) ReceiveChat(DecodeChat(chatPacket(0, 0, QStringLiteral("filler"))));
    QCoreApplication::processEvents();  // the scroll area lays out its bar
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    const int room = list.viewport()->width() - 2 * 3;  // the rows' text margins
    const QFontMetrics metrics = list.fontMetrics();
    const QString lines[] = {
        QString(45, u'a'),
        QString(60, u'W'),
        QStringLiteral("老王说道： ") + QString(60, u'x'),
        QString(23, u'中'),
        QString(43, u'm') + QStringLiteral("中中") + QString(40, u'M'),
        QStringLiteral("小红说道： 大家好！这局我们一定能赢，对家加油，看我的拖拉机。Go go GO!! 再来一局"),
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const int first = list.count();
        ReceiveChat(DecodeChat(chatPacket(0, 0, line)));
        QString joined;
        for (int row = first; row < list.count(); ++row) {
            const QString text = list.text(row);
            EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
            joined += row == first ? text : text.mid(1);  // later rows begin with a blank
        }
        EXPECT_EQ(joined, line);
    }
}

TEST_F(ChatReceive, MessageAreaFillsTopThenBottomThenScrolls) {
    for (const char* t : {"one", "two", "three"}) ReceiveChat(DecodeChat(chatPacket(0, 0, QString::fromLatin1(t))));
    EXPECT_EQ(sysmsg(0), QStringLiteral("two"));
    EXPECT_EQ(sysmsg(1), QStringLiteral("three"));
}

TEST_F(ChatReceive, ChatLogOpensFromItsSpotAndClosesByStripOrAltC) {
    QTest::mouseClick(f->Lbchat->widget(), Qt::LeftButton);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Talk));
    EXPECT_TRUE(Talk().isVisible());
    QTest::mouseClick(Talk().Label1, Qt::LeftButton);
    EXPECT_FALSE(Talk().isVisible());

    ShowSideWindow(SideWindow::Talk);
    LineList* list = Talk().Text1;
    QTest::keyClick(list, Qt::Key_Alt);
    QTest::keyClick(list, Qt::Key_X);  // another key between: no close
    QTest::keyClick(list, Qt::Key_C);
    EXPECT_TRUE(Talk().isVisible());
    QTest::keyClick(list, Qt::Key_Alt);
    QTest::keyClick(list, Qt::Key_C);
    EXPECT_FALSE(Talk().isVisible());
    EXPECT_FALSE(SideWindowVisible(SideWindow::Talk));
}

// The log that has grown past its box shows its last page whole: the newest line on the
// last full row, none of the box left blank; a click selects the line under it.
TEST_F(ChatReceive, LongLogShowsItsLastPageAndAClickSelectsALine) {
    ShowSideWindow(SideWindow::Talk);
    LineList& list = *Talk().Text1;
    for (int i = 0; i < 40; ++i) ReceiveChat(DecodeChat(chatPacket(0, 0, QStringLiteral("line %1").arg(i))));
    ASSERT_EQ(list.count(), 40);
    const int rowHeight = list.fontMetrics().height();
    const int shown = list.viewport()->height() / rowHeight;
    ASSERT_GT(shown, 2);
    EXPECT_EQ(list.text(list.rowAt(0)), QStringLiteral("line %1").arg(40 - shown));
    EXPECT_EQ(list.text(list.rowAt(shown * rowHeight - 1)), QStringLiteral("line 39"));

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, rowHeight + rowHeight / 2));
    EXPECT_EQ(list.currentRow(), 40 - shown + 1);
    // A new line keeps the selection on its line while the view follows the log's end.
    ReceiveChat(DecodeChat(chatPacket(0, 0, QStringLiteral("line 40"))));
    EXPECT_EQ(list.text(list.currentRow()), QStringLiteral("line %1").arg(40 - shown + 1));
    EXPECT_EQ(list.text(list.rowAt(shown * rowHeight - 1)), QStringLiteral("line 40"));
}
