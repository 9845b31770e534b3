/*
 * Gives each radio test a complete, isolated radio at a chosen level. SetUp clears the engine's
 * global state and installs the modules, then Start registers a scene whose builder creates the
 * objects, links them and fills the fixture's pointers. From there a test raises input events,
 * steps the clock and reads the results from the waves, the knobs, the recorded haptics and the
 * two result fields. SceneWith has to come before Start, since its change is applied during the
 * build. The pointers can be used from Start until the scene is torn down.
 */
#pragma once
// SpectrumFixer's rules without its content: a bare radio built here (two
// waves, two bars, the label, two knobs with hands and lights, an input
// relay and an animator whose "Finish" clip calls FinishGame), activated
// by the Manipulator on the stepped clock. Tests turn the knob by raising
// the input's drag, press and release as the relay would.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerInputManager.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioFixerTypes.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

namespace heist::testing {

namespace SF = MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts;

// The finish clip calls FinishGame 0.3 s in.
inline constexpr const char* SpectrumFixerTestController = R"({
 "parameters": [{"name": "Finish", "type": "Trigger"}],
 "clips": {
  "Idle": {"name": "Idle", "length": 1, "loop": true, "curves": []},
  "Finish": {"name": "Finish", "length": 0.5, "loop": false, "curves": [],
             "events": [{"time": 0.3, "function": "FinishGame"}]}
 },
 "layers": [{"name": "Base", "defaultState": "Idle",
   "states": [{"name": "Idle", "clip": "Idle", "transitions": []},
              {"name": "Finish", "clip": "Finish", "transitions": []}],
   "anyStateTransitions": [{"to": "Finish", "conditions": [{"parameter": "Finish", "mode": "If"}]}]}]
})";

class SpectrumFixerRules : public ::testing::Test {
public:
    // An exact binary fraction, so 16 frames make exactly a quarter of a second and the frame
    // counts in the tests hold.
    static constexpr double Dt = 1.0 / 64.0;
    // Wide enough to reach the goal. The drag may go 40 past the bound and the amplitude is the
    // drag divided by 40, so 60 allows 100 / 40 = 2.5 where 2 is needed. A bound of 1 would stop
    // at 41 / 40.
    static constexpr float Bound = 60.0f;

    // Can be called again after TearDown inside one test, which is how the table-driven tests get
    // a fresh radio for each row. It does not build the scene; Start does.
    void SetUp() override {
        Reset();
        _disk = engine::Store::OpenMemory(nullptr);
        engine::Host::InstallModules();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        SF::RegisterSpectrumFixerTypes();
        // Haptic calls go into a list instead of a device, and CountOf reads that list.
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
    }
    void TearDown() override {
        // Gives pending store writes up to five seconds to finish before the engine state they
        // belong to is reset.
        engine::Store::WaitForWriter(std::chrono::seconds(5));
        Reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    static void Reset() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // A fixed seed makes whatever the waves draw from the random generator the same in each
        // run.
        engine::Random::InitState(1);
    }

    // The managers a haptic needs: the timers' host and the saved switch.
    void BringUpHaptics(bool on) {
        engine::GameObject* go = engine::GameObject::Create("Managers");
        go->AddComponent<Managers::AssetsManager>()->Initialize();
        auto* data = go->AddComponent<Managers::GameDataManager>();
        data->Initialize();
        // The button toggles the saved switch, which is on in a fresh store, so one click turns
        // vibration off.
        if (!on) data->OnVibrationButtonClicked();
    }

    // Loads a scene with the bare radio at minigame level `level` and runs its first frame.
    void Start(int level, float bound = Bound) {
        // Level and bound are captured by value, because the builder runs later, from the scene
        // load. Registering the same name again replaces the builder, so a loop can start the
        // radio with other values.
        engine::SceneManager::RegisterScene("SpectrumFixerRules",
                                            [this, level, bound] { Build(level, bound); });
        engine::SceneManager::LoadSceneNow("SpectrumFixerRules");
        // A failed ASSERT in a helper leaves the helper only. The test body goes on, so the first
        // failure reported is the one to read.
        ASSERT_NE(Game, nullptr);
        Frame();
    }

    // Creates the objects and links them by hand. The order counts at the end: the test's tweak
    // goes over the defaults, and the Manipulator comes last, when the radio it will activate is
    // complete.
    void Build(int level, float bound) {
        engine::GameObject* root = engine::GameObject::Create("SpectrumFixer");
        // Everything below hangs under this inactive root, so no component wakes up while its
        // references are still null. The Manipulator is created outside it, since it has to be
        // active to switch the radio on.
        root->SetActive(false);
        Game = root->AddComponent<SF::SpectrumFixerMinigameManager>();
        Game->_gameType = Managers::MiniGameTypes::SpectrumFixer;
        Game->_hasFailScreen = false;
        auto* animator = root->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::FromJsonText(SpectrumFixerTestController, "test");
        ASSERT_TRUE(controller.Ok()) << controller.Error;
        animator->SetController(controller.Controller);
        Game->_animator = animator;
        auto* camera = engine::GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
        Game->Camera = camera;

        engine::GameObject* inputObject = engine::GameObject::Create("Input", root);
        inputObject->AddComponent<InputEventHandler>();
        Input = inputObject->AddComponent<SF::SpectrumFixerInputManager>();

        Player = Wave(root, "Player", false);
        Target = Wave(root, "Target", true);
        // The values the player has to reach: amplitude 2 in the first stage, then noise 0.1 at
        // level 0 or spacing 0.6 at the others tested. The expected numbers in the stage tests
        // follow from these.
        Target->SinY = 2.0f;
        Target->SinX = 0.6f;
        Target->Noise = 0.1f;
        Player->SinY = 0.0f;
        engine::GameObject* bars = engine::GameObject::Create("Bars", root);
        Bar1 = Bar(bars, "Bar1");
        engine::GameObject* row2 = engine::GameObject::Create("Row2", bars);
        Bar2 = Bar(row2, "Bar2");
        // The second row stays hidden until the first stage is done, and showing it is part of the
        // change of stage.
        row2->SetActive(false);
        Player->Bar_1 = Bar1;
        Player->Bar_2 = Bar2;
        Player->ChildBar = Bar1;
        Player->Percentage = engine::GameObject::Create("Percentage", root)->AddComponent<engine::TextMesh>();
        Player->Percentage->GetTransform()->SetLocalScale(engine::Vector3::One() * 0.05f);
        // An arbitrary point with three different coordinates, so a slide that mixed up or missed
        // an axis would not end there.
        Player->_bar2SlideTarget = engine::Vector3(1, 2, 3);
        Game->_spectrumBehaviour = Player;
        Game->_spectrumBehaviourSolution = Target;

        Radio = engine::GameObject::Create("Radio", root)->AddComponent<SF::RadioController>();
        Radio->_inputManager = Input;
        Radio->_spectrum = Player;
        Knob1 = engine::GameObject::Create("Knob1", root)->GetTransform();
        // The knobs stand two units apart and the travelling one starts on the first, so its
        // arrival at the second can be measured.
        Knob1->SetLocalPosition({-1, 0, 0});
        Knob2 = engine::GameObject::Create("Knob2", root)->GetTransform();
        Knob2->SetLocalPosition({1, 0, 0});
        Travelling = engine::GameObject::Create("Travelling", root)->GetTransform();
        Travelling->SetLocalPosition({-1, 0, 0});
        Radio->CharacterModel = Knob1;
        Radio->Button_2 = Knob2;
        Radio->AnimationButton = Travelling;
        Hand1 = engine::GameObject::Create("Hand1", Knob1->GetGameObject());
        Hand2 = engine::GameObject::Create("Hand2", Knob2->GetGameObject());
        // At the start the hand on the first knob is the one showing; the second and the
        // travelling hand appear in the course of the hand change.
        Hand2->SetActive(false);
        TransitHand = engine::GameObject::Create("TransitHand", Travelling->GetGameObject());
        TransitHand->SetActive(false);
        Radio->Hand_1 = Hand1;
        Radio->Hand_2 = Hand2;
        Radio->AnimationHand = TransitHand;
        Radio->Light_1 = Bar(root, "Light1");
        Radio->Light_2 = Bar(root, "Light2");
        // Both lights start in a colour other than LitColor, so a test can tell a light that was
        // switched from one that was left alone.
        Radio->Light_1->Color = Radio->Light_2->Color = Off;
        Radio->LitColor = Lit;
        Radio->_xMinRot = -bound;
        Radio->_xMaxRot = bound;
        // Closes the loop: the radio feeds knob turns to the player's wave, and the wave tells the
        // radio when a stage is done.
        Player->_radioController = Radio;

        // Runs after the defaults so that it can override them, and before activation so that the
        // level setup sees the changed values.
        if (_tweak) _tweak(Player, Target);
        // Attached at build time, so no score or finish can slip by before a test starts looking.
        // SetUp does not clear either record, so a test that starts the radio twice would see both
        // runs.
        Game->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Game->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        auto* manipulator = engine::GameObject::Create("Manipulator")
                                ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        // Set in the same call that creates the Manipulator, before the first frame, so it starts
        // with its manager and level known.
        manipulator->_manager = Game;
        manipulator->_miniGameLevelIndex = level;
    }

    // Changes the waves' template data before the next Start activates them.
    void SceneWith(std::function<void(SF::SpectrumBehaviour* player, SF::SpectrumBehaviour* target)> tweak) {
        // Kept for the life of the fixture, so a later Start in the same test applies it again.
        _tweak = std::move(tweak);
    }

    // ---- The clock ----
    static void Frame() { engine::Engine::Step(Dt); }
    static void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    static void Seconds(double s) { engine::Engine::Advance(s, Dt); }

    // ---- A finger on the relay ----
    void Press() { Input->OnSelected.Raise(); }
    void Release() { Input->OnReleased.Raise(); }
    // One drag delivery of dy pixels upwards (negative: down).
    void Drag(float dy) {
        // Only the vertical delta is filled in. Twenty pixels turn the knob one degree, so a
        // delivery of 40 is two degrees.
        engine::PointerEventData data;
        data.PointerId = 0;
        data.Delta = engine::Vector2(0, dy);
        Input->OnDrag.Raise(data);
    }
    // Drags `pixels` in deliveries of at most 40.
    void DragBy(float pixels) {
        // The sign stays with the step, so 100 goes out as 40, 40, 20 and -100 as -40, -40, -20.
        // The last step equals what is left, which makes the remainder exactly zero and ends the
        // loop.
        while (std::fabs(pixels) > 0.0f) {
            float step = std::fabs(pixels) > 40.0f ? (pixels > 0 ? 40.0f : -40.0f) : pixels;
            Drag(step);
            pixels -= step;
        }
    }
    // The engine reports angles from 0 up to 360. Reading them signed lets a test compare a
    // downward turn with -5 instead of 355.
    float KnobAngle(engine::Transform* knob) const {
        return SF::RadioController::SignedAngle(knob->LocalEulerAngles().z);
    }
    // Leaving the pattern at None counts the operation whatever its pattern, so calls recorded
    // with None cannot be asked for separately.
    int CountOf(engine::HapticOperation op,
                engine::HapticPattern pattern = engine::HapticPattern::None) const {
        int n = 0;
        for (auto& call : engine::Haptics::Recorded())
            n += call.Operation == op && (pattern == engine::HapticPattern::None || call.Pattern == pattern);
        return n;
    }

    static inline const engine::Color Off{1, 0, 0};
    static inline const engine::Color Lit{0, 1, 0};

    // Plain pointers that own nothing: the scene owns the objects. After a test destroys the
    // minigame, or after Reset, they must not be followed.
    SF::SpectrumFixerMinigameManager* Game = nullptr;
    SF::SpectrumFixerInputManager* Input = nullptr;
    SF::SpectrumBehaviour* Player = nullptr;
    SF::SpectrumBehaviour* Target = nullptr;
    SF::RadioController* Radio = nullptr;
    engine::SpriteRenderer* Bar1 = nullptr;
    engine::SpriteRenderer* Bar2 = nullptr;
    engine::Transform* Knob1 = nullptr;
    engine::Transform* Knob2 = nullptr;
    engine::Transform* Travelling = nullptr;
    engine::GameObject* Hand1 = nullptr;
    engine::GameObject* Hand2 = nullptr;
    engine::GameObject* TransitHand = nullptr;
    std::vector<int> Scores;
    // Empty until Finished is raised, which keeps "not finished yet" apart from "finished and
    // lost".
    std::optional<bool> FinishedWith;

private:
    // Makes the player's wave or the target's; the flag is what sets them apart, as both are the
    // same component. The line is in local space, so its points follow the object.
    static SF::SpectrumBehaviour* Wave(engine::GameObject* root, const char* name, bool solution) {
        engine::GameObject* go = engine::GameObject::Create(name, root);
        go->AddComponent<engine::LineRenderer>()->UseWorldSpace = false;
        auto* wave = go->AddComponent<SF::SpectrumBehaviour>();
        wave->Length = 120;
        wave->Solution = solution;
        return wave;
    }
    // Starts at zero width, an empty bar, as the wave shows a percentage through the local x
    // scale. The lights use it too, but there the colour is what counts.
    static engine::SpriteRenderer* Bar(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->GetTransform()->SetLocalScale({0, 1, 1});
        return go->AddComponent<engine::SpriteRenderer>();
    }
    std::shared_ptr<engine::MemoryStore> _disk;
    std::function<void(SF::SpectrumBehaviour*, SF::SpectrumBehaviour*)> _tweak;
};

} // namespace heist::testing
