/*
 * Runs classIniFile on a file in a temporary folder, comparing the values it returns and the exact
 * bytes it leaves. The fixture reads and writes those bytes without going through the class, so
 * encoding, line ends and untouched lines are checked independently of its own parser. Tests
 * usually plant a file, write keys through the class, then read them back by single calls or from
 * a snapshot. Files without a byte-order mark are taken as GBK, while marked UTF-16 and UTF-8
 * files keep their encoding when written.
 */
#include "cards/inifile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Each test gets a new fixture and so a new folder. SetUp only names the file: until a test writes
// it, it does not exist.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ini.INIFileName = dir.filePath("info.ob"); }
    // Gives empty bytes for a missing file as well as for an empty one; a test that must tell them
    // apart asks QFile::exists.
    QByteArray raw() const {
        QFile f(ini.INIFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening with WriteOnly empties the file first, so nothing of an earlier case remains. A
    // failed ASSERT leaves only this helper, not the test that called it.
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
    // The two blanks before the name are in the file, so trimming happens at reading, not at
    // writing. A new file gets no mark, two GBK bytes for each of these characters, and CR LF line
    // ends.
    EXPECT_TRUE(raw().startsWith("[juNum:1]\r\ncount( 0 )=3\r\ncount( 0 )( 0 )=  \xCD\xE6\xBC\xD2\xBC\xD7\r\n"));
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 7 )"), "3");
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )( 0 )"), "玩家甲");  // read back trimmed
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 0 )"), "小王");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 1 )"), "-40");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 5 )( 2 )"), "");
    // A missing section and a missing key both read as empty, just like the blank value above; the
    // caller cannot tell them apart.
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
    // The list mixes the hard cases: a name with '=' is refused, a line break in a value becomes a
    // blank, and the last pair names the first key again in other letters, so its 3 replaces the
    // 2.
    const QList<std::pair<QString, QString>> keys = {{"count( 0 )", "2"}, {"count( 0 )( 0 )", "总分：- 200金币"},
                                                     {"bad=key", "x"},    {"count( 0 )( 1 )", "a\nb"},
                                                     {"COUNT( 0 )", "3"}};
    ini.WriteIniKeys("juNum:1", keys);
    ini.WriteIniKeys("juNum:2", keys);
    const QByteArray together = raw();
    // The second way must start from the same bytes, or the comparison would say nothing about the
    // writes.
    setRaw("[juNum:1]\r\ncount( 0 )=9\r\nold=1\r\n[other]\r\nk=v\r\n");
    for (const char* section : {"juNum:1", "juNum:2"})
        for (const auto& [key, value] : keys) ini.WriteIniKey(section, key, value);
    EXPECT_EQ(together, raw());
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 0 )( 1 )"), "a b");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndWritingCreatesIt) {
    EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
    // Reading alone must not create the file.
    EXPECT_FALSE(QFile::exists(ini.INIFileName));
    ini.WriteIniKey("chat", "num", "2");
    EXPECT_EQ(raw(), "[chat]\r\nnum=2\r\n");
}

TEST_F(IniFileTest, MatchesWithoutLetterCaseAndTrimsValues) {
    setRaw("; phrases\n[Chat]\n  Num =   3  \n1=hello = there\n[chat1]\nnum=9\n");
    EXPECT_EQ(ini.GetIniKey("CHAT", "num"), "3");
    // The line is split at its first '=', so later ones belong to the value.
    EXPECT_EQ(ini.GetIniKey("chat", "1"), "hello = there");
    EXPECT_EQ(ini.GetIniKey("chat1", "NUM"), "9");
    // The word stands only in a comment line, which opens no section.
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
    // Outer blanks of section and key names are dropped both when writing and when looking up, so
    // all four spellings here lead to one line.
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
    // The new key goes right after x=1, ahead of the blank line and the line without '='. A
    // replaced key takes the spelling of the latest write, hence Y.
    EXPECT_EQ(raw(), "; kept comment\r\n[a]\r\nx=1\r\nz=3\r\n\r\nnot a key line\r\n[b]\r\nY=4\r\n");
}

TEST_F(IniFileTest, LongValuesAreCutAt1023Bytes) {
    const QString ascii(1500, QLatin1Char('x'));
    ini.WriteIniKey("s", "ascii", ascii);
    EXPECT_EQ(ini.GetIniKey("s", "ascii"), ascii.left(1023));
    // Two-byte characters are never split: 511 of them fill 1022 bytes.
    const QString wide(600, QChar(0x4E2D));
    // A 512th character would need 1024 bytes, one past the limit, so the cut falls back to 1022.
    ini.WriteIniKey("s", "wide", wide);
    EXPECT_EQ(ini.GetIniKey("s", "wide"), wide.left(511));
}

TEST_F(IniFileTest, LineBreaksCannotInjectKeysOrSections) {
    ini.WriteIniKey("s", "name", "bob\r\n[evil]\nnum=99");
    EXPECT_EQ(ini.GetIniKey("evil", "num"), "");
    // CR and LF each turn into one blank, which is why two stand before [evil].
    EXPECT_EQ(ini.GetIniKey("s", "name"), "bob  [evil] num=99");
    ini.WriteIniKey("s\n[evil]", "num", "1");
    ini.WriteIniKey("s", "num=5\nx", "1");
    ini.WriteIniKey("s", "k=v", "1");
    EXPECT_EQ(ini.GetIniKey("evil", "num"), "");
    EXPECT_EQ(ini.GetIniKey("s", "num"), "");
    // The two line ends are those of [s] and name=. The three later writes added nothing: a line
    // break in a section name, or '=' in a key name, makes the whole write void.
    EXPECT_EQ(raw().count('\n'), 2);
}

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

// The text as UTF-16 behind its byte-order mark, as "Unicode" editors save it.
QByteArray utf16(const QString& text, bool bigEndian = false) {
    QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    // size() counts UTF-16 units, two bytes each; the extra 2 is the mark, which the conversions
    // below skip over.
    out.resize(2 + 2 * text.size());
    if (bigEndian)
        qToBigEndian<char16_t>(text.constData(), text.size(), out.data() + 2);
    else
        qToLittleEndian<char16_t>(text.constData(), text.size(), out.data() + 2);
    return out;
}

// The shapes that editors and people give a file, read as the profile functions read them:
// the file's bytes in, one key's value out.
TEST_F(IniFileTest, FileShapesReadAsTheProfileFunctionsRead) {
    struct Case {
        const char* name;
        QByteArray file;
        QString section, key, value;
    };
    // Outer blanks go first, then one matching pair of quotes, then blanks at the front of what is
    // left: "  x " in quotes gives "x " with its last blank. The 1023-byte limit is counted in GBK
    // whatever the file's encoding, so 600 wide characters come back as 511. In the bracket cases
    // the second GBK byte of the character equals ']', so a search by single bytes would end the
    // section name too early.
    const Case cases[] = {
        {"double quotes dropped", gbk("[chat]\r\n1=\"你好\"\r\n"), "chat", "1", "你好"},
        {"single quotes dropped", "[chat]\r\n1='hi'\r\n", "chat", "1", "hi"},
        {"quotes inside outer blanks", "[chat]\r\n1 =  \"a b\"  \r\n", "chat", "1", "a b"},
        {"blanks inside quotes: the leading ones go", "[s]\r\nk=\"  x \"\r\n", "s", "k", "x "},
        {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
        {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        {"quotes that differ stay", "[s]\r\nk=\"a'\r\n", "s", "k", "\"a'"},
        {"only the outer pair goes", "[s]\r\nk=''x''\r\n", "s", "k", "'x'"},
        {"quotes inside the value stay", "[s]\r\nk=\"a\"b\"\r\n", "s", "k", "a\"b"},
        {"quotes not around it all stay", "[s]\r\nk=say \"hi\"\r\n", "s", "k", "say \"hi\""},
        {"lone CR ends lines", "[chat]\rnum=2\r1=a\r", "chat", "num", "2"},
        {"lone CR, the last line", "[chat]\rnum=2\r1=a", "chat", "1", "a"},
        {"CR, LF and CR LF mixed", "[a]\rk=1\r\n[b]\nk=2\r\n", "b", "k", "2"},
        {"a section ends at a lone CR", "[a]\rk=1\r[b]\rk=2", "a", "k", "1"},
        {"UTF-16", utf16("[chat]\r\nnum=1\r\n1=你好\r\n"), "chat", "1", "你好"},
        {"UTF-16 big-endian", utf16("[chat]\r\n1=再见\r\n", true), "chat", "1", "再见"},
        {"UTF-16, quotes and lone CR", utf16("[Chat]\r1 = '加油' \r"), "CHAT", "1", "加油"},
        {"UTF-16, an odd byte at the end", utf16("[s]\nk=v\n") + 'x', "s", "k", "v"},
        {"UTF-16, cut at 1023 bytes of GBK", utf16("[s]\nk=" + QString(600, u'中')), "s", "k", QString(511, u'中')},
        {"UTF-8 behind its mark, cut at 1023 bytes of GBK", "\xEF\xBB\xBF[s]\nk=" + QString(600, u'中').toUtf8(), "s", "k",
         QString(511, u'中')},
        {"GBK character ending in ']' in a section name", gbk("[乚]\r\nk=v\r\n"), "乚", "k", "v"},
        {"the same inside a name", gbk("[a乚b]\r\nk=v\r\n"), "a乚b", "k", "v"},
        {"the same with text after the ']'", gbk("[乚乚] ; note\r\nk=v\r\n"), "乚乚", "k", "v"},
        {"'[' and ']' of GBK characters in keys and values", gbk("[s]\r\n乚=乚]\r\n"), "s", "乚", "乚]"},
    };
    for (const Case& c : cases) {
        setRaw(c.file);
        EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.value) << c.name;
        // A snapshot must parse each shape just as a single call does.
        EXPECT_EQ(ini.ReadAll().GetIniKey(c.section, c.key), c.value) << c.name;
    }
}

// Writing into such files: the file's bytes in, the file's bytes out, and the value read
// back as it was given. A UTF-16 file stays UTF-16 from end to end.
TEST_F(IniFileTest, FileShapesWrittenIntoWithoutMixingEncodings) {
    struct Case {
        const char* name;
        QByteArray before;
        QString section, key, value;
        QByteArray after;
        QString readBack;
    };
    // Ten characters and the mark make 22 bytes, and the extra one makes 23. Such a file can still
    // be read, but a write into it is refused.
    const QByteArray oddUtf16 = utf16("[s]\r\nk=1\r\n") + 'x';
    // A write turns every line end in the file into CR LF, also on lines it does not change. Since
    // reading takes off one pair of quotes, a value that has its own pair is written inside a
    // second one: 'x' is stored as "'x'" and comes back as 'x'. A value such as a"b" is not
    // enclosed by a pair, so it needs none added.
    const Case cases[] = {
        {"UTF-16, a key into its section", utf16("[chat]\r\nnum=1\r\n"), "chat", "1", "你好",
         utf16("[chat]\r\nnum=1\r\n1=你好\r\n"), "你好"},
        {"UTF-16 big-endian, a new section", utf16("[a]\r\nk=1\r\n", true), "b", "k", "乚",
         utf16("[a]\r\nk=1\r\n[b]\r\nk=乚\r\n", true), "乚"},
        {"UTF-16, a key changed, other lines kept", utf16("; 注\r[s]\rk=1\rx\r"), "S", "K", "2",
         utf16("; 注\r\n[s]\r\nK=2\r\nx\r\n"), "2"},
        {"UTF-16 of an odd length is left alone", oddUtf16, "s", "k", "2", oddUtf16, "1"},
        {"UTF-8 stays UTF-8 behind its mark", "\xEF\xBB\xBF[chat]\nnum=1\n", "chat", "1", "你好",
         "\xEF\xBB\xBF[chat]\r\nnum=1\r\n1=你好\r\n", "你好"},
        {"lone CRs become CR LF", "[a]\rk=1\rx\r", "a", "k", "2", "[a]\r\nk=2\r\nx\r\n", "2"},
        {"a key into a section whose name ends in a GBK ']'", gbk("[乚]\r\nk=1\r\n"), "乚", "k", "2",
         gbk("[乚]\r\nk=2\r\n"), "2"},
        {"a quoted value keeps its quotes", "", "s", "k", "\"hi\"", "[s]\r\nk=\"\"hi\"\"\r\n", "\"hi\""},
        {"so does one in single quotes", "", "s", "k", " 'x' ", "[s]\r\nk=\"'x'\"\r\n", "'x'"},
        {"a value with quotes inside is written as it is", "", "s", "k", "a\"b\"", "[s]\r\nk=a\"b\"\r\n", "a\"b\""},
    };
    for (const Case& c : cases) {
        // Empty bytes stand for no file at all, so the one left by the previous case has to go.
        if (c.before.isEmpty())
            QFile::remove(ini.INIFileName);
        else
            setRaw(c.before);
        ini.WriteIniKey(c.section, c.key, c.value);
        EXPECT_EQ(raw(), c.after) << c.name;
        EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.readBack) << c.name;
    }
}

// A write that would take a file past the most that is read (1 MiB) leaves it as it was,
// unless the caller lets whole sections go: then just enough of them go, in its order,
// never the section written to, and the file's sizes are counted in its own encoding.
TEST_F(IniFileTest, AWriteNeverMakesAFileTooLargeToRead) {
    using Encode = QByteArray (*)(const QString&);
    const std::pair<const char*, Encode> encodings[] = {
        {"GBK", [](const QString& t) { return gbk(t); }},
        {"UTF-16", [](const QString& t) { return utf16(t); }},
        {"UTF-8", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
    };
    const QString tail = "[keep]\r\nk=1\r\n[w]\r\nk=1\r\n";
    const QString value(300, u'v');
    struct Case {
        const char* what;
        QStringList drop;  // empty: nothing may go
        bool droppedOld;  // and with it the file written
    };
    const Case cases[] = {
        {"nothing may go", QStringList(), false},
        {"the first that may go is enough", {"OLD", "keep"}, true},
        {"the written section never goes", {"w", "keep"}, false},
        {"a section that is not there is passed over", {"none", "old"}, true},
    };
    for (const auto& [name, encode] : encodings) {
        // Subtracting the two sizes cancels the byte-order mark and leaves the bytes of one
        // character: 2 in GBK and UTF-16, 3 in UTF-8.
        const qsizetype perChar = encode("你你").size() - encode("你").size();
        // Fills the file to about 100 bytes below 1 MiB. The new line has 304 characters with its
        // key and line end, at least 304 bytes, so it cannot fit unless a section goes.
        const qsizetype fill = ((1 << 20) - 100 - encode("[old]\r\nk=\r\n" + tail).size()) / perChar;
        const QString old = "[old]\r\nk=" + QString(fill, u'你') + "\r\n";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            setRaw(encode(old + tail));
            classIniFile::SectionsToDrop makeRoom;
            // The callback gets the section names in file order and returns those that may go,
            // first choice first. It stays unset when nothing may go, which is the refusing case.
            if (!c.drop.isEmpty()) makeRoom = [&c](const QStringList& sections) {
                EXPECT_EQ(sections, (QStringList{"old", "keep", "w"}));
                return c.drop;
            };
            ini.WriteIniKeys("w", {{"v", value}}, makeRoom);
            // Also expected when the list does not free enough: dropping [keep] gains 13
            // characters, too few for the new line, so [keep] must survive as well and the file
            // stays whole.
            const QByteArray unchanged = encode(old + tail);
            const QByteArray expected = c.droppedOld ? encode("[keep]\r\nk=1\r\n[w]\r\nk=1\r\nv=" + value + "\r\n") : unchanged;
            EXPECT_EQ(raw(), expected);
            EXPECT_LE(raw().size(), 1 << 20);
            EXPECT_EQ(ini.GetIniKey("w", "v"), c.droppedOld ? value : QString());
        }
    }
}

// One reading answers every key as single calls would at that moment; single calls read
// the file each time, so another program's change between two of them is seen.
TEST_F(IniFileTest, OneReadingAnswersAsSingleCallsAndSingleCallsSeeChanges) {
    setRaw(gbk("[chat]\r\nnum=3\r\n1=你好\r\n2=\"  加油 \"\r\n[chat]\r\n3=late\r\n[CHAT1]\r\nnum=x\r\n"));
    const IniSnapshot snapshot = ini.ReadAll();
    for (const char* section : {"chat", "Chat1", "none"})
        for (const char* key : {"num", "1", "2", "3", "4"})
            EXPECT_EQ(snapshot.GetIniKey(section, key), ini.GetIniKey(section, key)) << section << " " << key;
    // The key stands in the second [chat], which is not searched even though the first one lacks
    // it.
    EXPECT_EQ(snapshot.GetIniKey("chat", "3"), "");  // only the first section of a name counts

    setRaw("[chat]\r\nnum=4\r\n");
    EXPECT_EQ(ini.GetIniKey("chat", "num"), "4");
    // The snapshot keeps what it read, so neither the new contents nor a removed file changes its
    // answers.
    EXPECT_EQ(snapshot.GetIniKey("chat", "num"), "3");
    QFile::remove(ini.INIFileName);
    EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
    EXPECT_EQ(ini.ReadAll().GetIniKey("chat", "num"), "");
}

TEST_F(IniFileTest, ReplacingTheFileKeepsItsPermissionsAndLeavesNoOtherFile) {
    setRaw("[s]\r\nk=1\r\n");
    // Qt reports the rights of the current user beside those of the owner. The test runs as the
    // owner, so both pairs must be named for the comparison below to hold.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(ini.INIFileName, owner));
    ini.WriteIniKey("s", "k", "2");
    EXPECT_EQ(raw(), "[s]\r\nk=2\r\n");
    EXPECT_EQ(QFile::permissions(ini.INIFileName), owner);
    // Replacing the file must not leave a second one beside it in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"info.ob"});
}

TEST_F(IniFileTest, UnwritableFolderLeavesNothingBehind) {
    ini.INIFileName = dir.filePath("no/such/folder/info.ob");
    // The missing folders are not created and the failed write reports nothing; the caller notices
    // it only by reading back an empty value.
    ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

}  // namespace
}  // namespace tavlo
