// What a player sees at the two moments that matter, rendered offscreen and
// compared with the stored pictures a person has looked at: the run slowed
// at the first jump point with the tutorial hand and the dog behind (on the
// level road, a 9:19.5 phone), and the dog's attack on the caught thief.
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "screens/Tutorial/TutorialManager.h"
#include "tests/content/minigames/DogEscape/DogEscapeContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

constexpr const char* GoldenDir = "tests/content/minigames/DogEscape/golden";

// The play runs headless; the offscreen renderer starts for the picture,
// and one frame lets the camera fit the new shape.
void ExpectPicture(const std::function<void()>& frame, const std::string& name, int width, int height) {
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), GoldenDir, name));
    engine::Renderer::Shutdown();
}

TEST(DogEscapeRoadPicture, TheFirstJumpPointSlowsTheRunAndTheHandShowsTheTap) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Qa\""));
    h.Boot();
    auto* game = dynamic_cast<DE::DogEscapeMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
    ASSERT_NE(game, nullptr);
    auto* controller = game->Controller();
    ASSERT_TRUE(h.StepUntil([&] { return controller->IsTutorialStarted(); }, 10.0));
    h.Seconds(0.6);
    EXPECT_TRUE(Managers::TutorialManager::IsHandShown()) << "the hand shows at the jump point";
    ExpectPicture([&] { h.Frame(); }, "FirstJumpPoint", 360, 780);
    engine::Render::ResetSettings();
}

using DogEscapePicture = DogEscapeContentFixture;

TEST_F(DogEscapePicture, TheDogCatchesTheThiefAtTheSixthStumble) {
    Start(0);
    ASSERT_TRUE(WaitForRun());
    ASSERT_TRUE(Play(false, [&] { return Controller()->IsGameOver(); }));
    Seconds(0.9);
    ExpectPicture([&] { Frame(); }, "DogAttack", 360, 640);
    engine::Render::ResetSettings();
}

} // namespace
} // namespace heist::testing
