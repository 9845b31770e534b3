/*
 * Builds a small playable range in code and drives it from tests. A test may change the shared
 * setup; Start then registers the builder as a scene, loads it, hooks up the result watching and
 * steps one frame, and StartAiming also waits out the delay before control. From there the gesture
 * helpers raise press, drag and lift on the drag input, and the accessors reach the live objects
 * from the game through its controller to the player. The scene builder takes no arguments and
 * reads the setup while the scene loads, so a change must come after SetUp, which resets it, and
 * before Start.
 */
#pragma once
// MatchAndFlick's rules alone, headless on the stepped clock: a bare range
// built here (five barrels in the aim plane z = 10, a miss volume just
// behind it unless left out, the path's three points, the flying match on
// its follower, the crosshair with its colours, the hand, the drag input)
// and the Manipulator that activates it. Pointer events are raised on the
// drag input directly; a pixel of delta moves the aim by the frame time.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Spline.h"
#include "engine/extras/SplineFollower.h"
#include "engine/extras/SplineRenderer.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Input/DragInputHandler.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/MatchAndFlickTypes.h"
#include "minigames/MatchAndFlick/MatchTrigger.h"
#include "minigames/MatchAndFlick/MissTrigger.h"
#include "minigames/MatchAndFlick/PlayerController.h"
#include "minigames/MatchAndFlick/SplineController.h"
#include "minigames/MatchAndFlick/TargetColorChanger.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

#include "tests/minigames/shared/MiniGameRig.h"

#include <string>
#include <vector>

namespace heist::testing {

namespace MF = MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts;

struct MatchAndFlickRigSetup {
    // When false, no miss volume is built, so a match flicked at an empty spot touches nothing and
    // has to be ended by the flight itself.
    bool MissVolume = true;
};

// Returns a reference to one function-local static, the same object in each source file that
// includes this header. It carries a test's choice to the scene builder, which is called without
// arguments.
inline MatchAndFlickRigSetup& FlickRigSetup() {
    static MatchAndFlickRigSetup setup;
    return setup;
}

// Barrels, aim point and path end share this depth, so x and y alone decide what a flick meets.
inline constexpr float RigAimZ = 10.0f;
// Barrel centres, 1 x 1 x 1 boxes in the aim plane.
inline const std::vector<engine::Vector2>& RigBarrels() {
    // The order matters: an index here is also the barrel's number in Barrel(i). Barrel 1 at (0,
    // 1) covers y 0.5 to 1.5 and barrel 4 at (0, 3) covers y 2.5 to 3.5, which leaves a gap around
    // the starting aim at (0, 2).
    static const std::vector<engine::Vector2> spots = {{-2, 1}, {0, 1}, {2, 1}, {-2, 3}, {0, 3}};
    return spots;
}
// The aim point at the start, and a spot with no barrel.
inline constexpr engine::Vector2 RigAimStart{0, 2};
// Two units clear of the nearest boxes: barrel 2 ends at y 1.5 and barrel 4 at x 0.5. It also lies
// inside the aim limits set below, so a drag can reach it exactly.
inline constexpr engine::Vector2 RigEmptySpot{2.5f, 3.5f};

// Creates the parts and links their fields by hand. Parts that refer to each other must exist
// first, so the aim and the path come before the controllers that hold them.
inline void BuildMatchAndFlickRigScene() {
    using engine::GameObject;
    using engine::Ref;
    using engine::Vector3;
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    GameObject* root = GameObject::Create("MatchAndFlick");
    // The root stays off while parts are added and linked, and is turned on only after the last
    // link, so the game is not active half wired.
    root->SetActive(false);
    auto* game = root->AddComponent<MF::MatchAndFlickMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::MatchAndFlick;
    auto* controller = root->AddComponent<MF::MatchAndFlickController>();
    game->_controller = controller;
    controller->_gameCamera = GameObject::Create("Camera", root)->AddComponent<engine::Camera>();
    GameObject* finish = GameObject::Create("Finish", root);
    controller->_finishAnimator = finish->AddComponent<engine::Animator>();

    for (size_t i = 0; i < RigBarrels().size(); ++i) {
        GameObject* barrel = GameObject::Create("Barrel" + std::to_string(i), root);
        // Index i places and names the barrel, which keeps the creation order equal to the order
        // of RigBarrels.
        barrel->GetTransform()->SetPosition(Vector3(RigBarrels()[i].x, RigBarrels()[i].y, RigAimZ));
        barrel->AddComponent<engine::BoxCollider>();
        auto* target = barrel->AddComponent<MF::TargetTrigger>();
        target->_targetAnimator = barrel->AddComponent<engine::Animator>();
    }
    if (FlickRigSetup().MissVolume) {
        GameObject* miss = GameObject::Create("Miss", root);
        // The volume is 1 deep and centred at z 10.45, so it starts at 9.95, while the barrels'
        // fronts are at 9.5. A match coming from z 0 therefore meets a barrel first, yet still
        // enters the volume before its path ends at z 10.
        miss->GetTransform()->SetPosition(Vector3(0, 2, RigAimZ + 0.45f));
        auto* box = miss->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Spans x from -5 to 5 and y from -2 to 6, wider than the aim limits on each side, so no
        // aim point lets a match pass beside it.
        box->SetSize(Vector3(10, 8, 1));
        miss->AddComponent<MF::MissTrigger>();
    }

    GameObject* aim = GameObject::Create("LookTarget", root);
    aim->GetTransform()->SetPosition(Vector3(RigAimStart.x, RigAimStart.y, RigAimZ));
    // A child of the aim point, so it moves along with each drag and its collider tests the spot
    // being aimed at.
    GameObject* crosshair = GameObject::Create("Crosshair", aim);
    auto* sight = crosshair->AddComponent<engine::SphereCollider>();
    sight->SetIsTrigger(true);
    // Kept small so that the colour follows the centre of the sight: between two barrels, half a
    // unit from each, it touches neither.
    sight->SetRadius(0.05f);
    auto* sprite = crosshair->AddComponent<engine::SpriteRenderer>();
    auto* colours = crosshair->AddComponent<MF::TargetColorChanger>();
    colours->_spriteRenderer = sprite;
    colours->_normalColor = engine::Color::White();
    colours->_targetColor = engine::Color(1, 0, 0, 1);
    // Starts in the normal colour, so a red crosshair in a test can only come from a change made
    // during play.
    sprite->Color = colours->_normalColor;

    GameObject* path = GameObject::Create("Path", root);
    // P1 is given no position and stays at its parent's origin, which is where the match rests and
    // where its flight starts.
    GameObject* p1 = GameObject::Create("P1", path);
    GameObject* p2 = GameObject::Create("P2", path);
    GameObject* p3 = GameObject::Create("P3", path);
    // Half a unit above the starting aim point and halfway in depth. That is the same bend the
    // tracer gives the path later, and the depth of 5 is the one it must keep.
    p2->GetTransform()->SetPosition(Vector3(0, 2.5f, 5));
    p3->GetTransform()->SetPosition(Vector3(RigAimStart.x, RigAimStart.y, RigAimZ));
    auto* spline = path->AddComponent<engine::Spline>();
    // The order is start, bend, end. The spline controller below gets the same three transforms,
    // so moving a point reshapes the path that the match flies.
    spline->SetControlPoints({Ref<engine::Transform>(p1->GetTransform()),
                              Ref<engine::Transform>(p2->GetTransform()),
                              Ref<engine::Transform>(p3->GetTransform())});
    // The drawn line has an object of its own, so it can be hidden at the end of the game without
    // turning off the path.
    GameObject* lineObject = GameObject::Create("Line", root);
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    auto* drawn = lineObject->AddComponent<engine::SplineRenderer>();
    drawn->SetSpline(spline);
    drawn->SetLine(line);

    GameObject* match = GameObject::Create("Match", root);
    auto* follower = match->AddComponent<engine::SplineFollower>();
    follower->SetSpline(spline);
    // With no speed the match rests at the start of the path until a flick sets the flight speed.
    follower->Speed = 0;
    auto* tip = match->AddComponent<engine::SphereCollider>();
    tip->SetIsTrigger(true);
    tip->SetRadius(0.1f);
    auto* matchTrigger = match->AddComponent<MF::MatchTrigger>();
    matchTrigger->_colorChanger = colours;
    // The visible model is a child, so it can be hidden while the match object, with its follower
    // and trigger, stays active.
    GameObject* flying = GameObject::Create("Flying", match);

    auto* splineController = path->AddComponent<MF::SplineController>();
    splineController->follower = follower;
    splineController->_lookTarget = aim->GetTransform();
    splineController->_point1 = p1->GetTransform();
    splineController->_point2 = p2->GetTransform();
    splineController->_point3 = p3->GetTransform();

    GameObject* input = GameObject::Create("Input", root);
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

    GameObject* hand = GameObject::Create("Hand", root);
    // Off the line from the origin to the aim point, so the hand has to turn to look at the aim.
    hand->GetTransform()->SetPosition(Vector3(0, 0.5f, 0));
    GameObject* held = GameObject::Create("HeldMatch", hand);
    auto* player = root->AddComponent<MF::PlayerController>();
    player->_modelParent = hand->GetTransform();
    player->_modelAnimator = hand->AddComponent<engine::Animator>();
    player->_lookTarget = aim->GetTransform();
    player->_splineController = splineController;
    player->_matchTrigger = matchTrigger;
    player->_matchModel = flying;
    player->_animatorMatchModel = held;
    player->_crosshair = crosshair;
    player->_splineRenderer = drawn;
    // PixelsFor divides by the frame time alone, so it is right only while this speed is 1.
    player->_smoothSpeed = 1.0f;
    // The limits are x from -3 to 3 and y from 0 to 4. They contain the barrel centres and the
    // empty spot, and a drag past them stops at the edge.
    player->_xClampMin = -3;
    player->_xClampMax = 3;
    player->_yClampMin = 0;
    player->_yClampMax = 4;
    controller->_playerController = player;
    root->SetActive(true);

    // Created after the root is on and outside it, so it takes hold of a game that is already
    // fully linked.
    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

// Fixture for tests that play on the range. Its helpers that assert return void because the ASSERT
// macros need that, and a failed one leaves only the helper, not the calling test.
class MatchAndFlickRig : public MiniGameRig {
public:
    void SetUp() override {
        MiniGameRig::SetUp();
        MF::RegisterMatchAndFlickTypes();
        // Puts the miss volume back, since the setup is static and a test that left it out would
        // otherwise change the next one.
        FlickRigSetup() = {};
    }

    // Loads a new range each time it is called, so a test can run several games as long as it
    // resets the fixture between them.
    void Start() {
        engine::SceneManager::RegisterScene("MatchAndFlickRig", [] { BuildMatchAndFlickRigScene(); });
        engine::SceneManager::LoadSceneNow("MatchAndFlickRig");
        ASSERT_NE(Game(), nullptr);
        // Watching begins before the first frame is stepped, so no score or finish of the play can
        // go unrecorded.
        Watch(*Game());
        Frame();
    }
    // Started and past the 0.1 s before control.
    void StartAiming() {
        Start();
        // The extra 0.05 s takes the clock clearly past the delay, so control does not depend on
        // which frame the delay ends in.
        Seconds(MF::MatchAndFlickController::ControlDelaySeconds + 0.05);
        ASSERT_TRUE(Player()->ControlStarted());
    }

    // Searches the scene on each call instead of keeping a pointer, so after another Start it
    // gives the new game and not one from an unloaded scene.
    MF::MatchAndFlickMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<MF::MatchAndFlickMinigameManager>(true);
    }
    MF::MatchAndFlickController* Controller() const { return Game()->Controller(); }
    MF::PlayerController* Player() const { return Controller()->Player(); }
    GameMechBehaviours::GameItems::DragInputHandler* Input() const {
        return Controller()->_inputHandler.Get();
    }
    engine::Transform* Aim() const { return Player()->_lookTarget.Get(); }
    // Relies on the children being listed in the order they were created, which makes Barrel(i)
    // the one standing at RigBarrels()[i].
    MF::TargetTrigger* Barrel(int i) const {
        return Game()->GetGameObject()->GetComponentsInChildren<MF::TargetTrigger>(true)[size_t(i)];
    }
    engine::SpriteRenderer* CrosshairSprite() const {
        return Player()->Crosshair()->GetComponent<engine::SpriteRenderer>();
    }
    engine::SplineFollower* Follower() const { return Player()->GetSplineController()->follower.Get(); }

    static engine::PointerEventData Data(engine::Vector2 delta) {
        engine::PointerEventData data;
        // Press, drag and lift share one pointer id, so they read as a single finger.
        data.PointerId = 0;
        data.Delta = delta;
        return data;
    }
    // Pixels that move the aim by `by` in one event of this frame (smooth speed 1).
    static engine::Vector2 PixelsFor(engine::Vector2 by) { return by / engine::Time::DeltaTime(); }

    // Press and lift carry no movement; only a drag can move the aim.
    void Press() { Input()->PointerDownInput.Raise(Data({})); }
    void Drag(engine::Vector2 delta) { Input()->DragInput.Raise(Data(delta)); }
    void Lift() { Input()->PointerUpInput.Raise(Data({})); }
    // Drags the aim to `spot` in one step, then lifts the finger there.
    void FlickAt(engine::Vector2 spot) {
        // The drag is relative, so it is worked out from where the aim is now: from (0, 2) to
        // barrel 1 at (0, 1) it is (0, -1). No frame is stepped between press and lift, and a spot
        // outside the limits would be cut to the edge.
        engine::Vector3 at = Aim()->Position();
        Press();
        Drag(PixelsFor(spot - engine::Vector2(at.x, at.y)));
        Lift();
    }
    // Compares x and y only; the depth is left to the tests that care about it.
    void ExpectAimAt(engine::Vector2 spot) const {
        EXPECT_NEAR(Aim()->Position().x, spot.x, 1e-4f);
        EXPECT_NEAR(Aim()->Position().y, spot.y, 1e-4f);
    }
    // Flicks at the spot and steps until that match is spent.
    void ShootAt(engine::Vector2 spot) {
        // Read before the flick, so the wait works at any point of the game: it ends as soon as
        // the count drops, whether by a hit or a miss, and gives up after 3 s.
        int before = Controller()->RemainShoots();
        FlickAt(spot);
        ASSERT_TRUE(StepUntil([&] { return Controller()->RemainShoots() < before; }, 3.0))
            << "the match flicked at (" << spot.x << ", " << spot.y << ") was never spent";
    }
};

} // namespace heist::testing
