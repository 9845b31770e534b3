// The boxing sandbox's rules: thirteen hits fell the opponent once, presses
// inside a punch throw nothing, nothing is thrown after the fall, and time
// runs at 1 again after the slow motion or when the sandbox closes in it.
#include "minigames/Prototypes/PunchTheGuy.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace PTG = MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts;

// A scenario, an opponent and a pair of arms wired in code, with no art or colliders. Hits are
// delivered by calling the opponent directly, so punches and damage can be tested apart.
class PunchTheGuy : public ::testing::Test {
public:
    // A power of two, so the step is exact in binary and adding it up brings no rounding drift
    // near the time limits.
    static constexpr double Dt = 1.0 / 64.0;
    void SetUp() override {
        Reset();
        engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        engine::GameObject* root = engine::GameObject::Create("Fight");
        Scenario = root->AddComponent<PTG::FightScenarioController>();
        Enemy = engine::GameObject::Create("Enemy", root)->AddComponent<PTG::EnemyBehaviour>();
        Enemy->ScenarioController = Scenario;
        engine::GameObject* arms = engine::GameObject::Create("Arms", root);
        Input = arms->AddComponent<PTG::PunchTheGuyInputManager>();
        Controller = arms->AddComponent<PTG::PunchController>();
        Controller->ScenarioController = Scenario;
        Controller->_inputManager = Input;
        Controller->_punchTrigger_1 =
            engine::GameObject::Create("Fist1", arms)->AddComponent<PTG::PunchTrigger>();
        Controller->_punchTrigger_2 =
            engine::GameObject::Create("Fist2", arms)->AddComponent<PTG::PunchTrigger>();
        Scenario->OnEnemyDied.Attach([this] { ++Deaths; });
        // One step lets the new components start before a test presses or hits.
        engine::Engine::Step(Dt);
    }
    void TearDown() override { Reset(); }
    // Runs before and after a test because routines, tweens and the time scale are global. A test
    // may end in slow motion, and the next one would otherwise run at a quarter of the speed.
    static void Reset() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Time::SetTimeScale(1.0f);
    }
    void Press() { Input->OnSelected.Raise(); }

    engine::Ref<PTG::FightScenarioController> Scenario;
    engine::Ref<PTG::EnemyBehaviour> Enemy;
    engine::Ref<PTG::PunchTheGuyInputManager> Input;
    engine::Ref<PTG::PunchController> Controller;
    int Deaths = 0;
};

// The thirteenth hit takes 8, from 4 to -4: health is not held at zero, and the fall comes from
// crossing it. Later hits still arrive but raise no further death.
TEST_F(PunchTheGuy, ThirteenHitsFellTheOpponentOnceInSlowMotion) {
    for (int i = 0; i < 12; ++i)
        Enemy->Hit(i % 3);
    EXPECT_EQ(Enemy->Health(), 4);
    EXPECT_EQ(Deaths, 0);
    Enemy->Hit(0);
    EXPECT_EQ(Enemy->Health(), -4);
    EXPECT_EQ(Deaths, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    // A fist still in the opponent, or swept through it: no second death.
    Enemy->Hit(2);
    Enemy->Hit(1);
    EXPECT_EQ(Deaths, 1);
    // 0.75 s of scaled time is 3 s of real time at a quarter.
    engine::Engine::Advance(2.9, Dt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    engine::Engine::Advance(0.2, Dt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// The presses at 0, 0.1 and 0.2 s fall within one punch and count once; the one at 0.4 s starts
// the second. The thirteen hits then fell the opponent, after which the count stays at 2.
TEST_F(PunchTheGuy, PressesInsideAPunchThrowOnePunchAndNoneAfterTheFall) {
    Press();
    engine::Engine::Advance(0.1, Dt);
    Press();
    engine::Engine::Advance(0.1, Dt);
    Press();
    EXPECT_EQ(Controller->Punches(), 1);
    engine::Engine::Advance(0.2, Dt);
    Press();
    EXPECT_EQ(Controller->Punches(), 2);
    for (int i = 0; i < 13; ++i)
        Enemy->Hit(0);
    engine::Engine::Advance(0.5, Dt);
    Press();
    EXPECT_EQ(Controller->Punches(), 2);
}

TEST_F(PunchTheGuy, ClosingTheSandboxInTheSlowMotionRestoresTime) {
    for (int i = 0; i < 13; ++i)
        Enemy->Hit(0);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    // Destroying the opponent alone must be enough to restore the time scale, for the routine that
    // would have done it later may not outlive its object. The step after it lets the destruction
    // take effect.
    engine::Object::Destroy(Enemy->GetGameObject());
    engine::Engine::Step(Dt);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace heist::testing
