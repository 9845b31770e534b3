// The saga map on hand-built stages: which level shows which stage, the
// switch, the stage animation's end bringing up continue, the delayed close
// on real time with the time scale back and the caller's callback run once.
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "screens/SagaMap/SagaMapManipulator.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {
namespace {

// The fixture builds a fresh map on request, and each test drives it through its opening call, the
// stage's animation event or the button. The GameConfig switch and the time scale are static, so
// they are put back around each test.
class SagaMap : public ::testing::Test {
protected:
    void SetUp() override { GameConfig::SetCanShowSagaMap(true); }
    void TearDown() override {
        GameConfig::ResetToDefaults();
        // A test that ends with its map still open could otherwise hand a time scale of 0 to the
        // next one.
        engine::Time::SetTimeScale(1.0f);
    }

    // Initialize runs last, once the container, stages, button and delay are in place. A second
    // call adds another map beside the first, which the render override test relies on.
    SagaMapManager& Map(int stages) {
        engine::GameObject* root = engine::GameObject::Create("SagaMap");
        auto* map = root->AddComponent<SagaMapManager>();
        engine::GameObject* container = engine::GameObject::Create("Container", root);
        map->_container = container;
        for (int i = 0; i < stages; ++i) {
            engine::GameObject* stage = engine::GameObject::Create("Stage" + std::to_string(i), container);
            // Stages start switched off, so a stage found active later was switched on by opening
            // the map.
            stage->SetActive(false);
            auto* relay = stage->AddComponent<Utilities::AnimEventTriggerDetector>();
            auto* state = stage->AddComponent<SagaMapStates>();
            state->_event = relay;
            map->_states.push_back(state);
        }
        engine::GameObject* button = engine::GameObject::Create("Continue", container);
        map->_tapToContinue = button->AddComponent<engine::ui::Button>();
        button->SetActive(false);
        container->SetActive(false);
        map->_closingDelayAfterClick = 0.5f;
        map->Initialize();
        return *map;
    }
    // ActiveSelf reads the stage's own flag, so a stage left on under a hidden container is still
    // found. The lowest active index wins, and -1 means none is on.
    int ShownStage(const SagaMapManager& map) const {
        for (size_t i = 0; i < map._states.size(); ++i)
            if (map._states[i]->GetGameObject()->ActiveSelf()) return int(i);
        return -1;
    }

    EngineHarness H;
    int Finished = 0;
};

TEST_F(SagaMap, EveryFifthLevelShowsItsStageAndOtherLevelsRunTheCallbackAtOnce) {
    struct Case {
        int Level;
        int Stage; // -1: no map
    };
    // The stage is level / 5 - 1, so 15 gives 2. With three stages 20 would need index 3, 7 is no
    // multiple of five, and 0 and the negatives fall below the first stage.
    for (Case c : {Case{5, 0}, Case{10, 1}, Case{15, 2}, Case{20, -1}, Case{7, -1}, Case{0, -1}, Case{-5, -1},
                   Case{-15, -1}}) {
        SCOPED_TRACE(c.Level);
        SagaMapManager& map = Map(3);
        Finished = 0;
        map.CheckAndOpenSagaMap(c.Level, [this] { ++Finished; });
        EXPECT_EQ(map.IsShowing(), c.Stage >= 0);
        EXPECT_EQ(ShownStage(map), c.Stage);
        // A shown map holds the callback back until it closes; with no map it has already run when
        // the call returns.
        EXPECT_EQ(Finished, c.Stage >= 0 ? 0 : 1);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.Stage >= 0 ? 0.0f : 1.0f);
        // No case closes its map, so the scale is reset by hand. Otherwise level 20, which expects
        // 1, would still read the 0 left by level 15.
        engine::Time::SetTimeScale(1.0f);
        engine::Object::Destroy(map.GetGameObject());
        H.Frame();
    }
}

TEST_F(SagaMap, SwitchedOffItRunsTheCallbackForEveryLevel) {
    GameConfig::SetCanShowSagaMap(false);
    SagaMapManager& map = Map(5);
    // With the switch on, 5, 10 and 25 would show stages 0, 1 and 4 of the five, so only the
    // switch can hold them back.
    for (int level : {5, 10, 25, 3}) {
        map.CheckAndOpenSagaMap(level, [this] { ++Finished; });
        EXPECT_FALSE(map.IsShowing());
    }
    EXPECT_EQ(Finished, 4);
}

TEST_F(SagaMap, TheStageEndBringsContinueAndTwoTapsCloseOnceAfterTheDelayOnRealTime) {
    SagaMapManager& map = Map(3);
    int opened = 0, closed = 0;
    // The events are static and the handlers capture locals by reference, so both must be detached
    // before the test returns.
    auto o = SagaMapManager::SagaMapOpened.Attach([&](auto*) { ++opened; });
    auto c = SagaMapManager::SagaMapClosed.Attach([&] { ++closed; });
    map.CheckAndOpenSagaMap(10, [this] { ++Finished; });
    EXPECT_EQ(opened, 1);
    auto* button = map._tapToContinue.Get();
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "continue waits for the stage's animation";
    // Level 10 shows stage 1, so the end of the animation is raised by hand on that stage's relay.
    map._states[1]->_event->OnAnimEventNonParam();
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf());

    button->Press();
    // The second tap lands while the first one's delay is running and must not lead to a second
    // close.
    button->Press();
    H.Seconds(0.3);
    EXPECT_TRUE(map.IsShowing()) << "the close waits out its delay";
    EXPECT_EQ(Finished, 0);
    // 0.3 + 0.4 = 0.7 seconds passes the 0.5 delay. The time scale is 0 while the map is open, so
    // a delay on scaled time would never end.
    H.Seconds(0.4);
    EXPECT_FALSE(map.IsShowing()) << "real time runs while the game stands still";
    EXPECT_EQ(ShownStage(map), -1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The extra second gives a stray second close time to show up in the counts below.
    H.Seconds(1.0);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(closed, 1);
    SagaMapManager::SagaMapOpened.Detach(o);
    SagaMapManager::SagaMapClosed.Detach(c);
}

TEST_F(SagaMap, TheManipulatorOpensTheMapAtItsLevelOnItsFirstFrame) {
    SagaMapManager& map = Map(5);
    engine::GameObject* go = engine::GameObject::Create("Manipulator");
    // The object stays inactive until the manager and level are set, so it cannot start with empty
    // fields.
    go->SetActive(false);
    auto* manipulator = go->AddComponent<SagaMapManipulator>();
    manipulator->_manager = &map;
    manipulator->_index = 25;
    go->SetActive(true);
    EXPECT_FALSE(map.IsShowing());
    H.Frame();
    EXPECT_TRUE(map.IsShowing());
    // 25 / 5 - 1 = 4, the last of the five stages.
    EXPECT_EQ(ShownStage(map), 4);
    EXPECT_EQ(SagaMapManager::Instance(), &map);
}

TEST_F(SagaMap, RenderOverridesAreTheOpenMapsWhicheverMapIsAsked) {
    SagaMapManager& first = Map(1);
    first._customShadowDistance = 12.0f;
    SagaMapManager& second = Map(1);
    // Map has already initialised the second map by now, so the 44 read through the first shows
    // that the value is fetched when asked, not copied at Initialize.
    second._customShadowDistance = 44.0f;
    EXPECT_FLOAT_EQ(first.CustomShadowDistance(), 44.0f) << "the latest initialised map answers";
    EXPECT_TRUE(first.UseSkyBoxAsEnvironmentLightingSource());
}

} // namespace
} // namespace heist::testing
