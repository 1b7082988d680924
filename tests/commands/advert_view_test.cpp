/*
 * Tabulates which advert address texts AdvertUrlFromText accepts, where a refusal shows as an
 * empty result.
 */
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

}  // namespace
}  // namespace tavlo
