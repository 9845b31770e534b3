// What a player sees at the two moments that matter, rendered offscreen and
// compared with the stored pictures a person has looked at: a run's first
// obstacle in slow motion with one arm dragged down and the rest still red
// (on the level road, a 9:19.5 phone), and a slide's start, the thief on
// the ledge by the open window with the rope hanging beside him.
#include "engine/render/Screen.h"
#include "tests/content/minigames/DodgeThief/DodgeThiefFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

constexpr const char* GoldenDir = "tests/content/minigames/DodgeThief/golden";

// The play runs headless; the offscreen renderer starts for the picture.
void ExpectPicture(const std::function<void()>& frame, const std::string& name, int width, int height) {
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), GoldenDir, name));
    engine::Renderer::Shutdown();
}

TEST(DodgeThiefRoadPicture, AtTheFirstObstacleTimeSlowsWithOneArmDraggedClearAndTheRestStillRed) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ma\""));
    engine::Screen::SetResolution(360, 780, false);
    h.Boot();
    auto* game = dynamic_cast<DT::DodgeThiefMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
    ASSERT_NE(game, nullptr);
    DTC::DodgeThiefScriptedPlayer player(*game, true);
    auto* level = game->CurrentLevel();
    const auto& want = player.Plan()->Obstacles[0].Solution[0];
    ASSERT_TRUE(h.StepUntil(
        [&] {
            auto* thief = level->Thief();
            auto at = thief->BodyParts()[0]->_target->LocalPosition();
            if (thief->IsControlling() && std::abs(at.x - want.x) + std::abs(at.y - want.y) < 0.03f)
                return true;
            player.Step();
            return false;
        },
        20.0));
    player.Release();
    h.Seconds(0.1);
    auto* thief = level->Thief();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f);
    EXPECT_TRUE(thief->BodyParts()[0]->IsSafe);
    EXPECT_FALSE(thief->BodyParts()[1]->IsSafe);
    ExpectPicture([&] { h.Frame(); }, "RunFirstObstacle", 360, 780);
    engine::Render::ResetSettings();
    engine::Screen::SetResolution(720, 1280, false);
}

using DodgeThiefPicture = DodgeThiefFixture;

TEST_F(DodgeThiefPicture, ASlideStartsOnTheLedgeByTheOpenWindowWithTheRopeBeside) {
    engine::Screen::SetResolution(360, 640, false);
    Start(DT::LevelType::Vertical, 0);
    ASSERT_TRUE(WaitForPrompt());
    Seconds(0.3);
    ExpectPicture([&] { Frame(); }, "SlideStart", 360, 640);
    engine::Render::ResetSettings();
    engine::Screen::SetResolution(720, 1280, false);
}

} // namespace
} // namespace heist::testing
