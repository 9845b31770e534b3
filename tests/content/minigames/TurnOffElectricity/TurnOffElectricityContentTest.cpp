// The template holds what the rules count on: three tiles, slots 0 and 1 at
// different snap points, a tick per equation, a cable and sparks per tick,
// the camera poses, and animations whose events reach the minigame.
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"
#include "tests/content/minigames/TurnOffElectricity/TurnOffElectricityContentFixture.h"

#include <set>

namespace heist::testing {
namespace {

using TurnOffElectricityContent = TurnOffElectricityContentFixture;

// Gathers the names of the functions called by the controller's clips, over all layers. States
// without a clip are passed over, and a name used by several clips appears once.
std::set<std::string> EventsOf(const engine::AnimatorController& controller) {
    std::set<std::string> names;
    for (auto& layer : controller.Layers)
        for (auto& state : layer.States)
            if (state.Clip)
                for (auto& e : state.Clip->Events)
                    names.insert(e.FunctionName);
    return names;
}

TEST_F(TurnOffElectricityContent, TheTemplateHoldsWhatTheRulesCountOn) {
    Start();
    auto* game = Game();
    auto* volts = Volts();
    ASSERT_NE(volts, nullptr);
    EXPECT_EQ(volts->VoltNumbers.size(), 3u);
    // One sign for each equation, so adding an equation to the rules without a sign in the
    // template fails here.
    EXPECT_EQ(volts->CorrectSigns.size(), TOE::VoltNumberManager::BuildEquations().size());
    auto* slots = volts->_slotManager.Get();
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->Slots.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(slots->Slots[size_t(i)]->ID(), i) << "a slot's id is its place in the list";
    // Two slots sharing a snap point would put two tiles on top of each other.
    EXPECT_NE(slots->Slots[0]->SnapPosition(), slots->Slots[1]->SnapPosition());
    EXPECT_EQ(slots->Numbers.size(), 3u);
    EXPECT_EQ(game->_electricity.size(), 3u);
    EXPECT_EQ(game->_ropeWalls.size(), 3u);
    for (auto& rope : game->_ropeWalls)
        EXPECT_EQ(rope->LocalPosition().x, 0.0f) << "the jolt goes out to 0.3 and back to rest";
    EXPECT_NE(game->_vibrator.Get(), nullptr);
    // Camera poses are compared exactly, so a changed view in the template has to be changed here
    // too.
    EXPECT_EQ(game->_cableViewPosition, engine::Vector3(0.83f, 3.21f, -4.82f));
    EXPECT_EQ(game->_cableViewEuler, engine::Vector3(4, -24, 1));
    EXPECT_EQ(game->_tabletViewPosition, engine::Vector3(2.87f, 1.48f, -9.1f));
    EXPECT_EQ(game->_tabletViewEuler, engine::Vector3(4.21f, -37.979f, 0));

    ASSERT_TRUE(game->_mainAnimator->Controller());
    ASSERT_TRUE(game->_thiefAnimator->Controller());
    auto events = EventsOf(*game->_mainAnimator->Controller());
    // Each name is checked from both ends: some clip must fire it, and the manager's registered
    // type must have a method of that name. A rename on one side alone fails.
    for (const char* name : {"IntroAnimationEnd", "DisableAnimator", "FinishGame"}) {
        EXPECT_TRUE(events.count(name)) << name << " is in no clip";
        const engine::TypeInfo* type =
            engine::TypeRegistry::Of(typeid(TOE::TurnOffElectricityMinigameManager));
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type->FindMethod(name), nullptr) << name << " does not reach the minigame";
    }
    // Both animators need the parameter under the same name and as a trigger; a bool of that name
    // would not pass.
    for (auto* animator : {game->_mainAnimator.Get(), game->_thiefAnimator.Get()})
        EXPECT_TRUE(animator->HasParameter(TOE::TurnOffElectricityMinigameManager::FinishTrigger,
                                           engine::AnimatorControllerParameterType::Trigger));
}

TEST_F(TurnOffElectricityContent, TheTabletFitsTheScreenFromThreeByFourToNineByNineteenAndAHalf) {
    Start();
    ASSERT_TRUE(WaitForTablet());
    auto* camera = Game()->Camera.Get();
    auto* tablet = Game()->_tablet->GetTransform();
    // Width over height falls from 0.75 through 0.5625 to about 0.46, so the last shape leaves the
    // least room at the sides.
    struct Shape {
        int W, H;
    } shapes[] = {{768, 1024}, {720, 1280}, {720, 1560}};
    // Restores the resolution in its destructor, so later tests get it back even when an ASSERT
    // leaves this one early.
    struct Restore {
        ~Restore() { engine::Screen::SetResolution(720, 1280, false); }
    } restore;
    for (auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.W) + "x" + std::to_string(s.H));
        ASSERT_TRUE(engine::Screen::SetResolution(s.W, s.H, false));
        // One frame runs at the new size before the corners are projected, so the camera can
        // follow the change.
        Frame();
        // The four corners of the tablet in its own space, 1 wide and 1.36 high.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.68f, 0.68f}) {
                engine::Vector3 v = camera->WorldToViewportPoint(tablet->TransformPoint({x, y, 0}));
                // Viewport coordinates run from 0 to 1, so this keeps 2% free on each side, about
                // 14 pixels of 720.
                EXPECT_GT(v.x, 0.02f);
                EXPECT_LT(v.x, 0.98f);
                // Clear of the HUD's top band and the banner's bottom one.
                EXPECT_GT(v.y, 0.1f);
                EXPECT_LT(v.y, 0.9f);
            }
    }
}

} // namespace
} // namespace heist::testing
