// The font tables stay bounded while a label's size sweeps through many values.
#include "tests/engine/ui/UITestSupport.h"

#include "engine/ui/FontCache.h"

using namespace engine;
using heist::testing::UITest;

namespace {
using FontCaches = UITest;
} // namespace

TEST_F(FontCaches, ASweepOfSizesKeepsOnlyTheRecentFontsLoaded) {
    auto held = ui::FontCache::Get(nullptr, 12, false, true);
    ASSERT_TRUE(held);
    EXPECT_EQ(ui::FontCache::Get(nullptr, 12, false, true), held) << "a recent size is shared";
    for (int size = 13; size < 213; ++size) {
        ASSERT_TRUE(ui::FontCache::Get(nullptr, size, false, true)); // a face the cache loads itself
        ASSERT_TRUE(ui::FontCache::Get(nullptr, size, true, false)); // the default faces
    }
    EXPECT_LE(ui::FontCache::Size(), ui::FontCache::Capacity());
    EXPECT_LE(Font::DefaultCacheSize(), Font::DefaultCacheCapacity());
    EXPECT_LT(ui::FontCache::Capacity(), 200u);
    EXPECT_EQ(held->PixelSize(), 12) << "a font a label still holds stays usable after it left the table";
    EXPECT_EQ(ui::FontCache::Get(nullptr, 212, false, true)->PixelSize(), 212);
}
