// SafeExplode's level files: every authored level loads with a collected
// ball, a cup and a plane to dig on, and the loader refuses bad files.
#include "tests/content/minigames/SafeExplode/SafeExplodeContentFixture.h"

#include "engine/physics3d/Collider.h"
#include "minigames/SafeExplode/TargetPlane.h"
#include "minigames/SafeExplode/Triggers.h"

#include <string>

namespace heist::testing {
namespace {

class SafeExplodeContent : public SafeExplodeContentFixture {};

TEST_F(SafeExplodeContent, EveryLevelHasACollectedBallACupAndAPlaneOnThePlaneLayer) {
    // A file that failed to load would shorten Levels() and go unnoticed by the loop below, so the
    // counts are compared first.
    ASSERT_EQ(SEC::Levels().size(), SEC::LevelFiles().size()) << "every level file loads";
    bool hazard = false;
    for (int level = 0; level < int(SEC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        // The test framework has already run SetUp once and runs TearDown at the end; this pair in
        // between gives each level a fresh engine and player.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_NE(Level(), nullptr);
        auto* root = Level()->GetGameObject();
        EXPECT_GE(CollectedCount(), 1);
        EXPECT_FALSE(root->GetComponentsInChildren<SE::FinishTrigger>(true).empty());
        auto planes = root->GetComponentsInChildren<SE::TargetPlane>(true);
        ASSERT_FALSE(planes.empty());
        int mask = Game()->_controller->_clipperController->_planeLayer;
        for (auto* plane : planes) {
            // Layer() is a bit index into the mask: layer 3 gives 1 << 3 = 8, and the AND is
            // non-zero only if the mask includes that layer.
            EXPECT_NE(mask & (1 << plane->GetGameObject()->Layer()), 0);
            EXPECT_NE(plane->GetComponent<engine::Collider>(), nullptr);
        }
        // Gathered over the whole loop, since a single level may have no hazard.
        hazard |= !root->GetComponentsInChildren<SE::ParticleTrigger>(true).empty();
    }
    EXPECT_TRUE(hazard) << "one level has a hazard";
}

TEST(SafeExplodeLevelFiles, BadLevelsAreRefusedNamingTheFieldAndReason) {
    // Only these two fields vary between the cases; the rest of the level stays the same.
    auto level = [](const std::string& collected, const std::string& dig) {
        return R"({"name": "T", "slab": {"columns": 10, "rows": 24, "blockSize": 0.5}, "pockets": [],
                   "collected": )" +
               collected + R"(, "plain": [], "cupX": 2.5, "cameraSteps": [], "dig": )" + dig + "}";
    };
    const std::string dig = R"([{"x": 1, "y": 11}, {"x": 1, "y": -0.5}])";
    struct Case {
        std::string name, text, error;
    };
    // The slab is 10 columns of 0.5, so 5 units wide, and a ball at x 9 lies beyond it. An empty
    // error text means that any error will do.
    const Case cases[] = {
        {"no collected ball", level("[]", dig), "collected"},
        {"a ball off the slab", level(R"([{"x": 9, "y": 1}])", dig), "off the slab"},
        {"a one-point dig", level(R"([{"x": 1, "y": 1}])", R"([{"x": 1, "y": 1}])"), "dig"},
        {"not JSON", "[", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = SEC::ParseLevel(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        if (c.error.empty()) continue;
        bool named = false;
        // The expected text and the file name must stand in the same message.
        for (const auto& e : parsed.Errors)
            named |= e.find(c.error) != std::string::npos && e.find("Bad.json") != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors[0];
    }
    // The same level with both fields valid must parse, which shows that the refusals come from
    // the varied field.
    EXPECT_TRUE(SEC::ParseLevel(level(R"([{"x": 1, "y": 1}])", dig), "Good.json").Ok());
}

} // namespace
} // namespace heist::testing
