// What a player sees in the boxing sandbox on a 9:19.5 phone: the ring, the
// opponent under its health bar, and a right fist landing with sparks.
#include "content/minigames/Boxing/BoxingSandbox.h"
#include "content/minigames/Boxing/BoxingScriptedPlayer.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/PictureTest.h"

#include <memory>

namespace heist::testing {
namespace {

namespace BX = heist::content::boxing;

TEST(BoxingPicture, AFistLandsOnTheOpponent) {
    auto h = std::make_unique<EngineHarness>();
    BX::RegisterBoxingSandbox();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(BX::SceneName));
    auto sandbox = BX::FindSandbox();
    ASSERT_NE(sandbox.Enemy, nullptr);
    h->Frame();
    BX::BoxingScriptedPlayer player(*sandbox.Enemy);
    // Three blows, then the fourth caught as it lands.
    ASSERT_TRUE(h->StepUntil(
        [&] {
            player.Step();
            return sandbox.Enemy->Health() <= 68;
        },
        10.0));
    player.Release();
    h->Seconds(0.03);
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    h->Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/Boxing/golden",
                              "FistLands"));
    engine::Renderer::Shutdown();
    engine::Render::ResetSettings();
    h.reset();
}

} // namespace
} // namespace heist::testing
