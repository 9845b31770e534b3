// `heist --minigame ShopHell --autoplay` as a test: the harness enters by
// the entry button, pans and pinches the room, opens the chest for a video,
// buys, and leaves by the back button, and the shop's events say so in order.
#include "content/screens/shop/ShopHarness.h"
#include "screens/shop/ShopGates.h"
#include "tests/content/screens/shop/ShopTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using content::screens::shop::ShopHarness;

TEST(ShopHarnessRun, EntersPansPinchesOpensTheChestBuysAndLeaves) {
    GameHarness h;
    UsePlaceholderRoad();
    float fovAtStart = 0, fovLeast = 1000;
    float xAtStart = 0, xLeast = 1000;
    {
        ShopHarness harness(false, true);
        EXPECT_TRUE(ShopMeta::ShopGates::HellMayShow());
        EXPECT_FALSE(ShopMeta::ShopGates::HeavenMayShow());
        h.Boot();
        bool sawRoom = false;
        for (int frame = 0; frame < 60 * 120 && !harness.Closed(); ++frame) {
            h.Frame();
            harness.Step();
            auto* side = SideOf(false);
            auto* camera = side ? side->_shopMetaCamera.Get() : nullptr;
            if (!camera || !side->GetGameObject()->ActiveInHierarchy() || !camera->GetCamera()) continue;
            if (!sawRoom) {
                sawRoom = true;
                fovAtStart = camera->GetCamera()->FieldOfView;
                xAtStart = camera->GetTransform()->Position().x;
            }
            if (harness.CurrentPhase() == ShopHarness::Phase::Pan)
                xLeast = std::min(xLeast, camera->GetTransform()->Position().x);
            if (harness.CurrentPhase() == ShopHarness::Phase::Pinch)
                fovLeast = std::min(fovLeast, camera->GetCamera()->FieldOfView);
        }
        ASSERT_TRUE(harness.Closed());
        EXPECT_TRUE(harness.ChestOpened());
        EXPECT_NE(harness.CardDigits().substr(0, 1), "1");
    }
    // The gates are shut again for whatever runs next.
    EXPECT_FALSE(ShopMeta::ShopGates::HellMayShow());
    // The room followed the finger to the right and zoomed in under the two.
    EXPECT_LT(xLeast, xAtStart);
    EXPECT_LT(fovLeast, fovAtStart);

    std::vector<std::string> names;
    for (auto& e : GameHarness::AnalyticsEvents())
        if (e.Name.rfind("UI_Button_Meta_", 0) == 0 && e.Name != "UI_Button_Meta_Funnel" &&
            (names.empty() || names.back() != e.Name))
            names.push_back(e.Name);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "UI_Button_Meta_Enter");
    EXPECT_EQ(names[1], "UI_Button_Meta_Rewarded_Chest");
    EXPECT_EQ(names[2], "UI_Button_Meta_Buy");
    EXPECT_EQ(names.back(), "UI_Button_Meta_Back");
    // Each with its funnel event right behind it.
    auto all = GameHarness::AnalyticsEvents();
    std::vector<std::string> shop;
    for (auto& e : all)
        if (e.Name.rfind("UI_Button_Meta_", 0) == 0) shop.push_back(e.Name);
    for (size_t i = 0; i < shop.size(); i += 2) {
        ASSERT_LT(i + 1, shop.size());
        EXPECT_NE(shop[i], "UI_Button_Meta_Funnel") << i;
        EXPECT_EQ(shop[i + 1], "UI_Button_Meta_Funnel") << i;
    }
}

} // namespace
} // namespace heist::testing
