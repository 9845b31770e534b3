// The resolution optimiser's steps at fixed frame rates: the measured ratio
// per second, its running mean, the lowering at a level start and the
// guards for a run with nothing measured yet.
#include "game/ScreenFitting/ResolutionOptimizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/ScreenAccess.h"
#include "engine/time/Engine.h"
#include "game/Managers/LevelManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using heist::testing::EngineHarness;
using Utilities::ResolutionOptimizer;

namespace {

class ResolutionOptimizerTest : public ::testing::Test {
protected:
    EngineHarness H;
    int OldW = engine::Screen::NativeWidth(), OldH = engine::Screen::NativeHeight();
    float OldDpi = engine::Screen::Dpi();
    ResolutionOptimizer* Optimizer = nullptr;

    void SetUp() override {
        engine::ScreenAccess::Start(1080, 1920, 96.0f);
        Optimizer = engine::GameObject::Create("ResolutionOptimizer")->AddComponent<ResolutionOptimizer>();
        H.Frame();
    }
    void TearDown() override { engine::ScreenAccess::Start(OldW, OldH, OldDpi); }

    static void StartLevel() { Managers::LevelManager::LevelSessionStarted.Raise(); }
    static void CompleteLevel() { Managers::LevelManager::LevelSessionCompleted.Raise({true, false}); }
    // Plays `seconds` at a steady rate.
    static void Play(double fps, double seconds) {
        int frames = int(std::ceil(seconds * fps));
        engine::Engine::StepFrames(frames, 1.0 / fps);
    }
    static void ExpectScreen(int w, int h) {
        EXPECT_EQ(engine::Screen::Width(), w);
        EXPECT_EQ(engine::Screen::Height(), h);
    }
};

TEST_F(ResolutionOptimizerTest, DisabledUntilTheFirstLevelStarts) {
    EXPECT_FALSE(Optimizer->Enabled());
    Play(20, 2.0);
    EXPECT_EQ(ResolutionOptimizer::AverageRatio(), 0.0f);
    StartLevel();
    EXPECT_TRUE(Optimizer->Enabled());
}

TEST_F(ResolutionOptimizerTest, ASteadySixtyKeepsTheNativeSize) {
    StartLevel();
    Play(60, 3.0); // the first level's set runs at 1.5 s
    EXPECT_NEAR(ResolutionOptimizer::AverageRatio(), 1.0f, 1e-4f);
    EXPECT_NEAR(ResolutionOptimizer::CurrentSetRatio(), 1.0f, 1e-4f);
    ExpectScreen(1080, 1920);
    CompleteLevel();
    StartLevel();
    ExpectScreen(1080, 1920);
}

TEST_F(ResolutionOptimizerTest, AThirtyFrameFirstLevelHalvesTheNextLevelAndItNeverRisesAgain) {
    StartLevel();
    Play(30, 1.05);
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), 0.5f);
    ExpectScreen(1080, 1920); // not before the next start
    CompleteLevel();
    StartLevel();
    ExpectScreen(540, 960);
    EXPECT_TRUE(engine::Screen::FullScreen());
    EXPECT_FLOAT_EQ(ResolutionOptimizer::CurrentSetRatio(), 0.5f);

    // Now at half size, a smooth sixty measures 60 x 0.5 / 60 = 0.5.
    Play(60, 2.0);
    EXPECT_NEAR(ResolutionOptimizer::AverageRatio(), 0.5f, 1e-4f);
    CompleteLevel();
    StartLevel();
    ExpectScreen(540, 960);
}

TEST_F(ResolutionOptimizerTest, TheFirstLevelAppliesAfterOneAndAHalfSeconds) {
    StartLevel();
    Play(30, 1.4);
    ExpectScreen(1080, 1920);
    Play(30, 0.2);
    ExpectScreen(540, 960);
}

TEST_F(ResolutionOptimizerTest, RatiosAreFlooredAndAveragedOverTheSeconds) {
    // A first level too short to measure lets its delayed set pass harmlessly.
    StartLevel();
    CompleteLevel();
    Play(64, 1.6);
    Optimizer->_targetFrameRate = 64; // binary-exact rates and ratios
    Optimizer->_minRatio = 0.1f;
    StartLevel();
    // A window closes at the first frame that takes it past one second.
    engine::Engine::StepFrames(33, 1.0 / 32); // 0.5
    EXPECT_EQ(Optimizer->AverageRatioItemCount(), 1);
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), 0.5f);
    engine::Engine::StepFrames(65, 1.0 / 64); // 1.0: the mean of the two
    EXPECT_EQ(Optimizer->AverageRatioItemCount(), 2);
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), 0.75f);
    engine::Engine::StepFrames(9, 1.0 / 8); // 0.125
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), (0.5f + 1.0f + 0.125f) / 3.0f);
    engine::Engine::StepFrames(17, 1.0 / 16); // 0.25
    Optimizer->_minRatio = 0.3f;
    engine::Engine::StepFrames(17, 1.0 / 16); // 0.25, floored to 0.3
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), (0.5f + 1.0f + 0.125f + 0.25f + 0.3f) / 5.0f);

    CompleteLevel();
    StartLevel(); // the mean starts afresh after a change
    EXPECT_EQ(Optimizer->AverageRatioItemCount(), 0);
    ExpectScreen(int(1080 * 0.435f), int(1920 * 0.435f));
}

TEST_F(ResolutionOptimizerTest, NothingIsMeasuredBetweenLevels) {
    StartLevel();
    Play(30, 1.05);
    CompleteLevel();
    EXPECT_FALSE(Optimizer->Enabled());
    Play(10, 3.0);
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), 0.5f);
}

TEST_F(ResolutionOptimizerTest, WithNothingMeasuredTheResolutionStays) {
    StartLevel();
    Play(30, 0.3);
    CompleteLevel();
    Play(30, 2.0); // the first level's set finds no ratio
    ExpectScreen(1080, 1920);
    StartLevel();
    ExpectScreen(1080, 1920);
    EXPECT_FLOAT_EQ(ResolutionOptimizer::CurrentSetRatio(), 1.0f);
    // Once a second has been measured, lowering works as usual.
    Play(20, 1.1);
    CompleteLevel();
    StartLevel();
    ExpectScreen(540, 960);
}

TEST_F(ResolutionOptimizerTest, FramesOfZeroLengthAreNotCounted) {
    StartLevel();
    for (int i = 0; i < 5; ++i)
        engine::Engine::Step(0.0);
    Play(30, 1.05);
    EXPECT_TRUE(std::isfinite(ResolutionOptimizer::AverageRatio()));
    EXPECT_FLOAT_EQ(ResolutionOptimizer::AverageRatio(), 0.5f);
}

TEST_F(ResolutionOptimizerTest, TheUpdateCallsRunATenthOfASecondAfterAChange) {
    int calls = 0;
    auto s = ResolutionOptimizer::_onUpdateCalls.Attach([&] { ++calls; });
    StartLevel();
    Play(30, 1.05);
    CompleteLevel();
    StartLevel();
    EXPECT_EQ(calls, 0);
    Play(60, 0.05);
    EXPECT_EQ(calls, 0);
    Play(60, 0.06);
    EXPECT_EQ(calls, 1);
    ResolutionOptimizer::_onUpdateCalls.Detach(s);
}

} // namespace
