/*
 * Builds a small play as an object tree, loads it as a scene of its own and steps it with a fixed
 * time step. Start registers the scene, loads it, attaches listeners for the result and the
 * payments, and steps one frame. From there a test injects touches, raises the owner's events and
 * advances time, then reads the state back through accessors that look the play up in the scene.
 * Engine and game state is global, so SetUp and TearDown reset it around a play, and tests that
 * play several offices call the pair themselves.
 */
#pragma once
// StealData alone (either set), headless on the stepped clock, on an office
// built in code from bare engine parts: the manager, one level with an owner
// (his clips' events raised by hand through his relay), thieves in a vent,
// bars or diamonds, and a full-screen hold area. The Manipulator activates it.
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/StealData/StealDataVesk_Bar.h"
#include "minigames/StealData/StealDataVesk_Diamond.h"
#include "minigames/StealData/StealDataVesk_Gameplay.h"
#include "minigames/StealData/StealDataVesk_Level.h"
#include "minigames/StealData/StealDataVesk_Minigame.h"
#include "minigames/StealData/StealDataVesk_Owner.h"
#include "minigames/StealData/StealDataVesk_Thief.h"
#include "minigames/StealData/StealData_InputController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace heist::testing {

// Settings of one office, short enough to reckon by hand: five units of 0.5 s need 2.5 s of
// holding. Tests fill them with designated initializers, which must follow the declaration order,
// so moving a field can break their build.
struct OfficeSpec {
    bool Diamonds = false;
    int Units = 5;
    float UnitSeconds = 0.5f;
    // The grace in seconds: how long a thief may stay down after the owner has faced the room.
    float LookingDuration = 0.4f;
    // Lower bounds only; the delay the owner draws may lie above them.
    float MinSafeDelay = 1.0f;
    float MinWarningDelay = 1.0f;
    // Ignored for the diamond set, whose level holds a single thief.
    int Thieves = 2;
    // Handed to the owner, whose delays repeat exactly for the same seed.
    std::uint32_t Seed = 7;
};

// The position is local, so it is relative to the parent given.
inline engine::GameObject* At(const std::string& name, engine::GameObject* parent,
                              const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// Returns the component as T in both cases, so Vesk has to derive from T. That lets the builder
// below wire either set through the same base fields and branch only where the sets differ.
template <class T, class Vesk> T* AddEither(engine::GameObject* go, bool diamonds) {
    if (diamonds) return go->AddComponent<Vesk>();
    return go->AddComponent<T>();
}

// Returns a detached, switched-off tree with its references filled in. The spec decides between
// the sets; positions are chosen so that the parents sit at the origin and local and world places
// agree inside the level.
inline engine::GameObject* BuildOffice(const OfficeSpec& s) {
    using engine::GameObject;
    using engine::Vector3;
    GameObject* root = GameObject::CreateDetached("StealData");
    // Switched off before any component is added, so the play is fully wired by the time it goes
    // live.
    root->SetActive(false);
    auto* game = AddEither<StealData_Minigame, StealDataVesk_Minigame>(root, s.Diamonds);
    game->_gameType =
        s.Diamonds ? Managers::MiniGameTypes::StealDiamonds : Managers::MiniGameTypes::StealData;
    game->_hasFailScreen = true;
    GameObject* cameraObject = At("Camera", root, Vector3(0, 0, -10));
    game->_camera = cameraObject->AddComponent<engine::Camera>();

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    GameObject* inputObject = GameObject::Create("Input", canvasObject);
    inputObject->AddComponent<engine::RectTransform>()->SetFill();
    // The alpha is 0, so nothing is drawn; the image is there as a target for touches over the
    // whole canvas, where a press at the screen's centre lands.
    inputObject->AddComponent<engine::ui::Image>()->Color = engine::Color(0, 0, 0, 0);
    inputObject->AddComponent<InputEventHandler>();
    auto* input = inputObject->AddComponent<StealData_InputController>();

    GameObject* gameplayObject = GameObject::Create("Gameplay", root);
    auto* gameplay = AddEither<StealData_Gameplay, StealDataVesk_Gameplay>(gameplayObject, s.Diamonds);
    game->_gamePlay = gameplay;
    GameObject* levelObject = GameObject::Create("Level", gameplayObject);
    // The level is off in its own right, so switching the root on does not by itself bring it into
    // play.
    levelObject->SetActive(false);
    auto* level = AddEither<StealData_Level, StealDataVesk_Level>(levelObject, s.Diamonds);
    level->_lookingDuration = s.LookingDuration;
    gameplay->_levels.push_back(level);

    GameObject* ownerObject = GameObject::Create("Owner", levelObject);
    auto* owner = AddEither<StealData_Owner, StealDataVesk_Owner>(ownerObject, s.Diamonds);
    // The tests call this detector directly in place of an animator; without a call the owner
    // neither faces the room nor ends his turn back.
    owner->_animEventDetector = ownerObject->AddComponent<Utilities::AnimEventTriggerDetector>();
    owner->_suspectSign = GameObject::Create("Sign", ownerObject);
    owner->_minSafeDelay = s.MinSafeDelay;
    owner->_minWarningDelay = s.MinWarningDelay;
    owner->_seed = s.Seed;
    level->_owner = owner;

    // All thieves share these three points. The way down is 3 units, from (0, 3, 0) to the origin.
    GameObject* up = At("Up", levelObject, Vector3(0, 3, 0));
    GameObject* down = At("Down", levelObject, Vector3(0, 0, 0));
    GameObject* collect = At("Collect", levelObject, Vector3(2, 3, 0));
    // The diamond level has one thief field where the data level has a list, so a larger count
    // could not be stored.
    int thieves = s.Diamonds ? 1 : s.Thieves;
    for (int t = 0; t < thieves; ++t) {
        GameObject* thiefObject = GameObject::Create("Thief" + std::to_string(t), levelObject);
        auto* thief = AddEither<StealData_Thief, StealDataVesk_Thief>(thiefObject, s.Diamonds);
        thief->_input = input;
        thief->_upTransform = up->GetTransform();
        thief->_downTransform = down->GetTransform();
        // The body starts exactly at the upper point, so the first press begins with a full way
        // down.
        thief->_movement = At("Body", thiefObject, Vector3(0, 3, 0))->GetTransform();
        GameObject* barObject = GameObject::Create("Bar", thiefObject);
        auto* bar = AddEither<StealData_Bar, StealDataVesk_Bar>(barObject, s.Diamonds);
        bar->_durationForOneUnit = s.UnitSeconds;
        bar->_collectPoint = collect->GetTransform();
        if (!s.Diamonds) bar->_transferringText = GameObject::Create("Text", barObject);
        for (int u = 0; u < s.Units; ++u) {
            GameObject* unit = At("Unit" + std::to_string(u), barObject, Vector3(float(u), 0, 0));
            if (s.Diamonds) {
                // Diamonds are visible from the start and report being collected, while data units
                // start hidden and are shown as they fill. Only one of the two lists is ever
                // filled, so a test may loop over both.
                bar->_diamonds.push_back(unit->AddComponent<StealDataVesk_Diamond>());
            } else {
                unit->SetActive(false);
                bar->_fillingBars.push_back(unit);
            }
        }
        if (!s.Diamonds) bar->_transferringText->SetActive(false);
        thief->_bar = bar;
        if (s.Diamonds)
            level->_thief = thief;
        else
            level->_thiefs.push_back(thief);
    }
    return root;
}

class StealDataFixture : public ::testing::Test {
public:
    // A power of two is exact in binary, so summed steps gather no rounding error and the timing
    // checks land on the same frame in every run.
    static constexpr double Dt = 1.0 / 64.0;

    static void ResetEngine() {
        // Routines and tweens go first, so nothing left running from the last play carries on into
        // the next.
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        engine::Application::Reset();
        // Puts the shared generator at the same start for every test, whatever ran before it.
        engine::Random::InitState(1);
    }
    void SetUp() override {
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Host::InstallModules();
        // TearDown leaves the recorded results alone, so they are cleared here; otherwise a second
        // play in the same test would see those of the first.
        _finished.reset();
        Scores.clear();
    }
    void TearDown() override {
        ResetEngine();
        GameManager::ResetStaticState();
    }

    // Loads an office and leaves it one frame into its play. To call it again within a test, run
    // TearDown and SetUp in between.
    void Start(OfficeSpec spec = {}) {
        // The spec is captured by value here and in the template, since both callbacks are stored
        // and may outlive this call.
        engine::SceneManager::RegisterScene("StealDataAlone", [spec] {
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template("Test.StealData", [spec] { return BuildOffice(spec); }));
            auto* game = root ? root->GetComponent<StealData_Minigame>() : nullptr;
            engine::GameObject* harness = engine::GameObject::Create("Manipulator");
            auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            // The builder adds one level, so 0 is the only valid index.
            manipulator->_miniGameLevelIndex = 0;
        });
        engine::SceneManager::LoadSceneNow("StealDataAlone");
        ASSERT_NE(Game(), nullptr);
        // Attached before the first step, so nothing a stepped frame reports is missed.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }

    void Frame() { engine::Engine::Step(Dt); }
    void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    // Rounds to the nearest whole frame: 0.45 s is 28.8 frames, so 29 are stepped, or about 0.453
    // s. Checks need a margin of at least a frame around a deadline.
    void Seconds(double s) { Frames(int(s / Dt + 0.5)); }

    void Press() { engine::Input::InjectTouch(0, engine::TouchPhase::Began, Centre()); }
    void Lift() { engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Centre()); }
    static engine::Vector2 Centre() {
        return engine::Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
    }
    // The owner's clips: he faces the room, or his turn back has ended.
    void OwnerFaces() { Owner()->_animEventDetector->OnAnimEvent("Warning"); }
    void OwnerTurnedBack() { Owner()->_animEventDetector->OnAnimEvent("Safe"); }

    // Searches anew on each call, so the accessors below follow the current play after a restart.
    // They go through the play's current level and need one to exist.
    StealData_Minigame* Game() const { return engine::Scene::FindObjectOfType<StealData_Minigame>(true); }
    StealData_Level* Level() const { return Game()->Gameplay()->CurrentLevel(); }
    StealData_Owner* Owner() const { return Level()->Owner(); }
    StealData_Thief* Thief() const { return Level()->Thief(); }
    StealData_Bar* Bar() const { return Thief()->_bar.Get(); }
    bool SignShown() const { return Owner()->_suspectSign->ActiveSelf(); }
    std::optional<bool> FinishedWith() const { return _finished; }

    // Empty until the play reports its end, which keeps "not finished" apart from "lost".
    std::optional<bool> _finished;
    // Keeps each payment in order, so a double payment shows as a second entry.
    std::vector<int> Scores;
};

} // namespace heist::testing
