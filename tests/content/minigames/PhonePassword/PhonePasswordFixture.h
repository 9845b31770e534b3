/*
 * Puts one phone game alone in a scene and gives tests a simulated finger to work it with. SetUp
 * must run before Start, because Start loads the scene and then steps the engine that SetUp
 * created. The finger helpers need Start in turn, since they ask the live manager where its
 * circles are. Results come back through the manager's Scored and Finished events, which Start
 * attaches and which fill Scores, FinishedWith and the two timestamps. Every injected touch is
 * followed by one engine frame, so the game handles touches one at a time and in order.
 */
#pragma once
// PhonePassword under the minigame harness, headless on the stepped clock:
// the minigame's template, the Manipulator that activates it, and a finger
// that presses, moves and lifts over its circles and buttons.
#include "content/HeistContent.h"
#include "content/minigames/PhonePassword/PhonePasswordScriptedPlayer.h"
#include "content/minigames/PhonePassword/PhonePasswordTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;
namespace PPC = heist::content::phonepassword;

// If no manager comes out of the template, the scene is left without a Manipulator. Game() then
// finds nothing, and Start reports that through its own assertion.
inline void BuildPhonePasswordScene() {
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(PPC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<PP::PhonePasswordMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

class PhonePasswordFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        Scores.clear();
        FinishedWith.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was built on a reference to the scene's manager, so it goes before the engine
        // that runs the scene.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Loads the phone and waits until its pattern page takes the finger.
    void Start() {
        engine::SceneManager::RegisterScene("PhonePasswordAlone", BuildPhonePasswordScene);
        engine::SceneManager::LoadSceneNow("PhonePasswordAlone");
        // Leaves Start before the manager is dereferenced below. A fatal assertion returns only
        // from the function it stands in, so the calling test still runs on.
        ASSERT_NE(Game(), nullptr) << "the PhonePassword template did not build";
        Game()->Scored.Attach([this](int amount, auto) {
            Scores.push_back(amount);
            ScoredAt = engine::Time::ScaledTimeAsDouble();
        });
        Game()->Finished.Attach([this](bool won, auto) {
            FinishedWith = won;
            FinishedAt = engine::Time::ScaledTimeAsDouble();
        });
        ASSERT_TRUE(_engine->StepUntil(
            [&] { return Game()->_phone->ActiveInHierarchy() && Line()->HasStarted(); }, 5))
            << "the intro hands the phone over";
        _engine->Frames(2);
    }
    // Checks done before each step, so the player makes no further move once the condition holds.
    // False means the time ran out first.
    bool PlayScript(bool backward, const std::function<bool()>& done, double seconds = 30) {
        _player = std::make_unique<PPC::PhonePasswordScriptedPlayer>(*Game(), backward);
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    // Searches the scene on each call instead of keeping a pointer, so it stays right when a test
    // tears down and starts again. It is null until a scene with the game is loaded.
    PP::PhonePasswordMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<PP::PhonePasswordMinigameManager>(true);
    }
    PP::LockLineManager* Line() const { return Game()->_lockLineManager.Get(); }
    PP::LockPasswordManager* Pin() const { return Game()->_lockPasswordManager.Get(); }
    engine::Vector2 Screen(engine::Component* c) const {
        engine::Vector3 s = Game()->MiniGameCamera()->WorldToScreenPoint(c->GetTransform()->Position());
        return {s.x, s.y};
    }
    // The id is a zero-based position in CircleIdentifiers and must lie within it.
    engine::Vector2 CircleOnScreen(int id) const {
        return Screen(Line()->CircleIdentifiers[size_t(id)].Get());
    }
    // Counts texels with any alpha at all, so zero means that nothing of a stroke is left.
    int PaintedTexels() const {
        int n = 0;
        for (auto& p : Line()->_paintableTexture->Working()->GetPixels())
            n += p.a > 0;
        return n;
    }

    // ---- A finger ----
    void Press(engine::Vector2 at) {
        _finger = at;
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        _engine->Frame();
    }
    // Moves in steps of at most pixelsPerFrame and lands exactly on the target. A 100 pixel gap at
    // 9 per frame takes eleven full steps to 99 and a twelfth for the last pixel. A zero gap still
    // sends one Moved touch. The 400 rounds bound the loop, which gives a reach of 3600 pixels at
    // the default speed.
    void MoveTo(engine::Vector2 at, float pixelsPerFrame = 9) {
        for (int i = 0; i < 400; ++i) {
            engine::Vector2 gap = at - _finger;
            bool arrived = gap.Magnitude() <= pixelsPerFrame;
            _finger = arrived ? at : _finger + gap.Normalized() * pixelsPerFrame;
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
            _engine->Frame();
            if (arrived) return;
        }
    }
    void Lift() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        _engine->Frame();
    }
    // Leaves the finger down after the last circle, so the caller decides when to Lift. The list
    // must hold at least one id, because front() is read first.
    void DrawThrough(const std::vector<int>& ids) {
        Press(CircleOnScreen(ids.front()));
        for (size_t i = 1; i < ids.size(); ++i)
            MoveTo(CircleOnScreen(ids[i]));
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<PPC::PhonePasswordScriptedPlayer> _player;
    std::vector<int> Scores;
    // Empty until the Finished event arrives, which keeps "not finished yet" apart from "finished
    // and lost".
    std::optional<bool> FinishedWith;
    double ScoredAt = 0, FinishedAt = 0;
    engine::Vector2 _finger;
};

} // namespace heist::testing
