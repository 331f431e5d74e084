#include "platform/render/LruCache.h"

#include <gtest/gtest.h>

using platform::render::LruCache;

TEST(LruCache, DropsTheLeastRecentlyUsedEntryWhenFull) {
  LruCache<int> cache(2);
  cache.put("a", 1);
  cache.put("b", 2);
  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recent
  cache.put("c", 3);
  EXPECT_EQ(cache.find("b"), nullptr);
  ASSERT_NE(cache.find("a"), nullptr);
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(*cache.find("c"), 3);
  cache.put("c", 4);  // replacing does not grow it
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(*cache.find("c"), 4);
}
