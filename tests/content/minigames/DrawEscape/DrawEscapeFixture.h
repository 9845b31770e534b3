#pragma once
// DrawEscape under the minigame harness, headless on the stepped clock: a
// scene with the sun, the minigame's template and the Manipulator that
// activates one of its levels. Tests press, drag and lift a finger the way
// a player does, or let a level's scripted player draw, and look at what
// the thief, the drawer, the police and the minigame do.
#include "content/HeistContent.h"
#include "content/minigames/DrawEscape/DrawEscapeLevelTag.h"
#include "content/minigames/DrawEscape/DrawEscapeScriptedPlayer.h"
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"
#include "minigames/DrawEscape/DrawEscapePathNodeBehaviour.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace heist::testing {

namespace DE = MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;
namespace DEC = heist::content::drawescape;

inline constexpr const char* DrawEscapeSceneName = "DrawEscapeAlone";

inline float Vector3Distance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Vector3::Distance(a, b);
}

// Builds the scene a test plays in: the sun, the minigame and its harness.
inline void BuildDrawEscapeScene(int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DEC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<DE::DrawEscapeMinigameManager>() : nullptr;
    if (!game) return;
    engine::GameObject* harness = engine::GameObject::Create("Manipulator");
    auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class DrawEscapeFixture : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        if (_player) _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Loads the scene with minigame level `level` and runs its first frame.
    void Start(int level) {
        engine::SceneManager::RegisterScene(DrawEscapeSceneName, [level] { BuildDrawEscapeScene(level); });
        engine::SceneManager::LoadSceneNow(DrawEscapeSceneName);
        ASSERT_NE(Game(), nullptr) << "the DrawEscape template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Frame();
    }

    // ---- The clock ----
    void Frame() { _engine->Frame(); }
    void Frames(int n) { _engine->Frames(n); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    // ---- What is on the floor ----
    DE::DrawEscapeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DE::DrawEscapeMinigameManager>(true);
    }
    DE::DrawEscapeLevelManager* Level() const { return Game() ? Game()->CurrentLevel() : nullptr; }
    DE::DrawEscapeThiefBehaviour* Thief() const { return Level() ? Level()->ThiefBehaviour.Get() : nullptr; }
    DE::Stage& StageAt(int i) const { return Level()->_stages[size_t(i)]; }
    DE::DrawEscapePathDrawer* Drawer() const {
        return Level() && Level()->_currentStage ? Level()->_currentStage->PathDrawer.Get() : nullptr;
    }
    DE::DrawEscapePoliceBehaviour* Police(int i) const { return Level()->_polices[size_t(i)].Get(); }
    engine::Camera* Camera() const { return Game()->MiniGameCamera(); }
    std::optional<bool> FinishedWith() const { return _finished; }

    // A stage's room, and a point of it in the world.
    engine::GameObject* Room(int stage) const {
        return Level()->GetGameObject()->Find("Stage" + std::to_string(stage + 1));
    }
    engine::Vector3 World(int stage, float x, float z) const {
        return Room(stage)->GetTransform()->Position() + engine::Vector3(x, 0, z);
    }
    // The node collider nearest to a point of a stage.
    engine::Collider* NodeNear(int stage, float x, float z) const {
        engine::Vector3 at = World(stage, x, z);
        engine::Collider* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto* node : Room(stage)->GetComponentsInChildren<DE::DrawEscapePathNodeBehaviour>()) {
            engine::Vector3 p = node->GetTransform()->Position();
            float d = engine::Vector2(p.x - at.x, p.z - at.z).Magnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = node->GetComponent<engine::Collider>();
            }
        }
        return best;
    }
    engine::Vector3 ThiefAt() const { return Thief()->GetTransform()->Position(); }
    // A room's door.
    DE::DrawEscapeCollectableObject* Door(int stage) const {
        for (auto* c : Room(stage)->GetComponentsInChildren<DE::DrawEscapeCollectableObject>())
            if (c->Collectable == DE::Collectable::Door) return c;
        return nullptr;
    }
    // Puts the thief in front of a room's door, clear of every radar.
    void StandAtDoor(int stage) {
        engine::Vector3 door = Door(stage)->GetTransform()->Position();
        Thief()->GetTransform()->SetPosition(engine::Vector3(door.x, ThiefAt().y, door.z - 0.6f));
    }
    // The thief caught by a police's radar, as its trigger would tell it.
    void Catch(int police) { Thief()->OnTriggerEnter(Police(police)->GetComponent<engine::Collider>()); }

    // ---- A finger ----
    void Press() {
        engine::Vector3 s = Camera()->WorldToScreenPoint(ThiefAt());
        _finger = engine::Vector2(s.x, s.y);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        Frame();
    }
    // Moves the finger by whole-pixel steps (one a frame) until the drawer stands over a stage point.
    void DragTo(int stage, float x, float z, double seconds = 5.0) {
        engine::Vector3 target = World(stage, x, z);
        StepUntil(
            [&] {
                engine::Vector3 at = Drawer()->GetTransform()->Position();
                engine::Vector2 gap(target.x - at.x, target.z - at.z);
                if (gap.Magnitude() < 0.1f || !Drawer()->_enable) return true;
                float follow = engine::Mathf::Clamp01(engine::Time::UnscaledDeltaTime() * Drawer()->_smooth);
                // The line runs under the finger: the screen distance to the target, less the smoothing.
                engine::Vector3 from = Camera()->WorldToScreenPoint(at);
                engine::Vector3 to = Camera()->WorldToScreenPoint(engine::Vector3(target.x, at.y, target.z));
                engine::Vector2 pixels =
                    engine::Vector2(to.x - from.x, to.y - from.y) / (follow > 0 ? follow : 1.0f);
                if (pixels.Magnitude() > 20.0f) pixels = pixels.Normalized() * 20.0f;
                _finger = _finger + pixels;
                engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
                return false;
            },
            seconds);
    }
    void Lift() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        Frame();
    }

    // ---- The level's own script ----
    // Plays the level's solution (or its losing strokes) until the play ends,
    // the thief is caught or `seconds` of game time passed.
    void PlayScript(bool win, double seconds = 60.0) {
        _player = std::make_unique<DEC::DrawEscapeScriptedPlayer>(*Game(), win);
        StepUntil(
            [&] {
                if (_finished.has_value() || (Thief() && Thief()->IsCaught)) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    // Plays the script until stage `stage` begins and its drawer takes input.
    bool PlayUntilStage(int stage, double seconds = 60.0) {
        _player = std::make_unique<DEC::DrawEscapeScriptedPlayer>(*Game(), true);
        return StepUntil(
            [&] {
                if (Level()->CurrentStageIndex() == stage && Drawer() && Drawer()->HasInput() &&
                    !engine::Tween::IsTweening(engine::Ref<engine::Object>(Camera()->GetGameObject())))
                    return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<DEC::DrawEscapeScriptedPlayer> _player;
    std::optional<bool> _finished;
    engine::Vector2 _finger;
};

} // namespace heist::testing
