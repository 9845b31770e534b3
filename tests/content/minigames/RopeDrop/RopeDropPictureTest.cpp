// What a player sees, rendered offscreen and compared with the stored
// pictures a person has looked at: the thief swung out from the wall on his
// rope mid-descent, on the level road of a 9:19.5 phone, and his landing at
// the finish line.
#include "content/minigames/RopeDrop/RopeDropScriptedPlayer.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

constexpr const char* GoldenDir = "tests/content/minigames/RopeDrop/golden";

void ExpectPicture(const std::function<void()>& frame, const std::string& name, int width, int height) {
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), GoldenDir, name));
    engine::Renderer::Shutdown();
}

::RopeDrop::RopeDropMinigameManager* Game() {
    return dynamic_cast<::RopeDrop::RopeDropMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
}

TEST(RopeDropPicture, MidSwingTheThiefHangsOutFromTheWallOnHisRope) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ta\""));
    h.Boot();
    auto* game = Game();
    ASSERT_NE(game, nullptr);
    content::ropedrop::RopeDropScriptedPlayer player(*game, true);
    // Two pushes and a half: out at the second obstacle, past its spikes.
    ASSERT_TRUE(h.StepUntil(
        [&] {
            player.Step();
            return game->Character()->GetTransform()->Position().y < -33.0f;
        },
        10.0));
    ExpectPicture([&] { h.Frame(); }, "MidSwingTall", 360, 780);
    engine::Render::ResetSettings();
}

TEST(RopeDropPicture, AtTheFootHeLandsOnTheFinishLine) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ta\""));
    h.Boot();
    auto* game = Game();
    ASSERT_NE(game, nullptr);
    content::ropedrop::RopeDropScriptedPlayer player(*game, true);
    ASSERT_TRUE(h.StepUntil(
        [&] {
            player.Step();
            return !game->Character()->IsInteractable();
        },
        20.0));
    h.Seconds(1.6);
    ExpectPicture([&] { h.Frame(); }, "Landed", 360, 640);
    engine::Render::ResetSettings();
}

} // namespace
} // namespace heist::testing
