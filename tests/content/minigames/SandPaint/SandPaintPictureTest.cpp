// What a player sees of SandPaint, rendered offscreen and compared with the
// stored pictures a person has looked at: the house half poured on a
// 9:19.5 phone (the wall painted, the roof taking sand under the spoon, the
// star still a guide), and the results of the ice cream with the stars on
// their way to the coin counter.
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/SpoonController.h"
#include "tests/content/minigames/SandPaint/SandPaintFixture.h"
#include "tests/support/PictureTest.h"
#include "tests/support/SkipOrFailInCi.h"

namespace heist::testing {
namespace {

class SandPaintPicture : public SandPaintFixture {
public:
    void TearDown() override {
        if (_player) _player->Release();
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        SandPaintFixture::TearDown();
    }
    // The play runs headless; the offscreen renderer starts for the picture
    // only, at the shape the play ran at.
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        _engine->Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/SandPaint/golden", name));
    }
    SP::ChangeCounterBehaviour* Watcher(int area) const {
        auto& objects = Game()->ObjectInitializer->PaintableObjects;
        auto* go = area < int(objects.size()) ? objects[size_t(area)].Object.Get() : nullptr;
        return go ? go->GetComponent<SP::ChangeCounterBehaviour>() : nullptr;
    }
    bool CoverShown(int area) const {
        auto& covers = Game()->ObjectInitializer->BendingObjects;
        auto* bender = area < int(covers.size()) ? covers[size_t(area)].Bender.Get() : nullptr;
        return bender && bender->Parent() && bender->Parent()->ActiveInHierarchy();
    }
    float Painted(int area) const {
        auto* watcher = Watcher(area);
        auto* counter = watcher ? watcher->Counter.Get() : nullptr;
        return counter ? counter->Ratio() : 0.0f;
    }
};

TEST_F(SandPaintPicture, TheHouseHalfPouredOnATallPhone) {
    engine::Screen::SetResolution(360, 780, false);
    Start(2);
    // The wall is done, the roof's cover has peeled off and the roof is
    // about half covered, the finger down.
    ASSERT_TRUE(PlayUntil(
        [&] { return Watcher(0) && !Watcher(0)->Enabled() && !CoverShown(1) && Painted(1) >= 0.5f; }));
    ASSERT_FALSE(_finished.has_value());
    ASSERT_TRUE(Game()->_controller->IsPouring()) << "the sand still runs";
    EXPECT_LT(Painted(1), SP::ChangeCounterBehaviour::TargetRatio);
    EXPECT_FALSE(Progress()->SkipButton->IsShown()) << "one of three areas is not past half";
    ExpectPicture("HouseHalfPouredTall", 360, 780);
}

TEST_F(SandPaintPicture, TheResultsWithTheStarsInFlight) {
    Start(1);
    ASSERT_TRUE(PlayUntil([&] { return Progress()->NextLevelButton->IsShown(); }, 90.0));
    // The first stars have left; none has landed yet.
    _engine->Seconds(0.3);
    ASSERT_TRUE(_scores.empty());
    EXPECT_EQ(Progress()->StarText->GetText(), std::to_string(Progress()->StarCount()));
    EXPECT_EQ(Progress()->AccuracyText->GetText(),
              SP::ChangeCounterManager::AccuracyLabel(Progress()->Accuracy()));
    ExpectPicture("IceCreamResultsStarsInFlight", 360, 640);
}

} // namespace
} // namespace heist::testing
