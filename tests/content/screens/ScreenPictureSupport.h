#pragma once
// The screens' picture fixture: the main scene booted headless over the
// offscreen renderer at a phone's size, and a comparison with the stored
// pictures of tests/content/screens/golden.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/Config/GameConfig.h"
#include "tests/content/screens/ScreenTestSupport.h"
#include "tests/support/PictureTest.h"
#include "tests/support/SkipOrFailInCi.h"

#include <string>

namespace heist::testing {

class ScreenPictures : public ScreensTest {
protected:
    void Start(int width, int height) {
        engine::Render::ResetSettings();
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        engine::Screen::SetResolution(width, height, false);
        // No money bubble drifts through the pictures on its own; the bubbles' pictures place theirs.
        GameConfig::SetPrimaryMoneyBubbleGames({});
        H.Boot();
        // The level's card and the HUD settle.
        H.Seconds(0.5);
    }
    void TearDown() override {
        if (engine::Renderer::IsInitialized()) engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
    }
    void Expect(const std::string& name) {
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/screens/golden", name));
    }
};

} // namespace heist::testing
