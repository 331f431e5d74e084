#include "platform/render/UrlPolicy.h"

#include <gtest/gtest.h>

using platform::render::isOpenableUrl;

TEST(UrlPolicy, OpensOnlyWebAddressesWithAHost) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://example.org", true},
      {"http://example.org/page?x=1#top", true},
      {"HTTPS://Example.org/", true},
      {"https://user@example.org:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"http:example.org", false},
      {"ftp://example.org", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {" https://example.org", false},
      {"https://exa mple.org", false},
      {"https://example.org/\nsecond", false},
      {"market://details?id=x", false},
  };
  // The quotes keep an empty string or a leading space visible in the message.
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
}
