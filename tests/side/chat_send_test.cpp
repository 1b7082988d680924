// Sending chat through the table's chat box, send button, avatars and phrases: the
// packet bytes, the 100-character cut, the flood guard, private lines and the prefix's
// Backspace guard.
#include "side/chat_send.h"

#include "commands/dispatch.h"
#include "common/state_side.h"
#include "link/send_queue.h"
#include "protocol/layout.h"
#include "side/talk.h"
#include "side_fixture.h"
#include "support/window_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>

using namespace tavlo;
using namespace tavlo::testing;

namespace {

class ChatSend : public ChatTable {
protected:
    QLineEdit* edit() { return f->Chat->edit(); }
    // Key presses that type each character, as an input method delivers them.
    void type(const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit(), &press);
        }
    }
    void enter() { QTest::keyClick(edit(), Qt::Key_Return); }
    void clickAvatar(int i) { QTest::mouseClick(f->Tou[i].widget(), Qt::LeftButton); }
    QString prefixOf(int i) { return QStringLiteral("你对") + kNicks[static_cast<std::size_t>(i)] + QStringLiteral("说 ："); }
    int talkLines() { return Talk().Text1->count(); }
    // The server's word that the player of `account` has left the table.
    static GamePacket leavePacket(const QByteArray& account) {
        GamePacket p{};
        p[CmdCodeByte] = CmdPlayerLeft;
        for (int i = 0; i < account.size(); ++i)
            p[static_cast<std::size_t>(NoticeAccountField.first + i)] = static_cast<std::uint8_t>(account[i]);
        return p;
    }
    void clickSendButton() {
        f->AnNiu[0].setVisible(true);  // as start-up shows it
        f->AnNiu[0].ZOrderFront();
        QWidget* b = f->AnNiu[0].widget();
        ClickWindowAt(*f, b->mapTo(f, b->rect().center()));
    }
};

}  // namespace

TEST_F(ChatSend, TypedLineAndEnterQueueTheChatPacketByteForByte) {
    type(QStringLiteral("hi 你好"));
    enter();
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    GamePacket want{};
    want[3] = 19;
    want[6] = 4;
    const QByteArray text = Gbk(QStringLiteral("阿明说道： hi 你好"));
    ASSERT_EQ(text.size(), 18);
    for (int i = 0; i < text.size(); ++i) want[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(text[i]);
    EXPECT_EQ(packets[0], want);
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(g_chatText.isEmpty());
    EXPECT_FALSE(g_chatAllowed);
    EXPECT_TRUE(TimerChat().isActive());
    EXPECT_EQ(TimerChat().interval(), 800);
}

TEST_F(ChatSend, MessageIsCutToAHundredCharactersWithTheNameCounted) {
    const QString dbl = QString(120, u'中');
    struct Case {
        const char* name;
        bool whisper;
        QString phrase;
        int lastByte;  // last byte of text; the rest of the packet is 0
    } cases[] = {
        // "阿明说道： " is five two-byte characters and a blank.
        {"to everybody, single-byte", false, QString(120, u'x'), 16 + 11 + 94 - 1},
        {"to everybody, two-byte", false, dbl, 16 + 11 + 188 - 1},
        {"private, 100 two-byte fill 16 to 215", true, dbl, 215},
        {"private, 100 single-byte fill 16 to 115", true, QString(120, u'y'), 115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_whisperPrefix = c.whisper ? prefixOf(1) : QString();
        g_whisperBit = 8;
        f->Chat->setText(g_whisperPrefix);
        SendChatPhrase(c.phrase);
        const auto packets = queued();
        ASSERT_EQ(packets.size(), 1u);
        const GamePacket& p = packets[0];
        EXPECT_NE(p[static_cast<std::size_t>(c.lastByte)], 0);
        for (int i = c.lastByte + 1; i < PktSize; ++i) ASSERT_EQ(p[static_cast<std::size_t>(i)], 0) << i;
    }
}

TEST_F(ChatSend, EuroSignGoesAsAQuestionMark) {
    type(QStringLiteral("a€b"));
    enter();
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("阿明说道： a")) + "?b");
}

TEST_F(ChatSend, FloodGuardRefusesTheNextLineUntilTheTimerReopensIt) {
    enter();  // an empty box sends nothing but closes the guard
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(g_chatAllowed);
    enter();  // empty box while closed: no notice
    EXPECT_EQ(talkLines(), 0);

    type(QStringLiteral("real"));
    enter();
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(box().isEmpty());  // the line is lost
    ASSERT_EQ(talkLines(), 1);
    EXPECT_EQ(Talk().Text1->text(0), QStringLiteral("（发送消息太快！）"));

    TimerChat_Timer();
    EXPECT_TRUE(g_chatAllowed);
    EXPECT_FALSE(TimerChat().isActive());
    type(QStringLiteral("again"));
    enter();
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(ChatSend, SendButtonAndPhrasesIgnoreTheGuard) {
    g_chatAllowed = false;
    f->Chat->setText(QStringLiteral("by button"));
    QTest::mouseClick(f->AnNiu[0].widget(), Qt::LeftButton);
    SendChatPhrase(QStringLiteral("by phrase"));
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("阿明说道： by button")));
    EXPECT_EQ(ChatBytes(packets[1]), Gbk(QStringLiteral("阿明说道： by phrase")));
    EXPECT_FALSE(g_chatAllowed);
    EXPECT_FALSE(TimerChat().isActive());
}

TEST_F(ChatSend, SendButtonEmptiesTheBoxEvenWhenNothingGoes) {
    clickAvatar(1);
    QTest::mouseClick(f->AnNiu[0].widget(), Qt::LeftButton);  // a bare prefix
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(box().isEmpty());
    EXPECT_EQ(g_whisperPrefix, prefixOf(1));
}

TEST_F(ChatSend, AvatarClickStartsAPrivateLineAndTheNextLineIsPublicAgain) {
    clickAvatar(1);
    EXPECT_EQ(box(), prefixOf(1));
    EXPECT_EQ(edit()->cursorPosition(), box().size());
    type(QStringLiteral("hi"));
    enter();
    TimerChat_Timer();
    type(QStringLiteral("all"));
    enter();
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0][11], 8);
    EXPECT_EQ(ChatBytes(packets[0]), "hi");
    EXPECT_EQ(packets[1][11], 0);
    EXPECT_EQ(ChatBytes(packets[1]), Gbk(QStringLiteral("阿明说道： all")));
}

TEST_F(ChatSend, PrivateLineToASeatWithoutItsBitGoesToEverybodyNamingTheTarget) {
    hand().setSeatBit(2, 0);
    clickAvatar(2);
    type(QStringLiteral("yo"));
    enter();
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][11], 0);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("阿明对老王说 ：yo")));
}

TEST_F(ChatSend, AvatarClicksThatDoNothing) {
    struct Case {
        const char* name;
        int index;
        bool loggedIn;
        bool emptySeat;
    } cases[] = {
        {"own avatar", 0, true, false},
        {"empty seat", 3, true, true},
        {"before the login reply", 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_loggedIn = c.loggedIn;
        g_playerInfo[3].nickName = c.emptySeat ? QString() : kNicks[3];
        f->Chat->setText(QStringLiteral("typed"));
        clickAvatar(c.index);
        EXPECT_EQ(box(), QStringLiteral("typed"));
        EXPECT_TRUE(g_whisperPrefix.isEmpty());
    }
}

TEST_F(ChatSend, SecondAvatarReplacesThePrefixAndKeepsTheTypedText) {
    clickAvatar(1);
    type(QStringLiteral("abc"));
    clickAvatar(3);
    EXPECT_EQ(box(), prefixOf(3) + QStringLiteral("abc"));
    EXPECT_EQ(g_whisperBit, 2);
}

TEST_F(ChatSend, BackspaceIntoThePrefixRemovesItWhole) {
    clickAvatar(1);
    type(QStringLiteral("abc"));

    QTest::keyClick(edit(), Qt::Key_Backspace);  // at the end: an ordinary deletion
    EXPECT_EQ(box(), prefixOf(1) + QStringLiteral("ab"));
    EXPECT_EQ(g_whisperBit, 8);

    edit()->setCursorPosition(0);  // nothing to delete: the prefix stays, also afterwards
    QTest::keyClick(edit(), Qt::Key_Backspace);
    edit()->end(false);
    type(QStringLiteral("c"));
    EXPECT_EQ(box(), prefixOf(1) + QStringLiteral("abc"));

    edit()->setCursorPosition(prefixOf(1).size());  // right behind the colon
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(box(), QStringLiteral("abc"));
    EXPECT_EQ(edit()->cursorPosition(), 3);
    EXPECT_TRUE(g_whisperPrefix.isEmpty());
    EXPECT_EQ(g_whisperBit, 0);
    EXPECT_TRUE(g_whisperSaved.isEmpty());
}

TEST_F(ChatSend, BackspaceAfterThePrefixWasOverwrittenKeepsTheBox) {
    clickAvatar(1);
    f->Chat->setText(QStringLiteral("你对小"));  // the prefix no longer whole
    edit()->setCursorPosition(2);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(box(), QStringLiteral("你小"));
    EXPECT_TRUE(g_whisperPrefix.isEmpty());
}

// A line meant for one player never goes to anybody else: once that player has left (the
// server's leave packet) or another sits in the seat, Enter, the send button and a quick
// phrase send nothing, however often; the box keeps the prefix and the text, and a system
// line says that the player has left.
TEST_F(ChatSend, PrivateLineToALeftPlayerIsNeverSent) {
    huifu().List1->addItems({QStringLiteral("加油")});
    const QString notice = QStringLiteral("（小红已离开，悄悄话未发出）");
    struct Case {
        const char* name;
        bool replaced;  // another player sits down in the seat after the leave
        std::function<void()> send;
    };
    const Case cases[] = {
        {"Enter", false, [&] { enter(); }},
        {"send button", false, [&] { clickSendButton(); }},
        {"quick phrase", false, [&] {
             clickWord(1);
             doubleClickPhrase(1, 0);
         }},
        {"Enter, seat taken again", true, [&] { enter(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hand().setSeatName(1, QStringLiteral("acct1"));
        g_playerInfo[1].nickName = kNicks[1];
        f->Chat->setText(QString());
        for (int i = 0; i < 2; ++i) f->Sysmsg[i].Clear();
        Talk().Text1->clear();
        clickAvatar(1);
        type(QStringLiteral("secret"));

        DispatchCommand(leavePacket("acct1"));
        ASSERT_TRUE(hand().seat(1).gameusername.isEmpty());
        if (c.replaced) {
            hand().setSeatName(1, QStringLiteral("other"));
            g_playerInfo[1].nickName = QStringLiteral("新人");
        }
        EXPECT_EQ(box(), prefixOf(1) + QStringLiteral("secret"));

        for (int attempt = 0; attempt < 2; ++attempt) {
            c.send();
            EXPECT_TRUE(queued().empty());
            EXPECT_EQ(box(), prefixOf(1) + QStringLiteral("secret"));
        }
        EXPECT_TRUE(g_chatAllowed);  // nothing went, so the guard stays open
        EXPECT_TRUE(f->Sysmsg[0].List(0) == notice || f->Sysmsg[1].List(0) == notice);
        ASSERT_GE(talkLines(), 1);
        EXPECT_EQ(Talk().Text1->text(talkLines() - 1), notice);
    }

    // Only the player's own choice turns it into a line to everybody: Backspace into the
    // prefix removes it whole.
    edit()->end(false);
    edit()->setCursorPosition(prefixOf(1).size());
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(box(), QStringLiteral("secret"));
    enter();
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][11], 0);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("阿明说道： secret")));
}

TEST_F(ChatSend, KeyPressEmptiesALogOfMoreThanAHundredLines) {
    for (int i = 0; i < 100; ++i) Talk().Text1->addItem(QStringLiteral("line"));
    type(QStringLiteral("a"));
    EXPECT_EQ(talkLines(), 100);
    Talk().Text1->addItem(QStringLiteral("line"));
    type(QStringLiteral("b"));
    EXPECT_EQ(talkLines(), 0);
}
