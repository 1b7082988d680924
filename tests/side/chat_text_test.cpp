// The chat's text rules: the outgoing line, the own name as "你", the voice file name,
// the column count and the chat log's wrapping, and the word filter.
#include "side/chat_text.h"

#include "common/state_commands.h"
#include "side/word_filter.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tavlo;

TEST(ChatLine, ComposedAsTheTableSendsIt) {
    const QString nick = QStringLiteral("阿明");
    const QString prefix = QStringLiteral("你对小红说 ：");
    struct Case {
        const char* name;
        QString typed, prefix;
        int bit;
        bool send;
        QString text;
        int target;
    } cases[] = {
        {"empty", "", "", 0, false, "", 0},
        {"only the prefix with blanks", "  " + prefix + " ", prefix, 2, false, "", 0},
        {"only blanks, no prefix", "   ", "", 0, false, "", 0},
        {"public", "hello", "", 0, true, nick + QStringLiteral("说道： hello"), 0},
        {"private to a seat", prefix + "hi", prefix, 2, true, "hi", 2},
        {"private without a seat bit", prefix + "hi", prefix, 0, true, nick + prefix.mid(1) + "hi", 0},
        {"prefix not at the start is public", "x" + prefix + "hi", prefix, 2, true,
         nick + QStringLiteral("说道： x") + prefix + "hi", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatLine line = ComposeChatLine(c.typed, c.prefix, c.bit, nick);
        EXPECT_EQ(line.send, c.send);
        if (!c.send) continue;
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.target, c.target);
    }
}

TEST(ChatText, OwnNameBecomesYouEverywhereAndAnEmptyNameChangesNothing) {
    EXPECT_EQ(ReplaceOwnName(QStringLiteral("阿明对阿明二号说道： 阿明"), QStringLiteral("阿明")),
              QStringLiteral("你对你二号说道： 你"));
    EXPECT_EQ(ReplaceOwnName(QStringLiteral("Bob said bob"), QStringLiteral("Bob")), QStringLiteral("你 said bob"));
    // A naive replace-all of "" would never end or insert between every character.
    EXPECT_EQ(ReplaceOwnName(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(ChatText, VoiceFileNameAndItsRefusals) {
    PlayerInfo p;
    p.voiceGroup = QStringLiteral("27");
    p.voiceNo = QStringLiteral("10");
    p.sex = 1;
    p.voiceSexCode = 3;
    EXPECT_EQ(VoiceFileName(p, 'a', 5), QStringLiteral("v271013a5.wav"));
    EXPECT_EQ(VoiceFileName(p, 'z', 255), QStringLiteral("v271013z255.wav"));

    struct Case {
        const char* name;
        QString group, no;
        std::uint8_t letter;
    } refused[] = {
        {"backslash in the group", QStringLiteral("..\\x"), QStringLiteral("1"), 'a'},
        {"slash in the number", QStringLiteral("2"), QStringLiteral("/etc"), 'a'},
        {"dot-dot", QStringLiteral("2."), QStringLiteral(".1"), 'a'},
        {"drive colon", QStringLiteral("c:"), QStringLiteral("1"), 'a'},
        {"letter is a slash", QStringLiteral("2"), QStringLiteral("1"), '/'},
        {"letter is a backslash", QStringLiteral("2"), QStringLiteral("1"), '\\'},
        {"letter is NUL", QStringLiteral("2"), QStringLiteral("1"), 0},
        {"NUL in the group", QStringLiteral("2") + QChar(0), QStringLiteral("1"), 'a'},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        p.voiceGroup = c.group;
        p.voiceNo = c.no;
        EXPECT_TRUE(VoiceFileName(p, c.letter, 1).isEmpty());
    }
}

TEST(ChatText, SingleByteIsOneGbkByte) {
    EXPECT_TRUE(IsSingleByte(QStringLiteral("a")));
    EXPECT_TRUE(IsSingleByte(QStringLiteral("~")));
    EXPECT_FALSE(IsSingleByte(QStringLiteral("中")));
    EXPECT_FALSE(IsSingleByte(QStringLiteral("：")));  // full-width colon
    EXPECT_TRUE(IsSingleByte(QStringLiteral("a中")));  // only the first character counts
}

TEST(ChatText, WrapAtFortyFourColumns) {
    const QString a45(45, u'a'), a46(46, u'a');
    const QString h23(23, u'中'), h24(24, u'中');
    struct Case {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"empty", QString(), {}},
        {"one character", QStringLiteral("x"), {QStringLiteral("x")}},
        {"45 single stay one line", a45, {a45}},
        {"46 single", a46, {a45, QStringLiteral(" a")}},
        {"23 double stay one line", h23, {h23}},
        {"24 double", h24, {h23, QStringLiteral(" 中")}},
        {"stops at NUL", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), {QStringLiteral("ab")}},
        // Later lines end before the character that reached the limit; the count of the
        // second line starts with the width of the first line's last character.
        {"three lines", QString(100, u'b'),
         {QString(45, u'b'), QStringLiteral(" ") + QString(43, u'b'), QStringLiteral(" ") + QString(12, u'b')}},
        {"mixed widths", QString(43, u'a') + QStringLiteral("中中x"),
         {QString(43, u'a') + QStringLiteral("中中"), QStringLiteral(" x")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, 44), c.lines);
        // Rows that all fit the list wrap by the columns alone.
        EXPECT_EQ(WrapText(c.text, 44, [](const QString&) { return true; }), c.lines);
    }
}

// The list's width ends a row before the columns do, here at ten characters a row; the
// rows after it start with a blank and count their columns afresh.
TEST(ChatText, WrapEndsARowWhereTheListsWidthDoes) {
    const auto tenWide = [](const QString& row) { return row.size() <= 10; };
    struct Case {
        const char* name;
        QString text;
        RowFits fits;
        QStringList lines;
    } cases[] = {
        {"first and later rows", QString(30, u'a'), tenWide,
         {QString(10, u'a'), " " + QString(9, u'a'), " " + QString(9, u'a'), QStringLiteral(" aa")}},
        {"a short line stays whole", QString(10, u'a'), tenWide, {QString(10, u'a')}},
        {"forty wide, the columns never reached", QString(100, u'b'), [](const QString& r) { return r.size() <= 40; },
         {QString(40, u'b'), " " + QString(39, u'b'), " " + QString(21, u'b')}},
        // The columns end the first row (45 wide) before a fifty-wide list would.
        {"the columns first", QString(100, u'b'), [](const QString& r) { return r.size() <= 50; },
         {QString(45, u'b'), " " + QString(43, u'b'), " " + QString(12, u'b')}},
        // A character wider than the list still gets a row: no empty row, no endless loop.
        {"nothing fits", QStringLiteral("abc"), [](const QString&) { return false; },
         {QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral(" c")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapText(c.text, 44, c.fits), c.lines);
    }
}

TEST(WordFilter, RemovesEachWordInOnePassInListOrder) {
    const QStringList words = {QStringLiteral("abcd"), QStringLiteral("ab"), QStringLiteral("xy"),
                               QStringLiteral("Q"), QStringLiteral("zonk")};
    struct Case {
        const char* name;
        QString text, want;
    } cases[] = {
        {"nothing listed", QStringLiteral("hello"), QStringLiteral("hello")},
        {"the longer word goes whole before the prefix word", QStringLiteral("abcd!"), QStringLiteral("!")},
        {"the prefix word alone", QStringLiteral("abc"), QStringLiteral("c")},
        // Removing "ab" from "aabb" joins "ab" again: that one stays.
        {"a join made by the same word stays", QStringLiteral("aabb"), QStringLiteral("ab")},
        {"a later word is removed where an earlier one joined it", QStringLiteral("xaby"), QStringLiteral("")},
        {"single character inside words", QStringLiteral("aQuaQ"), QStringLiteral("aua")},
        {"case counts", QStringLiteral("ZONK Zonk zonked"), QStringLiteral("ZONK Zonk ed")},
        {"only listed words", QStringLiteral("abcdxyQzonk"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FiltText(c.text, words), c.want);
    }
}

TEST(WordFilter, ShippedListHasTheFixedShape) {
    const QStringList& w = FilterWords();
    ASSERT_EQ(w.size(), 15);
    const int lengths[15] = {3, 2, 3, 3, 3, 3, 3, 3, 4, 2, 1, 2, 2, 4, 4};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(w[i].size(), lengths[i]) << "word " << i + 1;
    for (int i = 0; i < 13; ++i)
        for (QChar c : w[i]) EXPECT_GT(c.unicode(), 0x2E80) << "word " << i + 1 << " is Chinese";
    for (int i = 13; i < 15; ++i)
        for (QChar c : w[i]) EXPECT_TRUE(c >= u'a' && c <= u'z') << "word " << i + 1 << " is lower-case ASCII";
    // Word 9 begins with word 10; no other word holds another.
    EXPECT_TRUE(w[8].startsWith(w[9]));
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j)
            if (i != j && !(i == 8 && j == 9)) {
                EXPECT_FALSE(w[i].contains(w[j])) << i + 1 << " holds " << j + 1;
            }
    EXPECT_EQ(FiltText(w.join(QString())), QString());
}
