// The resolution optimizer as the main scene hosts it.
#include "game/ScreenFitting/ResolutionOptimizer.h"

#include "engine/core/Scene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

using Utilities::ResolutionOptimizer;

namespace {

TEST(ResolutionOptimizerInTheMainScene, MeasuresTheFirstLevelThatStartsInsideTheBoot) {
    heist::testing::GameHarness h;
    heist::testing::UsePlaceholderRoad(); // the level is a placeholder card, which a tap wins
    h.Boot();
    h.Frames(2);
    auto* optimizer = engine::Scene::FindObjectOfType<ResolutionOptimizer>();
    ASSERT_NE(optimizer, nullptr);
    EXPECT_TRUE(optimizer->Enabled());
    h.Seconds(1.1);
    EXPECT_NEAR(ResolutionOptimizer::AverageRatio(), 64.0f / 60.0f, 1e-3f);
    ASSERT_TRUE(h.WinCurrentLevel());
    EXPECT_FALSE(optimizer->Enabled());
}

} // namespace
