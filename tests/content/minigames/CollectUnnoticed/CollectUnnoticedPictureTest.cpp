// What a player sees: the shop with an item in the air on its way to the
// bag, the owner's back turned; and the same on a tall phone, with the
// owner turned round and the "!" up over an item still in the hand.
#include "tests/content/minigames/CollectUnnoticed/CollectUnnoticedContentFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace heist::testing {
namespace {

// Adds picture taking to the fixture. A test sets the screen size, starts a level, plays to the
// moment it wants and compares one rendered frame with a stored one.
class CollectUnnoticedPicture : public CollectUnnoticedContentFixture {
public:
    // The renderer, render settings and resolution are shared by the whole process, so they are
    // put back here, even when an assertion ended the test early, before the base fixture takes
    // down the engine.
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        CollectUnnoticedContentFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        // The skip returns from this function only; the rest of the calling test still runs.
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/CollectUnnoticed/golden", name));
        engine::Renderer::Shutdown();
    }
    // An item flying to the bag, nearly over it.
    bool ItemInTheAir() const {
        auto drop = Level()->BagDropPoint()->Position();
        for (auto& item : Level()->Items()) {
            if (!item->IsFlyingToBag()) continue;
            auto p = item->GetTransform()->Position();
            // True in the last fifth of the way: an item that started 5 units from the drop point
            // counts once it is less than 1 unit away.
            if (engine::Vector3::Distance(p, drop) <
                0.2f * engine::Vector3::Distance(item->InitialPosition(), drop))
                return true;
        }
        return false;
    }
};

TEST_F(CollectUnnoticedPicture, AnItemInTheAirOnItsWayToTheBag) {
    // Set before Start, so the level comes up at the size the picture is taken in.
    engine::Screen::SetResolution(360, 640, false);
    Start(0);
    ASSERT_TRUE(Play(true, [&] { return Level()->Score() >= 1 && ItemInTheAir(); }));
    ExpectPicture("ItemInTheAir", 360, 640);
}

TEST_F(CollectUnnoticedPicture, TheOwnerTurnsOnAnItemInTheHandOnATallPhone) {
    engine::Screen::SetResolution(360, 780, false);
    Start(1);
    auto* owner = Level()->Owner();
    // The touch must begin while he looks away; the turn staged below is then the first thing to
    // threaten the item.
    ASSERT_TRUE(_engine->StepUntil([&] { return !Level()->IsOwnerLooking(); }, 5)) << "his first turn away";
    auto* camera = Game()->MiniGameCamera();
    // Touches are given in screen points, so world positions go through the minigame's own camera
    // and the depth is dropped.
    auto screen = [&](const engine::Vector3& w) {
        auto s = camera->WorldToScreenPoint(w);
        return engine::Vector2(s.x, s.y);
    };
    auto* item = Level()->Items()[2].Get();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, screen(item->GetTransform()->Position()));
    _engine->Seconds(0.1);
    engine::Vector3 over = item->RaisePoint() + engine::Vector3(0.6f, 0, -0.8f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, screen(over));
    // The turn is triggered by hand, so the picture does not depend on when the level would have
    // turned him.
    owner->_animator->SetTrigger("LookBehind1");
    ASSERT_TRUE(_engine->StepUntil([&] { return Level()->IsCountingDown(); }, 2));
    _engine->Seconds(0.1);
    ExpectPicture("OwnerTurnsTall", 360, 780);
    // The finger stays down until the frame is captured, which keeps the item in the hand, and is
    // lifted only now.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, screen(over));
}

} // namespace
} // namespace heist::testing
