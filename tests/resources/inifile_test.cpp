#include "cards/inifile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavlo {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ini.INIFileName = dir.filePath("info.ob"); }
    QByteArray raw() const {
        QFile f(ini.INIFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setRaw(const QByteArray& bytes) {
        QFile f(ini.INIFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    classIniFile ini;
};

TEST_F(IniFileTest, ScoreBoardRoundTrip) {
    // Two hands of a score board, written as the history file writes them.
    const QString lines[2][3] = {{"  玩家甲", "+120", ""}, {"小王", "-40", " "}};
    for (int hand = 1; hand <= 2; ++hand) {
        const QString section = QStringLiteral("juNum:%1").arg(hand);
        for (int i = 0; i < 8; ++i) {
            ini.WriteIniKey(section, QStringLiteral("count( %1 )").arg(i), "3");
            for (int j = 0; j < 3; ++j)
                ini.WriteIniKey(section, QStringLiteral("count( %1 )( %2 )").arg(i).arg(j), lines[hand - 1][j]);
        }
    }
    EXPECT_TRUE(raw().startsWith("[juNum:1]\r\ncount( 0 )=3\r\ncount( 0 )( 0 )=  \xCD\xE6\xBC\xD2\xBC\xD7\r\n"));
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 7 )"), "3");
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )( 0 )"), "玩家甲");  // read back trimmed
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 0 )"), "小王");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 1 )"), "-40");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 2 )"), "");
    EXPECT_EQ(ini.GetIniKey("juNum:3", "count( 0 )"), "");
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )( 3 )"), "");

    // Saving a hand again overwrites its keys in place.
    ini.WriteIniKey("juNum:1", "count( 0 )", "2");
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )"), "2");
    EXPECT_EQ(raw().count("[juNum:1]"), 1);
    EXPECT_EQ(raw().count("count( 0 )="), 2);  // once per section
}

TEST_F(IniFileTest, SeveralKeysAtOnceWriteWhatOneByOneWould) {
    setRaw("[juNum:1]\r\ncount( 0 )=9\r\nold=1\r\n[other]\r\nk=v\r\n");
    const QList<std::pair<QString, QString>> keys = {{"count( 0 )", "2"}, {"count( 0 )( 0 )", "总分：- 200金币"},
                                                     {"bad=key", "x"},    {"count( 0 )( 1 )", "a\nb"},
                                                     {"COUNT( 0 )", "3"}};
    ini.WriteIniKeys("juNum:1", keys);
    ini.WriteIniKeys("juNum:2", keys);
    const QByteArray together = raw();
    setRaw("[juNum:1]\r\ncount( 0 )=9\r\nold=1\r\n[other]\r\nk=v\r\n");
    for (const char* section : {"juNum:1", "juNum:2"})
        for (const auto& [key, value] : keys) ini.WriteIniKey(section, key, value);
    EXPECT_EQ(together, raw());
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 0 )( 1 )"), "a b");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndWritingCreatesIt) {
    EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
    EXPECT_FALSE(QFile::exists(ini.INIFileName));
    ini.WriteIniKey("chat", "num", "2");
    EXPECT_EQ(raw(), "[chat]\r\nnum=2\r\n");
}

TEST_F(IniFileTest, MatchesWithoutLetterCaseAndTrimsValues) {
    setRaw("; phrases\n[Chat]\n  Num =   3  \n1=hello = there\n[chat1]\nnum=9\n");
    EXPECT_EQ(ini.GetIniKey("CHAT", "num"), "3");
    EXPECT_EQ(ini.GetIniKey("chat", "1"), "hello = there");
    EXPECT_EQ(ini.GetIniKey("chat1", "NUM"), "9");
    EXPECT_EQ(ini.GetIniKey("phrases", "num"), "");
}

// Only blanks are trimmed: an ideographic space is part of the value, and a name written
// with an outer blank is found again.
TEST_F(IniFileTest, ValuesRoundTripAndBlankedNamesAreFoundAgain) {
    const QString values[] = {"\u3000玩家\u3000", "\u3000", "a\u3000b", "x\x01"};
    for (const QString& v : values) {
        ini.WriteIniKey("s", "k", v);
        EXPECT_EQ(ini.GetIniKey("s", "k"), v) << v.toStdString();
    }
    ini.WriteIniKey(" sec ", " key ", "v");
    EXPECT_EQ(ini.GetIniKey(" sec ", " key "), "v");
    EXPECT_EQ(ini.GetIniKey("sec", "KEY"), "v");
    ini.WriteIniKey("sec", "key", "w");  // the same key, not a second one
    EXPECT_EQ(raw().count("key="), 1);
    EXPECT_EQ(ini.GetIniKey(" sec ", " key "), "w");
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine) {
    setRaw("; kept comment\r\n[a]\r\nx=1\r\n\r\nnot a key line\r\n[b]\r\ny=2\r\n");
    ini.WriteIniKey("A", "z", "3");
    ini.WriteIniKey("b", "Y", "4");
    EXPECT_EQ(raw(), "; kept comment\r\n[a]\r\nx=1\r\nz=3\r\n\r\nnot a key line\r\n[b]\r\nY=4\r\n");
}

TEST_F(IniFileTest, LongValuesAreCutAt1023Bytes) {
    const QString ascii(1500, QLatin1Char('x'));
    ini.WriteIniKey("s", "ascii", ascii);
    EXPECT_EQ(ini.GetIniKey("s", "ascii"), ascii.left(1023));
    // Two-byte characters are never split: 511 of them fill 1022 bytes.
    const QString wide(600, QChar(0x4E2D));
    ini.WriteIniKey("s", "wide", wide);
    EXPECT_EQ(ini.GetIniKey("s", "wide"), wide.left(511));
}

TEST_F(IniFileTest, LineBreaksCannotInjectKeysOrSections) {
    ini.WriteIniKey("s", "name", "bob\r\n[evil]\nnum=99");
    EXPECT_EQ(ini.GetIniKey("evil", "num"), "");
    EXPECT_EQ(ini.GetIniKey("s", "name"), "bob  [evil] num=99");
    ini.WriteIniKey("s\n[evil]", "num", "1");
    ini.WriteIniKey("s", "num=5\nx", "1");
    ini.WriteIniKey("s", "k=v", "1");
    EXPECT_EQ(ini.GetIniKey("evil", "num"), "");
    EXPECT_EQ(ini.GetIniKey("s", "num"), "");
    EXPECT_EQ(raw().count('\n'), 2);
}

TEST_F(IniFileTest, UnwritableFolderLeavesNothingBehind) {
    ini.INIFileName = dir.filePath("no/such/folder/info.ob");
    ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

}  // namespace
}  // namespace tavlo
