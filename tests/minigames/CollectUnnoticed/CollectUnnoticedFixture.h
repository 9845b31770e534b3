/*
 * Builds a small shop for CollectUnnoticed out of plain engine objects and drives it frame by
 * frame, so tests can check the rules without assets or a window. Start registers a scene whose
 * builder makes the shop and a Manipulator pointing at it, loads that scene, and then attaches the
 * listeners that record scores and the outcome. Touches are given as world points, turned into
 * pixels by the game's own camera, and take effect in the frame stepped right after them. The
 * engine keeps its state in statics, so SetUp and TearDown both reset it, and a shop must be
 * started before the accessors are used.
 */
#pragma once
// CollectUnnoticed alone, headless on the stepped clock, on a shop built in
// code from bare engine parts: a camera looking straight down, one level
// with an owner (his clips' events raised by hand through his relay), items
// in a row on the plane y = 0.2 and a bag (a box of solid walls) at +x. The
// Manipulator activates it; touches go in as a finger would.
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/CollectUnnoticed/CollectUnnoticedTypes.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace heist::testing {

// The knobs a test may turn. LookingDuration goes to the level and StartOverDelay to the owner,
// while Seed fixes the owner's draws so that a run can be repeated. Keep Items at three or fewer:
// a fourth would stand at x = 2.5 and overlap the bag's left wall.
struct ShopSpec {
    int Items = 3;
    float LookingDuration = 0.5f;
    float StartOverDelay = 1.0f;
    std::uint32_t Seed = 7;
};

// Half the height of an item's 0.4 box, so items rest with their undersides at y = 0. The carry
// test adds the raise height to this value.
inline constexpr float ShopItemY = 0.2f;
// Both the level's drop point and the bag's place come from this constant, so moving it moves the
// two together. It must stay inside the clamp box set below.
inline const engine::Vector3 ShopDropPoint(3.0f, 1.5f, 0.0f);

// Returns a detached root that the caller has to instantiate. The root is switched off before its
// first component goes on, so the pointers and numbers below are filled in on an inactive
// hierarchy.
inline engine::GameObject* BuildShopInCode(const ShopSpec& s) {
    using engine::GameObject;
    using engine::Vector3;
    // The position is local to the parent. Bag walls are therefore given relative to the bag,
    // while children of the unmoved nodes read as world positions.
    auto at = [](const std::string& name, GameObject* parent, const Vector3& p) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->SetLocalPosition(p);
        return go;
    };
    auto solid = [&](const std::string& name, GameObject* parent, const Vector3& p, const Vector3& size) {
        at(name, parent, p)->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    GameObject* root = GameObject::CreateDetached("CollectUnnoticed");
    root->SetActive(false);
    auto* game = root->AddComponent<CollectUnnoticed_Minigame>();
    game->_gameType = Managers::MiniGameTypes::CollectUnnoticed;
    game->_hasFailScreen = true;
    // The camera hangs 12 above the origin and is pitched 90 degrees to look down, so x and z on
    // the table spread over the screen.
    GameObject* cameraObject = at("Camera", root, Vector3(0, 12, 0));
    cameraObject->GetTransform()->SetEulerAngles(Vector3(90, 0, 0));
    game->_camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->_canvas = canvasObject->AddComponent<engine::ui::Canvas>();

    // The bag: a floor and four walls round the spot under the drop point.
    GameObject* bag = at("Bag", root, Vector3(ShopDropPoint.x, 0, ShopDropPoint.z));
    // The floor is 0.2 thick and centred at -0.1, which puts its top at y = 0, level with the
    // undersides of the items.
    solid("Bottom", bag, Vector3(0, -0.1f, 0), Vector3(1.2f, 0.2f, 1.2f));
    // Walls reach from y = -0.1 to 0.9, so an item arriving at the drop point, 1.5 up, is above
    // the rim and can fall in. Between the inner faces there is 1.1 of room for a 0.4 item.
    solid("WallL", bag, Vector3(-0.6f, 0.4f, 0), Vector3(0.1f, 1.0f, 1.2f));
    solid("WallR", bag, Vector3(0.6f, 0.4f, 0), Vector3(0.1f, 1.0f, 1.2f));
    solid("WallF", bag, Vector3(0, 0.4f, -0.6f), Vector3(1.2f, 1.0f, 0.1f));
    solid("WallB", bag, Vector3(0, 0.4f, 0.6f), Vector3(1.2f, 1.0f, 0.1f));

    GameObject* gameplayObject = GameObject::Create("Gameplay", root);
    auto* gameplay = gameplayObject->AddComponent<CollectUnnoticed_Gameplay>();
    game->_gamePlay = gameplay;
    GameObject* levelObject = GameObject::Create("Level", gameplayObject);
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<CollectUnnoticed_Level>();
    level->_lookingDuration = s.LookingDuration;
    level->_bagDropPoint = at("Drop", levelObject, ShopDropPoint)->GetTransform();
    // The box a carried item is held to. The drop point at x = 3 lies inside it, half a unit short
    // of the right edge.
    level->LeftClamp = -3.0f;
    level->RightClamp = 3.5f;
    level->BackClamp = -2.0f;
    level->ForwardClamp = 2.0f;
    gameplay->_levels.push_back(level);

    GameObject* ownerObject = GameObject::Create("Owner", levelObject);
    auto* owner = ownerObject->AddComponent<CollectUnnoticed_Owner>();
    // The relay is kept on the owner so that tests can raise clip events themselves; no animation
    // plays here to raise them.
    owner->_animEvent = ownerObject->AddComponent<Utilities::AnimEventTriggerDetector>();
    owner->_suspectSign = GameObject::Create("Sign", ownerObject);
    owner->_startOverDelay = s.StartOverDelay;
    // Two variations stand for the clips LookBehind1 and LookBehind2, the set of names the looks
    // test expects.
    owner->_animVariationCount = 2;
    owner->_seed = s.Seed;
    level->_owner = owner;

    // Items stand 1.5 apart from x = -2, so three of them are at -2, -0.5 and 1. With 0.4 boxes
    // they never overlap, and a touch at one centre cannot hit its neighbour.
    for (int i = 0; i < s.Items; ++i) {
        GameObject* go =
            at("Item" + std::to_string(i), levelObject, Vector3(-2.0f + 1.5f * float(i), ShopItemY, 0));
        auto* item = go->AddComponent<CollectUnnoticed_Item>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.4f, 0.4f, 0.4f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        // The bag walls are only 0.1 thick. Continuous detection keeps a fast item from passing
        // through one between two physics steps.
        body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
        go->AddComponent<InputEventHandler>();
        item->_body = body;
        item->_collider = box;
        level->_items.push_back(item);
    }
    return root;
}

class CollectUnnoticedFixture : public ::testing::Test {
public:
    // One sixty-fourth is exact in binary, so adding up frames brings no rounding drift into the
    // timing checks.
    static constexpr double Dt = 1.0 / 64.0;

    // Clears what an earlier test may have left in the engine's statics: running routines, tweens,
    // the clock, held touches and settings. Random is seeded with a fixed number, so draws from it
    // repeat whatever order the tests run in.
    static void ResetEngine() {
        engine::Routines::StopAll();
        engine::Tween::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        engine::Application::Reset();
        engine::Random::InitState(1);
    }
    // Modules and types go in after the resets and before any scene is built. The recorded results
    // are cleared here too, because a test may call TearDown and SetUp itself to get a second
    // clean run within one body.
    void SetUp() override {
        GameManager::ResetStaticState();
        ResetEngine();
        engine::Host::InstallModules();
        RegisterCollectUnnoticedTypes();
        _finished.reset();
        Scores.clear();
    }
    void TearDown() override {
        ResetEngine();
        GameManager::ResetStaticState();
    }

    void Start(ShopSpec spec = {}) {
        // The spec is captured by value because the builder is stored and runs later, inside
        // LoadSceneNow.
        engine::SceneManager::RegisterScene("CollectUnnoticedAlone", [spec] {
            engine::Ref<engine::GameObject> root = engine::Instantiate(
                engine::Template("Test.CollectUnnoticed", [spec] { return BuildShopInCode(spec); }));
            auto* game = root ? root->GetComponent<CollectUnnoticed_Minigame>() : nullptr;
            engine::GameObject* harness = engine::GameObject::Create("Manipulator");
            auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            // The Manipulator is a separate object outside the shop's root. The root starts
            // inactive, and a child of it would be inactive as well.
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = 0;
        });
        engine::SceneManager::LoadSceneNow("CollectUnnoticedAlone");
        ASSERT_NE(Game(), nullptr);
        // Listeners are attached after the load and before the first frame, so they see what is
        // raised from that frame on. Finished keeps the last outcome, while Scored keeps each
        // amount.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }

    void Frame() { engine::Engine::Step(Dt); }
    void Frames(int n) { engine::Engine::StepFrames(n, Dt); }
    // Rounds to the nearest whole frame, so the time stepped can be off by half a frame: 0.45 s is
    // 28.8 frames and steps 29, or 0.453 s. Checks close to a deadline need more slack than that.
    void Seconds(double s) { Frames(int(s / Dt + 0.5)); }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no time. The default five seconds are 320 frames.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (int i = 0; i < int(seconds / Dt); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = Game()->MiniGameCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger down on item i (and a frame for the press to land).
    void Press(int i, int finger = 0) {
        // Aims at where the item is now, so it also works on one that has moved. The touch stays
        // down until an Ended with the same finger, which is how several items are held at once.
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began,
                                   ScreenOf(Item(i)->GetTransform()->Position()));
        Frame();
    }
    void DragTo(const engine::Vector3& world, int finger = 0) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Moved, ScreenOf(world));
        Frame();
    }
    void Lift(int finger = 0) {
        // The touch ends at item 0's place whichever item the finger pressed. The bagging test
        // lets go of item 1 this way, relying on the release point not deciding where an item
        // goes.
        auto* item = Item(0);
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended,
                                   ScreenOf(item->GetTransform()->Position()));
        Frame();
    }
    // The owner's clips: he faces the thief, or his turn back has ended.
    void OwnerFaces() { Owner()->_animEvent->OnAnimEvent("Warning"); }
    // Needs no frame to take effect on the owner's timer: the seed test reads the next delay
    // straight after this call.
    void OwnerTurnedBack() { Owner()->_animEvent->OnAnimEvent("Safe"); }
    // From the start: the first turn back, so the owner's back is to the thief.
    void StartSafe(ShopSpec spec = {}) {
        // The owner starts out watching, and a press then is an arrest at once. Tests about
        // picking items up begin here instead.
        Start(spec);
        OwnerTurnedBack();
        Frame();
    }

    // Looked up on each call and not cached, so it stays right after a test rebuilds the scene.
    CollectUnnoticed_Minigame* Game() const {
        return engine::Scene::FindObjectOfType<CollectUnnoticed_Minigame>(true);
    }
    CollectUnnoticed_Level* Level() const { return Game()->GamePlay()->CurrentLevel(); }
    CollectUnnoticed_Owner* Owner() const { return Level()->Owner(); }
    CollectUnnoticed_Item* Item(int i) const { return Level()->Items()[size_t(i)].Get(); }
    bool SignUp() const { return Owner()->_suspectSign->ActiveSelf(); }
    std::optional<bool> FinishedWith() const { return _finished; }

    std::vector<int> Scores;

private:
    // Empty until Finished is raised, which tells a game still running from one that ended in a
    // loss.
    std::optional<bool> _finished;
};

} // namespace heist::testing
