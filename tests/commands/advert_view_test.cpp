#include "platform/advert_view.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(AdvertUrl, OnlyAbsoluteHttpAndHttpsWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://ads.example/banner.html", true},
        {"https://ads.example:8443/a?b=c#d", true},
        {"HTTPS://ADS.EXAMPLE/", true},
        {"http://10.0.0.1/", true},
        {"", false},
        {"ads.example/banner.html", false},
        {"//ads.example/", false},
        {"http://", false},
        {"http:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://ads.example/", false},
        {"about:blank", false},
    };
    for (auto [text, ok] : cases) EXPECT_EQ(!AdvertUrlFromText(QString::fromLatin1(text)).isEmpty(), ok) << text;
}

TEST(AdvertUrl, InstalledViewDefaultsToNull) {
    auto* null = dynamic_cast<NullAdvertView*>(&advertView());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->navigate(QUrl(QStringLiteral("http://a.example/")), nullptr), nullptr);
    EXPECT_EQ(null->navigateCount(), 1);

    setAdvertView(std::make_unique<NullAdvertView>());
    EXPECT_EQ(dynamic_cast<NullAdvertView&>(advertView()).navigateCount(), 0);
    setAdvertView(nullptr);
    EXPECT_NE(dynamic_cast<NullAdvertView*>(&advertView()), nullptr);
}

}  // namespace
}  // namespace tavlo
