// What a player sees of the item micro games, rendered offscreen: the gift
// box standing under its minigame's sky, and the buy offer with its price.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/store/Store.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "screens/MicroGames/ItemMicroGame.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"
#include "tests/support/PlaceholderRoad.h"
#include "tests/support/SkipOrFailInCi.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

// Boots the game on a chosen card, renders one frame offscreen and compares it with a stored
// golden picture. Start must come first in each test, since it brings up the renderer, resolution
// and card order before booting; Expect then draws and compares, and TearDown resets the render
// state.
class MicroGamePictures : public ::testing::Test {
protected:
    GameHarness H;

    void Start(const char* order, int width, int height) {
        engine::Render::ResetSettings();
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        engine::Screen::SetResolution(width, height, false);
        // The order must be in place before Boot, which brings up the first card. It is JSON text,
        // so the card name carries its own quotes.
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(order));
        H.Boot();
        // The intro is over and the offer waits.
        H.Seconds(1.0);
    }
    void TearDown() override {
        // The renderer may never have started when the test was skipped.
        if (engine::Renderer::IsInitialized()) engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
    }
    void Expect(const std::string& name) {
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/screens/golden", name));
    }
    // Null when the running game is not an item micro game, which the tests check before taking a
    // picture.
    static ItemMicroGame* Up() {
        return dynamic_cast<ItemMicroGame*>(
            Managers::MicroGameSystemManager::Instance()->CurrentMicroGameManager());
    }
};

TEST_F(MicroGamePictures, TheGiftBoxStandsUnderItsMinigamesSky) {
    Start("\"2Ya\"", 360, 780);
    // A skip or failed assertion inside Start leaves only Start, so the test has to stop itself
    // here.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    Expect("micro_gift_box_9x19_5");
}

TEST_F(MicroGamePictures, TheBuyOfferShowsItsItemAndPrice) {
    // Saved before Start, because Start boots the game.
    engine::Store::SetInt("__SCORESAVEKEY__", 120);
    Start("\"4ACa\"", 360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    Expect("micro_buy_offer");
}

} // namespace
} // namespace heist::testing
