/*
 * Builds a small rope scene in code and steps it frame by frame, so that tests can press, wait and
 * read what the thief did. Start stores the spec in RigWall, loads the scene and steps one frame;
 * the level builder reads that spec when the manager's template is built, so the spec has to be in
 * place before the load. The thief exists only after that frame, which is why his events are
 * attached last. The handlers then fill the fixture's counters and _finished, which the tests
 * read.
 */
#pragma once
// RopeDrop's rules alone, headless on the stepped clock: a bare level built
// here (no content) with the wall at RigWall().WallZ, the thief (trigger
// box, model with its event relay), his rope from the roof, the camera rig
// riding on him and its win pose, and whatever obstacles, coins and finish
// line the rig's spec places on the wall; the Manipulator activates it.
// Tests press and lift through the input's own events; there are no clips,
// so a test raises the model's "Die" and "Won" as their clips would.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/extras/Rope.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropCollision.h"
#include "minigames/RopeDrop/RopeDropInput.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace RD = ::RopeDrop;

// Y is a height in the level, while Z is an offset from the wall: with WallZ 5 and Z -4 the thing
// stands at z 1.
struct RigThing {
    RD::CollisionTypes Type = RD::CollisionTypes::Die;
    float Y = -20;
    float Z = 0;
};

struct RigSpec {
    float WallZ = 0;
    std::vector<RigThing> Things;
};

// Shared between the fixture and the level builder, because the template's callable takes no
// arguments. An inline function's static is one object across all test files.
inline RigSpec& RigWall() {
    static RigSpec spec;
    return spec;
}

inline constexpr float RigModelY = 1.0f;
inline constexpr float RigRoofY = 30.0f;
inline const engine::Vector3 RigWinPose{40, -80, -30};

// The position is local to the parent, so a node under the thief moves with him.
inline engine::GameObject* RigNode(const std::string& name, engine::GameObject* parent,
                                   const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

inline engine::BoxCollider* RigTrigger(engine::GameObject* go, const engine::Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// The spec's things are created before the thief, rope and win pose, so they are the root's first
// children in spec order. The coin test relies on this when it takes GetChild(0).
inline engine::GameObject* BuildRigLevel() {
    const RigSpec& spec = RigWall();
    engine::GameObject* root = engine::GameObject::CreateDetached("RigLevel");
    auto* data = root->AddComponent<RD::RopeDropLevelData>();
    int n = 0;
    for (const RigThing& t : spec.Things) {
        engine::GameObject* go = RigNode("Thing" + std::to_string(n++), root, {0, t.Y, spec.WallZ + t.Z});
        // The finish line is 40 deep, 20 to each side of its z, so it also meets a thief who is 15
        // out from the wall at full swing.
        RigTrigger(go, t.Type == RD::CollisionTypes::FinishLine ? engine::Vector3(10, 1, 40)
                                                                : engine::Vector3(4, 2, 1));
        auto* collision = go->AddComponent<RD::RopeDropCollision>();
        collision->CollisionType = t.Type;
        collision->_particleSystem = RigNode("Sparkle", go);
        // Starts inactive so that a test can tell a touch from ActiveSelf turning true.
        collision->_particleSystem->SetActive(false);
    }
    engine::GameObject* thief = RigNode("Thief", root, {0, 0, spec.WallZ});
    RigTrigger(thief, {1, 2, 1});
    auto* character = thief->AddComponent<RD::RopeDropCharacter>();
    engine::GameObject* model = RigNode("Model", thief, {0, RigModelY, 0});
    character->_animator = model->AddComponent<engine::Animator>();
    character->_animEventTriggerDetector = model->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto* puff = RigNode("Puff", thief)->AddComponent<engine::ParticleSystem>();
    puff->Main.PlayOnAwake = false;
    puff->Main.Looping = false;
    puff->Main.MaxParticles = 1000;
    // With emission, looping and play on awake all off, the puff emits nothing on its own.
    puff->Emission.Enabled = false;
    character->_puff = puff;
    engine::GameObject* rope = RigNode("Rope", root, {0, RigRoofY, spec.WallZ});
    auto* strand = RigNode("Strand", rope)->AddComponent<engine::Rope>();
    // Points 0 to 7 leave seven gaps of 30 / 7, about 4.29 each, which together span the 30 from
    // roof to wall start. The model hangs at 1, so the rope has about one unit of slack.
    strand->Build(8, RigRoofY / 7.0f);
    strand->AddAttachment(0, engine::Ref<engine::Transform>(rope->GetTransform()));
    // The lower end holds the model, not the thief's root. Once he is let go, only attachments to
    // the rope object may remain.
    strand->AddAttachment(7, engine::Ref<engine::Transform>(model->GetTransform()));
    character->_rope = rope;
    data->Character = character;
    engine::GameObject* follow = RigNode("Follow", thief);
    data->CameraFollowTransform = follow->GetTransform();
    engine::GameObject* rigObject = RigNode("RopeCamera", follow);
    auto* rig = rigObject->AddComponent<RD::RopeDropCamera>();
    rig->_animator = rigObject->AddComponent<engine::Animator>();
    // Has to stay the rig's first child: the win test reads the camera's place through
    // GetChild(0).
    engine::GameObject* cam = RigNode("Cam", rigObject, {20, 0, -10});
    data->Camera = cam->AddComponent<engine::Camera>();
    data->RopeCamera = rig;
    // Placed under the level root and not under the thief, so the pose stays put while he
    // descends.
    rig->_cameraWinTransform = RigNode("Win", root, RigWinPose)->GetTransform();
    return root;
}

inline void BuildRigScene() {
    engine::GameObject* root = engine::GameObject::Create("RopeDrop");
    // Switched off before the manager is added, so its levels, canvas and input are wired by the
    // time the game is activated.
    root->SetActive(false);
    auto* game = root->AddComponent<RD::RopeDropMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::RopeEscape;
    game->_hasFailScreen = true;
    // The callable runs when the level is instantiated, not here, and reads RigWall at that
    // moment.
    game->_levels.push_back(engine::Template("RopeDropRigLevel", [] { return BuildRigLevel(); }));
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* input = engine::GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>();
    game->_inputManager = input->AddComponent<RD::RopeDropInput>();
    // A separate root object, since a child of the inactive game would be inactive too.
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = 0;
}

class RopeDropRig : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    // Tests that loop over cases call TearDown and SetUp themselves. That renews the engine and
    // the spec, but the counters and _finished below keep their values.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        RigWall() = {};
    }
    void TearDown() override {
        // The engine goes first, so that nothing it destroys can change the static state after the
        // reset.
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // The game's events are attached before the first frame, the thief's after it, once the level
    // is built. A failed assert here leaves only Start, not the calling test.
    void Start(RigSpec spec = {}) {
        RigWall() = std::move(spec);
        engine::SceneManager::RegisterScene("RopeDropRig", [] { BuildRigScene(); });
        engine::SceneManager::LoadSceneNow("RopeDropRig");
        ASSERT_NE(Game(), nullptr);
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
        ASSERT_NE(Thief(), nullptr) << "the level was built at activation";
        Thief()->CloseTuto.Attach([this] { ++TutoClosings; });
        Thief()->Died.Attach([this] { ++Deaths; });
        Thief()->Won.Attach([this] { ++Wins; });
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }
    // Game time until pred holds, stepping frame by frame; -1 when it never does.
    double TimeUntil(const std::function<bool()>& pred, double seconds = 5.0) {
        // The condition is tested before each step, so one that already holds gives 0 and one that
        // needs 30 frames gives 30 * Dt.
        for (double t = 0; t <= seconds; t += Dt) {
            if (pred()) return t;
            Frame();
        }
        return -1;
    }

    RD::RopeDropMinigameManager* Game() const {
        // Passing true includes inactive objects, which Start needs because it looks the game up
        // before activation. Looking it up on each call also avoids a stale pointer after a
        // restart.
        return engine::Scene::FindObjectOfType<RD::RopeDropMinigameManager>(true);
    }
    // Null until the level is built; At and Strand use the result unchecked, so they are for use
    // after Start.
    RD::RopeDropCharacter* Thief() const { return Game() ? Game()->Character() : nullptr; }
    RD::RopeDropInput* Input() const { return Game()->_inputManager.Get(); }
    engine::Vector3 At() const { return Thief()->GetTransform()->Position(); }
    void Press() { Input()->Selected.Raise(); }
    void Lift() { Input()->Released.Raise(); }
    engine::Rope* Strand() const {
        // Relies on the strand being the first child of the rope object, as BuildRigLevel makes
        // it.
        return Thief()->_rope->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Rope>();
    }

    std::unique_ptr<EngineHarness> _engine;
    // Empty until the game raises Finished, so a test can tell "not over yet" from a loss, which
    // is false.
    std::optional<bool> _finished;
    int Score = 0;
    int TutoClosings = 0;
    int Deaths = 0;
    int Wins = 0;
};

} // namespace heist::testing
