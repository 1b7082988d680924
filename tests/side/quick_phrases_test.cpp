// Quick phrases: reading "chat.ini", the phrase window's buttons and a phrase's send.
#include "side/quick_phrases.h"

#include "common/state_side.h"
#include "side/side_windows.h"
#include "side/word_filter.h"
#include "side_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tavlo;
using namespace tavlo::testing;

namespace {

// Writes the text in GBK. The file is closed, and so flushed, when f goes out of scope, before the
// caller reads the path. The path lasts only as long as the caller's QTemporaryDir, which deletes
// its folder.
QString writeIni(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("chat.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(Gbk(text));
    return path;
}

class Phrases : public ChatTable {
protected:
    // Both the side window registry and the widget itself must report the window as visible.
    bool open() { return SideWindowVisible(SideWindow::huifu) && huifu().isVisible(); }
};

}  // namespace

// The count decides the list's length, not the keys: num=3 with only key 2 gives "", "b", "",
// while a key without num gives an empty list. Leading digits are enough, so "2x" counts as 2 and
// "x2" as 0.
TEST(PhraseFile, SectionsKeysAndCounts) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString ini;
        QStringList chat, chat1;
    } cases[] = {
        {"both sections, GBK values", "[chat]\nnum=2\n1=你好\n2=  加油 \n[chat1]\nnum=1\n1=再见\n",
         {"你好", "加油"}, {"再见"}},
        {"count above the keys gives empty phrases", "[chat]\nnum=3\n2=b\n", {"", "b", ""}, {}},
        {"no count", "[chat]\n1=a\n", {}, {}},
        {"count with trailing text", "[chat1]\nnum=2x\n1=a\n2=b\n", {}, {"a", "b"}},
        {"count not a number", "[chat]\nnum=x2\n1=a\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case; the outer one stays empty, which makes the missing.ini
        // lookup below a true miss.
        QTemporaryDir d;
        const PhraseLists p = ReadPhrases(writeIni(d, c.ini));
        EXPECT_EQ(p.chat, c.chat);
        EXPECT_EQ(p.chat1, c.chat1);
    }
    const PhraseLists none = ReadPhrases(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_TRUE(none.chat.isEmpty());
    EXPECT_TRUE(none.chat1.isEmpty());
}

// Files that people write by hand or save from an editor: phrases in quotes, lines ended
// by CR alone, and the "Unicode" (UTF-16) form.
TEST(PhraseFile, EditedFilesGiveThePhrasesWithoutTheirQuotes) {
    // The third phrase has quotes inside quotes: only the outer pair goes, leaving 说 "好". The last
    // value has blanks around its quotes, which must go before the quotes can be matched.
    const QString text = QStringLiteral("[chat]\rnum=3\r1=\"你好\"\r2='加油'\r3=\"说 \"好\"\"\r[chat1]\rnum=1\r1= \"再见\" \r");
    // FF FE marks little-endian UTF-16, so the loop appends the low byte of each character before
    // the high one.
    QByteArray utf16("\xFF\xFE");
    for (QChar c : text) utf16 += static_cast<char>(c.unicode() & 0xFF), utf16 += static_cast<char>(c.unicode() >> 8);
    for (const QByteArray& file : {Gbk(text), utf16}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chat.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
        // Closing flushes the buffered bytes; without it ReadPhrases could find an empty file.
        f.close();
        const PhraseLists p = ReadPhrases(path);
        EXPECT_EQ(p.chat, (QStringList{"你好", "加油", "说 \"好\""}));
        EXPECT_EQ(p.chat1, QStringList{"再见"});
    }
}

// Negative numbers and empty text end at 0, and large ones stop at 32767. An exponent is read too,
// so "1e3" is 1000.
TEST(PhraseFile, CountIsTheLeadingNumberRoundedIntoRange) {
    EXPECT_EQ(PhraseCount("12"), 12);
    EXPECT_EQ(PhraseCount("2.5"), 2);  // rounds half to even
    EXPECT_EQ(PhraseCount("3.5"), 4);
    EXPECT_EQ(PhraseCount("-4"), 0);
    EXPECT_EQ(PhraseCount(""), 0);
    EXPECT_EQ(PhraseCount("1e3"), 1000);
    EXPECT_EQ(PhraseCount("99999999"), 32767);
}

// A replacement character would mean bytes that failed to decode, and a phrase changed by FiltText
// would contain a filtered word.
TEST(PhraseFile, ShippedFileHasTwoListsOfOwnPhrases) {
    const QString path = qEnvironmentVariable("TAVLO_DIST_DIR") + QStringLiteral("/games/tavlo/chat.ini");
    const PhraseLists p = ReadPhrases(path);
    ASSERT_GE(p.chat.size(), 5);
    ASSERT_GE(p.chat1.size(), 5);
    for (const QString& phrase : p.chat + p.chat1) {
        EXPECT_FALSE(phrase.isEmpty());
        EXPECT_FALSE(phrase.contains(QChar::ReplacementCharacter)) << phrase.toStdString();
        EXPECT_EQ(FiltText(phrase), phrase) << phrase.toStdString();
    }
}

TEST_F(Phrases, ButtonsOpenSwitchAndClose) {
    // The chat log is opened first to show that opening the phrases closes it.
    ShowSideWindow(SideWindow::Talk);
    clickWord(2);
    EXPECT_FALSE(SideWindowVisible(SideWindow::Talk));
    ASSERT_TRUE(open());
    EXPECT_TRUE(huifu().List2->isVisible());
    EXPECT_FALSE(huifu().List1->isVisible());
    const QRect s = f->Pic1->geometry();
    const QRect w = f->geometry();
    // Pic1's geometry is relative to the table window, so the window's own corner is added to get
    // a screen position. The phrases open 30% across and 66% down the picture: 300 pixels in for a
    // width of 1000.
    EXPECT_EQ(huifu().pos(), QPoint(static_cast<int>(std::lround(w.left() + s.left() + 0.30 * s.width())),
                                    static_cast<int>(std::lround(w.top() + s.top() + 0.66 * s.height()))));

    clickWord(1);  // switches without closing
    EXPECT_TRUE(open());
    EXPECT_TRUE(huifu().List1->isVisible());
    EXPECT_FALSE(huifu().List2->isVisible());

    // A click on the button whose list is already showing closes the window; the same holds for
    // button 2 below.
    clickWord(1);
    EXPECT_FALSE(open());
    clickWord(2);
    clickWord(2);
    EXPECT_FALSE(open());
}

TEST_F(Phrases, DoubleClickSendsPrivatelyBehindThePrefixAndClears) {
    huifu().List1->addItems({QStringLiteral("加油"), QString()});
    QTest::mouseClick(f->Tou[1].widget(), Qt::LeftButton);
    // The text is appended so that the box still begins with the avatar's prefix, without which
    // the line would go to everybody.
    f->Chat->setText(f->Chat->Text() + QStringLiteral("typed"));
    clickWord(1);
    doubleClickPhrase(1, 0);
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    // 8 is the bit of seat 1, whose avatar was clicked. The packet holds the phrase alone: the
    // typed text is not sent and is cleared with the prefix.
    EXPECT_EQ(packets[0][11], 8);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("加油")));
    EXPECT_TRUE(box().isEmpty());
    EXPECT_TRUE(g_whisperPrefix.isEmpty());
    EXPECT_FALSE(open());
}

// To everybody, the name and 说道： are put before the empty phrase, so there is text to send.
// Privately only the bare prefix remains, which counts as nothing; the single packet with target 0
// shows that the second double click queued none, though the box was emptied.
TEST_F(Phrases, EmptyPhraseGoesAsTheNameToEverybodyAndNotAtAllPrivately) {
    huifu().List2->addItems({QString()});
    huifu_List_DblClick(2, 0);
    QTest::mouseClick(f->Tou[3].widget(), Qt::LeftButton);
    huifu_List_DblClick(2, 0);
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][11], 0);
    EXPECT_EQ(ChatBytes(packets[0]), Gbk(QStringLiteral("阿明说道： ")));
    EXPECT_TRUE(box().isEmpty());
}
