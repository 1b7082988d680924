/*
 * Checks how the text the program is started with becomes a CommandLine, and how a screen size
 * becomes a window layout. The text holds thirteen fields, each closed by a dollar sign; the tests
 * build a valid line, alter one field and look at the result, the parsed value or the reason
 * given. Another test follows a line split over several arguments: it is joined, parsed, and its
 * secrets are then overwritten in place. The layout cases stand apart and share nothing with the
 * parsing.
 */
#include "link/command_line.h"

#include "app/startup.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// The last field gets its dollar too, since a field that is not closed makes the line an error.
QString Line(const QStringList& fields) { return fields.join(QLatin1Char('$')) + QLatin1Char('$'); }

// A valid line to start from. Tests pick fields by zero-based index: 1 credential, 3 server port,
// 5 proxy type, 7 proxy port, 8 and 9 proxy user and password, 10 the title switch.
QStringList Fields() {
    return {"alice", "s3cret", "127.0.0.1", "40000", "上海", "0", "", "0", "", "", "0", "Hall", "Table"};
}

TEST(CommandLine, FieldsAreCutAtEachDollar) {
    CommandLine c;
    // Blanks around the line and text after the thirteenth dollar must not disturb the fields.
    ASSERT_EQ(ParseCommandLine(QStringLiteral("  ") + Line(Fields()) + QStringLiteral("trailing text  "), c),
              CommandLineResult::Ok);
    EXPECT_EQ(c.userName, "alice");
    EXPECT_EQ(c.credential, "s3cret");
    EXPECT_EQ(c.serverHost, "127.0.0.1");
    EXPECT_EQ(c.serverPort, 40000);
    EXPECT_EQ(c.location, QStringLiteral("上海"));
    EXPECT_EQ(c.proxyType, 0);
    EXPECT_FALSE(c.customTitle);
    EXPECT_EQ(c.hallTitle, "Hall");
    EXPECT_EQ(c.tableCaption, "Table");
}

TEST(CommandLine, ErrorsAndEdgeValues) {
    // The index here counts from 0, while a refusal counts from 1: the port is index 3 and "field
    // 4".
    struct Case { const char* what; int field; QString value; CommandLineResult want; };
    const Case cases[] = {
        {"port 40000 (above the old 16-bit limit)", 3, "40000", CommandLineResult::Ok},
        {"port 65535", 3, "65535", CommandLineResult::Ok},
        {"port 65536", 3, "65536", CommandLineResult::Error},
        {"port 0", 3, "0", CommandLineResult::Error},
        {"port abc", 3, "abc", CommandLineResult::Error},
        {"port empty", 3, "", CommandLineResult::Error},
        {"port 8080.5 rounds to even", 3, "8080.5", CommandLineResult::Ok},
        {"proxy type 3", 5, "3", CommandLineResult::Ok},
        {"proxy type x", 5, "x", CommandLineResult::Error},
        {"proxy type 40000", 5, "40000", CommandLineResult::Error},
        {"proxy port unused 0", 7, "0", CommandLineResult::Ok},
        {"proxy port -1", 7, "-1", CommandLineResult::Error},
        {"proxy user of 255", 8, QString(255, 'u'), CommandLineResult::Ok},
        {"proxy user of 256", 8, QString(256, 'u'), CommandLineResult::Error},
        {"proxy password of 256", 9, QString(256, 'p'), CommandLineResult::Error},
        {"credential of 228 bytes, up to the server tag", 1, QString(228, 'c'), CommandLineResult::Ok},
        {"credential of 229 bytes", 1, QString(229, 'c'), CommandLineResult::Error},
    };
    // Just one field differs from a valid line, so the result can be put down to it.
    for (const auto& t : cases) {
        QStringList f = Fields();
        f[t.field] = t.value;
        CommandLine c;
        EXPECT_EQ(ParseCommandLine(Line(f), c), t.want) << t.what;
    }
    // The table above only sees that 8080.5 is accepted; this shows the value, a half going to the
    // even neighbour 8080.
    CommandLine c;
    QStringList f = Fields();
    f[3] = "8080.5";
    ASSERT_EQ(ParseCommandLine(Line(f), c), CommandLineResult::Ok);
    EXPECT_EQ(c.serverPort, 8080);
}

// A refusal says which field is wrong, never what the field holds.
TEST(CommandLine, ARefusalNamesTheFieldNotItsText) {
    QStringList f = Fields();
    // One byte over the limit of 228.
    f[1] = QString(229, 'k');
    CommandLine c;
    QString why;
    ASSERT_EQ(ParseCommandLine(Line(f), c, &why), CommandLineResult::Error);
    EXPECT_EQ(why, QStringLiteral("the credential (field 2) is longer than 228 bytes"));
    f = Fields();
    // The credential's text is put where the port belongs. It is no number, so the port is
    // refused, and a reason that quoted its input would give the secret away.
    f[3] = "s3cret";
    ASSERT_EQ(ParseCommandLine(Line(f), c, &why), CommandLineResult::Error);
    EXPECT_FALSE(why.contains("s3cret"));
    EXPECT_TRUE(why.contains("field 4"));
}

TEST(CommandLine, MissingDollarsAndBlankLines) {
    CommandLine c;
    // A line of blanks alone is Empty, which callers can tell from a faulty one.
    EXPECT_EQ(ParseCommandLine(QStringLiteral("   "), c), CommandLineResult::Empty);
    QStringList twelve = Fields();
    // Every remaining field is closed, so the count of twelve alone is the error.
    twelve.removeLast();
    EXPECT_EQ(ParseCommandLine(Line(twelve), c), CommandLineResult::Error);
    EXPECT_EQ(ParseCommandLine(Line(Fields()).chopped(1), c), CommandLineResult::Error);  // last lacks "$"
}

TEST(CommandLine, CustomTitleSwitchReadsTheLeadingNumber) {
    // The leading number must equal 1 as a whole: " 1abc" and "1.0" read as 1, but "10" is ten.
    // Text without a number switches the title off and is no error.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {" 1abc", true}, {"1.0", true}, {"0", false},
                                                  {"x1", false}, {"", false}, {"2", false}, {"10", false}};
    for (const auto& [text, want] : cases) {
        QStringList f = Fields();
        f[10] = QString::fromUtf8(text);
        CommandLine c;
        ASSERT_EQ(ParseCommandLine(Line(f), c), CommandLineResult::Ok);
        EXPECT_EQ(c.customTitle, want) << text;
    }
}

TEST(CommandLine, ArgumentsAreJoinedWithBlanksAndSecretsBlanked) {
    // The credential "pass word" contains a blank, so it arrives split over two arguments, and so
    // does the proxy password. The program name in front is not part of the line.
    std::vector<std::string> store = {"tavlo", "alice$pass", "word$127.0.0.1$40000$here$0$$0$$",
                                      "proxy", "pw$0$Hall$Table$"};
    // The pointers lead into the strings of store, so blanking changes those very bytes, and store
    // must not grow while argv is in use.
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    const QString joined = JoinArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(joined, QStringLiteral("alice$pass word$127.0.0.1$40000$here$0$$0$$ proxy pw$0$Hall$Table$"));
    CommandLine c;
    ASSERT_EQ(ParseCommandLine(joined, c), CommandLineResult::Ok);
    EXPECT_EQ(c.credential, "pass word");
    // The first blank is the one the join put after the dollar that ends the argument before.
    EXPECT_EQ(c.proxyPassword, " proxy pw");

    BlankSecretArguments(static_cast<int>(argv.size()), argv.data());
    // Each secret character becomes one star, so the lengths stay: "proxy" lies wholly inside the
    // password and turns into five stars.
    EXPECT_STREQ(argv[1], "alice$****");
    EXPECT_STREQ(argv[2], "****$127.0.0.1$40000$here$0$$0$$");
    EXPECT_STREQ(argv[3], "*****");
    EXPECT_STREQ(argv[4], "**$0$Hall$Table$");
}

TEST(WindowLayout, ScreenSizes) {
    struct Case { QSize screen; QSize window; QRect pic1; float scale; };
    // 800 / 1024 and 600 / 768 both give 0.78125, which a float holds exactly, so the comparisons
    // below can be exact.
    const float small = 0.78125f;
    // The frame adds 16 to the width and 28 to the height, each only if the screen has room: 1024
    // + 16 = 1040 fits into 1280, but on 1024x800 only the height is framed, 768 + 28 = 796. A
    // screen too small for 1024x768 gets the 800x600 table.
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0, 1024, 768}, 1.0f},
        {{1280, 1024}, {1040, 796}, {8, 20, 1024, 768}, 1.0f},
        {{800, 600}, {800, 600}, {0, 0, 800, 600}, small},
        {{1280, 720}, {816, 628}, {8, 20, 800, 600}, small},   // the small table, framed
        {{1152, 648}, {816, 628}, {8, 20, 800, 600}, small},
        {{1024, 600}, {816, 600}, {8, 0, 800, 600}, small},
        {{640, 480}, {640, 480}, {0, 0, 640, 480}, small},
        {{1024, 800}, {1024, 796}, {0, 20, 1024, 768}, 1.0f},
    };
    for (const auto& c : cases) {
        const WindowLayout l = ComputeWindowLayout(c.screen);
        EXPECT_EQ(l.window, c.window) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(l.pic1, c.pic1) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(l.scaleX, c.scale);
        EXPECT_EQ(l.scaleY, c.scale);
    }
}

}  // namespace
}  // namespace tavlo
