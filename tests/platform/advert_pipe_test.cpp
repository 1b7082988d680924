// The lines between the table and its advert helper: each message reads back as written,
// and a line that is not exactly one of them is no message at all, so neither side acts on
// a garbled or cut line.
#include "platform/advert_pipe.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using M = AdvertMessage;

TEST(AdvertPipe, EachMessageReadsBackAsWritten) {
    const QUrl page(QStringLiteral("https://ads.example:8443/a b?c=d#e"));
    const M messages[] = {
        {M::Load, page, {}, false},       {M::Loaded, page, {}, false},
        {M::Failed, QUrl(QStringLiteral("file:///etc/passwd")), {}, false},
        {M::Place, {}, QRect(-3, 682, 82, 80), false},
        {M::Placed, {}, QRect(938, 682, 82, 80), true}, {M::Placed, {}, QRect(0, 0, 0, 0), false},
        {M::Show, {}, {}, false},         {M::Hide, {}, {}, false},
        {M::Ready, {}, {}, true},         {M::Ready, {}, {}, false},
    };
    for (const M& m : messages) {
        QByteArray line = AdvertLine(m);
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(line.endsWith('\n'));
        line.chop(1);
        EXPECT_FALSE(line.contains('\n'));
        const M back = ParseAdvertLine(line);
        EXPECT_EQ(back.kind, m.kind);
        EXPECT_EQ(back.url, m.url);
        EXPECT_EQ(back.rect, m.rect);
        EXPECT_EQ(back.flag, m.flag);
    }
}

TEST(AdvertPipe, AnythingElseIsNoMessage) {
    const char* lines[] = {
        "",
        "load",
        "load http://a.example/ http://b.example/",
        "loaded",
        "place 1 2 3",
        "place 1 2 3 4 5",
        "place 1 2 -3 4",
        "place 1 2 x 4",
        "place 99999999999 2 3 4",
        "placed 1 2 3 4",
        "placed 1 2 3 4 maybe",
        "show now",
        "hide 1",
        "ready",
        "ready soon",
        "LOAD http://a.example/",
        " show",
        "show ",
        "quit",
    };
    for (const char* line : lines) EXPECT_EQ(ParseAdvertLine(line).kind, M::Unknown) << '"' << line << '"';
    EXPECT_EQ(ParseAdvertLine("load http://a.example/" + QByteArray(AdvertLineMax, 'x')).kind, M::Unknown);
}

}  // namespace
}  // namespace tavlo
