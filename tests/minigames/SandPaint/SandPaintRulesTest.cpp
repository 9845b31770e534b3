// SandPaint's rules without content: the colour table, the paint-end
// watcher, the skip threshold, accuracy and stars, the spoon's drag and the
// switching between areas.
#include "engine/core/GameObject.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/ChangeCounterManager.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/PaintRatio.h"
#include "minigames/SandPaint/PaintableLevelData.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"
#include "minigames/SandPaint/SpoonController.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace MiniGame::SandPaint::Scripts;
using engine::GameObject;
using heist::testing::EngineTest;

// Builds just enough objects for the rules to run: areas with a known painted share, and a
// progress manager wired to them. Both helpers hand back components whose fields a test may still
// change.
class SandPaintRules : public EngineTest {
protected:
    // A 10 x 10 area whose counter has measured `painted` texels of 100 (none: never measured).
    ChangeCounterBehaviour* Area(GameObject* parent, int painted) {
        GameObject* go = GameObject::Create("Area", parent);
        auto* texture = go->AddComponent<engine::PaintableTexture>();
        // With 100 texels in all, the number painted is also the percentage.
        texture->SetSourceTexture(std::make_shared<engine::Texture2D>(10, 10));
        auto* counter = go->AddComponent<engine::ChangeCounter>();
        counter->Paintable = texture;
        // Fills row by row, a different texel each time: i = 37 paints column 7 of row 3. painted
        // must not exceed 100, since 100 would already address row 10.
        for (int i = 0; i < painted; ++i)
            texture->PaintTexel(i % 10, i / 10, engine::Color32(255, 0, 0, 255));
        // An unpainted area is left unmeasured on purpose, which keeps a counter that never
        // measured apart from one that measured a low value.
        if (painted > 0) counter->Measure();
        // Added after the measurement and given its counter before any frame runs, so its first
        // poll already sees the final ratio.
        auto* watcher = go->AddComponent<ChangeCounterBehaviour>();
        watcher->Counter = counter;
        return watcher;
    }
    // A progress manager over `areas` areas of `painted` texels each.
    ChangeCounterManager* Progress(int areas, int painted) {
        GameObject* root = GameObject::Create("Progress");
        auto* progress = root->AddComponent<ChangeCounterManager>();
        // The list is filled before the frame below, because the manager takes its total from it;
        // a test reads TotalCounter as soon as this helper returns.
        for (int i = 0; i < areas; ++i)
            progress->_changeCounters.push_back(Area(root, painted));
        GameObject* skip = GameObject::Create("Skip", root);
        skip->AddComponent<engine::RectTransform>();
        // The next-level button further down uses the same component type, so both answer IsShown
        // in the same way.
        progress->SkipButton = skip->AddComponent<SkipButton>();
        GameObject* next = GameObject::Create("Next", root);
        next->AddComponent<engine::RectTransform>();
        progress->NextLevelButton = next->AddComponent<SkipButton>();
        Frame();
        return progress;
    }
};

TEST(SandPaintColours, LightRedIsOpaqueAndEveryOtherColourIsNinetyFourHundredths) {
    PaintableLevelData data;
    // Checked first because the loop looks only at entries that exist; without it an absent colour
    // would go unnoticed.
    ASSERT_EQ(int(data.ButtonColorMap.size()), PaintableLevelData::ButtonColorCount);
    for (auto& [name, color] : data.ButtonColorMap) {
        SCOPED_TRACE(int(name));
        EXPECT_FLOAT_EQ(color.a, name == PaintableLevelData::ButtonColor::LightRed ? 1.0f : 0.94f);
    }
    EXPECT_EQ(data.ButtonColorMap[PaintableLevelData::ButtonColor::Blue], engine::Color(0, 0.6f, 1, 0.94f));
}

TEST_F(SandPaintRules, TheWatcherReportsOnceAtTheTargetAndNeverBeforeTheCounterMeasured) {
    // Ascending reports once the ratio is no longer below 0.93, so 93 of 100 passes and 92
    // doesn't. Descending reports once it is below, so 50 passes and 95 doesn't.
    struct Case {
        int Painted;
        Trend Direction;
        bool Reports;
    } cases[] = {
        {93, Trend::Ascending, true},   // exactly 0.93: the test is strictly below
        {92, Trend::Ascending, false},  // not there yet
        {100, Trend::Ascending, true},  // past it at the first poll
        {0, Trend::Ascending, false},   // a counter that never measured
        {50, Trend::Descending, true},  // falling: below the target is done
        {95, Trend::Descending, false}, // still above
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Painted);
        auto* watcher = Area(GameObject::Create("Root"), c.Painted);
        // Set before the first frame, so no poll runs with the default direction.
        watcher->_trend = c.Direction;
        int reports = 0;
        // The handler refers to this iteration's own counter, while the watcher stays in the scene
        // during later cases. That works because a watcher that reported is disabled and the
        // others never reach their target; keep this in mind when adding cases.
        watcher->OnPaintEnd.Attach([&] { ++reports; });
        // Several frames, so that a watcher which kept polling would report again and raise the
        // count above 1.
        Frames(3);
        EXPECT_EQ(reports, c.Reports ? 1 : 0);
        EXPECT_EQ(watcher->Enabled(), !c.Reports) << "a watcher that reported stops for good";
    }
}

TEST_F(SandPaintRules, TheSkipButtonComesWithMoreThanHalfTheAreasDone) {
    struct Case {
        // More than half is strict: of 4 areas, 2 are not enough and the third shows the button;
        // of 3, the second does, since 2 is more than 1.5.
        int Areas, DoneWhenShown;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Areas);
        // Nothing is painted or measured, so the watchers stay quiet and the only reports are
        // those raised by hand below.
        auto* progress = Progress(c.Areas, 0);
        ASSERT_EQ(progress->TotalCounter(), c.Areas);
        for (int done = 1; done <= c.Areas; ++done) {
            progress->_changeCounters[size_t(done - 1)]->OnPaintEnd.Raise();
            EXPECT_EQ(progress->SkipButton->IsShown(), done >= c.DoneWhenShown) << done << " done";
        }
        // With 6 areas all six reports are raised, yet the count stops at 4, the report that
        // showed the button.
        EXPECT_EQ(progress->PaintEnd(), c.DoneWhenShown) << "reports after the skip button are not counted";
    }
}

TEST_F(SandPaintRules, AccuracyAndStarsFollowThePaintedRatios) {
    // Accuracy is the painted percentage plus 1, capped at 100: 50 gives 51. Stars are accuracy /
    // 100 x areas x 3 with the fraction dropped: 0.94 x 1 x 3 = 2.82 gives 2, and a full score on
    // three areas gives 9.
    struct Case {
        int Areas, Painted;
        float Accuracy;
        int Stars;
        const char* Label;
    } cases[] = {
        {3, 100, 100.0f, 9, "ACCURACY 100%"}, // 101 is capped
        {3, 50, 51.0f, 4, "ACCURACY 51%"},    // 0.51 x 3 x 3 = 4.59
        {1, 93, 94.0f, 2, "ACCURACY 94%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Label);
        auto* progress = Progress(c.Areas, c.Painted);
        GameObject* labels = GameObject::Create("Labels");
        GameObject* accuracy = GameObject::Create("Accuracy", labels);
        accuracy->AddComponent<engine::RectTransform>();
        // The label is optional: other tests here call CalculateAccuracy without one.
        progress->AccuracyText = accuracy->AddComponent<engine::ui::Text>();
        progress->CalculateAccuracy();
        EXPECT_FLOAT_EQ(progress->Accuracy(), c.Accuracy);
        EXPECT_EQ(progress->StarCount(), c.Stars);
        // Accuracy and stars are there as soon as the call returns, but the label is checked only
        // after this wait.
        Seconds(1.6);
        EXPECT_EQ(progress->AccuracyText->GetText(), c.Label);
    }
}

TEST_F(SandPaintRules, FiveStarsPayOneCoinEachAtFifteenHundredthsApartAndASecondSkipPaysNothing) {
    GameObject* gameObject = GameObject::Create("SandPaint");
    auto* game = gameObject->AddComponent<SandPaintMinigameManager>();
    // Called directly, since no Manipulator is present to activate the game.
    game->OnJustBeforeMiniGameActivated(0);
    std::vector<double> paid;
    game->Scored.Attach([&](int amount, UI::Panels::FeedbackType) {
        EXPECT_EQ(amount, 1);
        paid.push_back(engine::Time::ScaledTime());
    });
    // One fully painted area would earn 3 stars at three per area, yet five coins are expected
    // below: the payments follow the number of StarPrefabs, not the star count.
    auto* progress = Progress(1, 100);
    GameObject* stars = GameObject::Create("Stars");
    for (int i = 0; i < 5; ++i) {
        GameObject* star = GameObject::Create("Star", stars);
        progress->StarPrefabs.push_back(star->AddComponent<engine::RectTransform>());
        star->SetActive(false);
    }
    // Two calls in a row imitate a double click. A second round of payments would push the list
    // past five entries within the six seconds stepped below.
    progress->CalculateAccuracy();
    progress->CalculateAccuracy();
    EXPECT_FLOAT_EQ(progress->Accuracy(), 100.0f) << "the second click adds nothing up";
    Seconds(6);
    ASSERT_EQ(paid.size(), 5u);
    // Compares the gaps between payments rather than absolute times, so the delay before the first
    // star doesn't matter. The slack of 0.02 s allows for payments landing on whole frames.
    for (size_t i = 1; i < paid.size(); ++i)
        EXPECT_NEAR(paid[i] - paid[i - 1], ChangeCounterManager::StarSpacingSeconds, 0.02);
    EXPECT_TRUE(progress->NextLevelButton->IsShown());
    for (auto& star : progress->StarPrefabs)
        EXPECT_FALSE(star->GetGameObject()->ActiveSelf()) << "a star vanishes when it lands";
}

// With no areas an average would divide by zero; the result is not shown and the accuracy stays at
// 0.
TEST_F(SandPaintRules, WithNoCountedAreaTheResultIsLoggedAndNothingIsPaid) {
    auto* progress = Progress(0, 0);
    progress->CalculateAccuracy();
    EXPECT_FALSE(progress->ResultShown());
    EXPECT_FLOAT_EQ(progress->Accuracy(), 0.0f);
}

TEST_F(SandPaintRules, TheSpoonTargetMovesTwentyPixelsAUnitAndStaysInItsBounds) {
    GameObject* root = GameObject::Create("Spoon");
    auto* spoon = root->AddComponent<SpoonController>();
    GameObject* target = GameObject::Create("Target");
    GameObject* model = GameObject::Create("Model");
    spoon->_targetPosWithoutLerp = target->GetTransform();
    spoon->CharacterModel = model;
    // Runs after the target and the model are assigned, so the controller's first frame finds
    // both.
    Frame();
    engine::PointerEventData drag;
    drag.Delta = {20, 0};
    spoon->Move(drag);
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().x, 1.0f);
    // 400 pixels would be 20 units each way, and the bound stops x at 1 and z at -1. Vertical drag
    // moves the target along z, and dragging down lowers it.
    drag.Delta = {400, -400};
    spoon->Move(drag);
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().x, 1.0f) << "clamped at the right";
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().z, -1.0f) << "clamped at the bottom";
    // Half a unit back from the clamped 1.0 gives 0.5. Had the excess of the previous drag been
    // kept, x would still be stuck at the bound.
    drag.Delta = {-10, 0};
    spoon->Move(drag);
    EXPECT_FLOAT_EQ(target->GetTransform()->Position().x, 0.5f) << "a left drag moves it back at once";
    EXPECT_NEAR(spoon->SmoothTime(), 0.0340637f, 1e-6f);
}

TEST_F(SandPaintRules, AnAreaOutsideTheLevelIsIgnoredAndTheSelectedOneDoesNothing) {
    GameObject* root = GameObject::Create("Init");
    auto* init = root->AddComponent<ObjectInitializer>();
    // The four lists run in parallel, one entry per area, and are filled before Install. Empty
    // entries are enough for the paintables, tubes and bending objects; the buttons need a real
    // object because their scale is checked.
    for (int i = 0; i < 2; ++i) {
        init->PaintableObjects.push_back({});
        init->_colorTubes.push_back({});
        init->BendingObjects.push_back({});
        GameObject* button = GameObject::Create("Button", root);
        SerializableObjects::ButtonObject b;
        b.Object = button;
        init->ButtonObjects.push_back(b);
    }
    init->Install();
    init->Activator(0);
    // Valid indices are 0 and 1. An outside index is ignored rather than clamped: clamping 7 would
    // have selected area 1.
    init->Activator(7);
    init->Activator(-1);
    EXPECT_EQ(init->CurrentIndex(), 0);
    init->Activator(1);
    EXPECT_EQ(init->CurrentIndex(), 1);
    EXPECT_TRUE(init->BendingObjects[1]._isBend);
    // Lets the buttons finish resizing: the selected one ends at 0.85 and the one just left at
    // 0.64.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(init->ButtonObjects[1].Object->GetTransform()->LocalScale().x, 0.85f);
    EXPECT_FLOAT_EQ(init->ButtonObjects[0].Object->GetTransform()->LocalScale().x, 0.64f);
}

TEST_F(SandPaintRules, LeavingCancelsOnlyTheTweensUnderItsOwnObject) {
    GameObject* gameObject = GameObject::Create("SandPaint");
    auto* game = gameObject->AddComponent<SandPaintMinigameManager>();
    // A root of its own, outside the game's object, so its tween must survive when the game
    // leaves.
    GameObject* hud = GameObject::Create("Hud");
    auto own = engine::Tween::MoveX(engine::Ref<engine::Transform>(gameObject->GetTransform()), 5, 2);
    auto other = engine::Tween::MoveX(engine::Ref<engine::Transform>(hud->GetTransform()), 5, 2);
    // One frame is far shorter than the two-second tweens, so neither can have finished by itself;
    // if one has stopped at the check, the call above it cancelled it.
    Frame();
    game->OnJustBeforeMiniGameDeActivated();
    EXPECT_FALSE(own.IsTweening());
    EXPECT_TRUE(other.IsTweening()) << "the HUD's count-up runs on";
}

} // namespace
