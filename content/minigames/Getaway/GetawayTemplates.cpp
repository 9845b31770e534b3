/*
 * Builds the whole minigame in code: the road files become RoadPlans, each plan becomes a road
 * template, and the minigame template holds those together with the camera, canvas, police and
 * player cars. The template functions capture their data by value and create objects when run.
 * Objects are tied together by filling the components' fields and by binding events to methods by
 * name. A road has to be built while a GetawayController instance exists, since its finish line
 * binds to it.
 */
#include "content/minigames/Getaway/GetawayTemplates.h"

#include "content/minigames/Getaway/GetawayArt.h"
#include "content/minigames/Getaway/GetawayHint.h"
#include "content/minigames/Getaway/GetawayLevelTag.h"
#include "content/minigames/Getaway/GetawayLives.h"
#include "content/minigames/Getaway/GetawayTouchArea.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/Getaway/AnimationParentAnimatorEvents.h"
#include "minigames/Getaway/CarAeroController.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "minigames/Getaway/ObstacleDispose.h"
#include "minigames/Getaway/PlayerController.h"
#include "minigames/Getaway/PlayerTriggerEventActivator.h"
#include "minigames/Getaway/PoliceController.h"
#include "minigames/Getaway/Skidmark.h"
#include "minigames/Getaway/SkidmarkTrailController.h"
#include "minigames/Getaway/TrafficCar.h"
#include "minigames/Getaway/TriggerMarkers.h"
#include "services/boot/ContentPath.h"

#include <cmath>

namespace heist::content::getaway {

namespace {

using namespace MiniGame::Getaway_Minigame::Getaway_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector3;

// Steep enough that the police behind the car and the road ahead share the view.
constexpr float CameraPitch = 45.0f;
// Three lanes of 2.6 give 3.9 to each side, and the 0.3 margin makes it 4.2.
constexpr float RoadHalfWidth = LaneWidth * LaneCount * 0.5f + 0.3f;
constexpr float RoadOverrun = 80.0f;
constexpr float DashLength = 3.0f;
// With the 3.0 dash this makes a repeat of 8 along the road.
constexpr float DashGap = 5.0f;
constexpr float BlockSpacing = 14.0f;
constexpr float SideStreetWidth = 7.0f;

const Color TrafficColours[] = {
    {0.20f, 0.45f, 0.85f}, {0.95f, 0.60f, 0.15f}, {0.55f, 0.30f, 0.70f}, {0.20f, 0.65f, 0.55f},
    {0.85f, 0.85f, 0.88f}, {0.40f, 0.42f, 0.46f}, {0.70f, 0.20f, 0.30f},
};
const Color HouseColours[] = {
    {0.93f, 0.80f, 0.62f}, {0.78f, 0.52f, 0.42f}, {0.70f, 0.74f, 0.80f},
    {0.95f, 0.90f, 0.80f}, {0.62f, 0.70f, 0.58f}, {0.85f, 0.66f, 0.52f},
};

// The size and centre are in the object's own space. As a trigger the box reports overlaps without
// blocking movement.
engine::BoxCollider* BoxTrigger(GameObject* go, const Vector3& size, const Vector3& center) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(true);
    return box;
}

engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    // A controller that cannot be loaded leaves the Animator bare, but callers still get a
    // component to store.
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

// The method is found by its name, so the compiler will not notice when a bound method is renamed;
// the string has to be changed along with it.
void Bind(engine::BoundEvent& event, engine::Object* target, const char* method) {
    event.AddListener(engine::BoundListener{Ref<engine::Object>(target), method, {}});
}

// ---- The road ----

bool NearTurn(const RoadPlan& road, float z, float side) {
    // Lane 0 turns off to the left and any other lane to the right. A turn at z 100 keeps houses
    // away whose centres lie between 93 and 107 on that side.
    for (auto& t : road.Turns) {
        float turnSide = t.Lane == 0 ? -1.0f : 1.0f;
        if (turnSide == side && std::fabs(t.Z - z) < SideStreetWidth) return true;
    }
    return false;
}

void BuildScenery(GameObject* root, const RoadPlan& road) {
    float length = road.Finish + RoadOverrun;
    // Sets the strips to run from z -40 to the full length. With the finish at 200, length is 280
    // and mid 120, so a strip of 320 spans -40 to 280.
    float mid = length * 0.5f - 20.0f;
    GameObject* scenery = Node("Scenery", root);
    // Half of its 0.1 thickness lies below the centre at -0.05, which puts the surface at y 0,
    // where the wheels stand. It stays out of the baked street because it alone receives shadows
    // here.
    GameObject* asphalt = Shape(PrimitiveType::Cube, "Asphalt", scenery, {0, -0.05f, mid},
                                {RoadHalfWidth * 2, 0.1f, length + 40}, Palette::Asphalt);
    asphalt->GetComponent<engine::MeshRenderer>()->ReceiveShadows = true;
    // Only the cars cast: the street's shadow pass would cost the software renderer the whole road again.
    asphalt->GetComponent<engine::MeshRenderer>()->CastShadows = false;
    MeshBuilder street;
    for (float side : {-1.0f, 1.0f}) {
        // The strips join edge to edge outwards from the road: kerb to 0.3 past the edge, pavement
        // to 3.3, grass to 63.3. Changing one width means moving the next centre too.
        street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 0.15f), 0.05f, mid},
                   {0.3f, 0.2f, length + 40}, Palette::Kerb);
        street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 1.8f), 0.0f, mid}, {3.0f, 0.1f, length + 40},
                   Palette::Pavement);
        street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 33.3f), -0.06f, mid},
                   {60.0f, 0.1f, length + 40}, Palette::Grass);
        // The lane dashes between the lanes.
        float x = side * LaneWidth * 0.5f;
        // Dashes sit at x ±1.3, halfway between neighbouring lane centres, with their top at 0.01
        // so they show above the asphalt.
        for (float z = -10.0f; z < length; z += DashLength + DashGap)
            street.Add(PrimitiveType::Cube, {x, 0.005f, z}, {0.16f, 0.01f, DashLength}, Palette::Dash);
        // Blocks of houses, leaving the side streets open.
        int n = 0;
        // The loop header advances n even for a skipped block, so a side street does not change
        // the size or colour of the houses after it.
        for (float z = -10.0f; z < length; z += BlockSpacing, ++n) {
            if (NearTurn(road, z, side)) continue;
            // Varied but repeatable heights from 3.0 to 9.4. Block 1 gets (7 + 0) % 5 = 2 on the
            // left, so 6.2, and (7 + 3) % 5 = 0 on the right, so 3.0.
            float h = 3.0f + float((n * 7 + (side > 0 ? 3 : 0)) % 5) * 1.6f;
            float depth = 9.0f + float(n % 3) * 1.5f;
            // Shifted by two on the right, so houses facing each other differ in colour.
            Color c = HouseColours[size_t(n + (side > 0 ? 2 : 0)) % std::size(HouseColours)];
            // Half the depth is added to the centre, so the front wall stays 4.0 from the road's
            // edge however deep the house is.
            street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 4.0f + depth * 0.5f), h * 0.5f, z},
                       {depth, h, BlockSpacing - 2.0f}, c);
            // The window strip ends 0.01 in front of that wall, which keeps the two surfaces from
            // coinciding.
            street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 3.98f), h * 0.55f, z},
                       {0.02f, h * 0.5f, BlockSpacing - 5.0f}, Palette::Window);
        }
    }
    // The side streets the turning traffic leaves by.
    for (auto& t : road.Turns) {
        float side = t.Lane == 0 ? -1.0f : 1.0f;
        // Runs from 1 before the turn point to 6 after it, leaving room for a car that keeps
        // rolling forward while it turns.
        street.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 10.0f), -0.03f, t.Z + 2.5f},
                   {20.0f, 0.1f, SideStreetWidth}, Palette::Asphalt);
    }
    BakedObject("Street", scenery, street.Build("GetawayStreet"))
        ->GetComponent<engine::MeshRenderer>()
        ->CastShadows = false;
}

void BuildFinishLine(GameObject* root, const RoadPlan& road) {
    GameObject* finish = Node("FinishLine", root, {0, 0, road.Finish});
    constexpr int Squares = 12;
    // Twelve squares over a road 8.4 wide, so 0.7 each.
    float square = RoadHalfWidth * 2 / Squares;
    MeshBuilder line;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < Squares; ++i) {
            // Adding the row shifts the second row by one square, which makes the chequer pattern.
            bool dark = (i + row) % 2 == 0;
            // Centres run from x -3.85 in steps of 0.7, with the rows at z -0.35 and 0.35, so the
            // band straddles the finish distance evenly.
            line.Add(PrimitiveType::Cube,
                     {-RoadHalfWidth + square * (float(i) + 0.5f), 0.008f, square * (float(row) - 0.5f)},
                     {square, 0.01f, square}, dark ? Palette::Chequer : Palette::Dash);
        }
    for (float side : {-1.0f, 1.0f})
        line.Add(PrimitiveType::Cube, {side * (RoadHalfWidth + 0.4f), 2.5f, 0}, {0.35f, 5.0f, 0.35f},
                 Palette::Dash);
    // The posts' outer edges are at 4.775; a width of 9.6 reaches 4.8 and covers them both.
    float bannerWidth = RoadHalfWidth * 2 + 1.2f;
    line.Add(PrimitiveType::Cube, {0, 4.7f, 0}, {bannerWidth, 0.9f, 0.2f}, Palette::Brake);
    // The squares sit on the banner's near side, the one an approaching car sees. Each fills half
    // of a 0.8 wide cell, so the red shows between them.
    for (int i = 0; i < Squares; ++i)
        line.Add(PrimitiveType::Cube, {bannerWidth * (-0.5f + (float(i) + 0.5f) / Squares), 4.7f, -0.11f},
                 {bannerWidth * 0.5f / Squares, 0.45f, 0.04f}, (i % 2) ? Palette::Chequer : Palette::Dash);
    BakedObject("Line", finish, line.Build("GetawayFinish"))
        ->GetComponent<engine::MeshRenderer>()
        ->CastShadows = false;

    auto* relay = finish->AddComponent<PlayerTriggerEventActivator>();
    // As wide as the road, so the car meets it in whichever lane it finishes.
    BoxTrigger(finish, {RoadHalfWidth * 2, 2.0f, 1.0f}, {0, 1.0f, 0});
    relay->ActivateJustOnce = true;
    relay->_selfTrigger = true;
    // The road is built under the chase controller that has just started it.
    if (auto* controller = GetawayController::Instance())
        Bind(relay->EventToActivate, controller, "FinishMiniGame");
    else
        engine::Log::Error("Getaway: a road built with no chase running; its finish line calls nobody");
}

GameObject* BuildTrafficCar(GameObject* root, const TrafficPlan& plan, int index) {
    GameObject* go = Node("Traffic" + std::to_string(index), root, {LaneX(plan.Lane), 0, plan.Z});
    // Kinds repeat every 4 cars and colours every 7, so cars 0 and 4 are both saloons but painted
    // differently.
    CarKind kinds[] = {CarKind::Saloon, CarKind::Van, CarKind::Saloon, CarKind::Sport};
    CarLook look{kinds[size_t(index) % std::size(kinds)],
                 TrafficColours[size_t(index) % std::size(TrafficColours)], Palette::Tyre};
    // The model hangs on a child of its own, so disposing of it can name the body alone while the
    // root keeps the car's components.
    GameObject* body = Node("Body", go);
    BuildCarModel(body, look);
    auto* car = go->AddComponent<TrafficCar>();
    car->_targetSpeed = plan.Speed;
    // Same side rule as the scenery: lane 0 leaves to the left, the others to the right, where
    // BuildScenery lays the side street.
    car->_animator = AnimatorOn(go, plan.Lane == 0 ? "TrafficCarLeft" : "TrafficCarRight");
    Vector3 size = CarSize(look.Kind);
    // Raised by 0.3, so a saloon's box spans y 0.3 to 1.6. The player's and police cars' boxes are
    // lifted by the same amount, which keeps them level with each other.
    BoxTrigger(go, size, {0, size.y * 0.5f + 0.3f, 0});
    // One relay serves three separate events: the first goes to the crash, the second to the
    // police crash and the disposal, the third to the turn.
    auto* relay = go->AddComponent<PlayerTriggerEventActivator>();
    Bind(relay->EventToActivate, car, "OnCrash");
    Bind(relay->EventToActivate2, car, "OnPoliceCrash");
    // Met by the convoy's bumper, before either police car reaches it: cleared from their way.
    auto* dispose = go->AddComponent<ObstacleDispose>();
    dispose->_disposeModel = body;
    Bind(relay->EventToActivate2, dispose, "Dispose");
    Bind(relay->EventToActivate3, car, "Turn");
    return go;
}

GameObject* BuildRoad(const RoadPlan& road, int index) {
    GameObject* root = GameObject::CreateDetached("GetawayRoad" + std::to_string(index + 1));
    auto* level = root->AddComponent<GetawayLevel>();
    // Zero-based, unlike the road's name, and the index by which GetawayScriptedPlayer finds its
    // script.
    root->AddComponent<GetawayLevelTag>()->RoadIndex = index;
    BuildScenery(root, road);
    for (size_t i = 0; i < road.Turns.size(); ++i) {
        GameObject* turn =
            Node("Turn" + std::to_string(i), root, {LaneX(road.Turns[i].Lane), 0, road.Turns[i].Z});
        turn->AddComponent<CarTurnTrigger>();
        // Reaches 0.8 to each side of the lane's centre. A van centred in the next lane comes no
        // closer than 1.65, so it does not set off its neighbour's turn.
        BoxTrigger(turn, {1.6f, 1.0f, 1.0f}, {0, 0.5f, 0});
    }
    for (size_t i = 0; i < road.Traffic.size(); ++i)
        level->_trafficCars.push_back(
            BuildTrafficCar(root, road.Traffic[i], int(i))->GetComponent<TrafficCar>());
    BuildFinishLine(root, road);
    return root;
}

// ---- The thief's car ----

engine::ParticleSystem* MoneyBurst(GameObject* parent) {
    GameObject* go = Node("MoneyBurst", parent, {0, 1.3f, 0}, {-90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->Main.Duration = 1.0f;
    ps->Main.Looping = false;
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.7f, 1.1f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(3.0f, 5.0f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.25f, 0.4f);
    ps->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Money, Color(0.75f, 0.95f, 0.55f));
    ps->Main.GravityModifier = 1.0f;
    ps->Main.MaxParticles = 40;
    // Particles stay where they were thrown while the car drives on, instead of travelling with
    // it.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // No steady stream: the 24 particles come from the one burst at time 0, well within the limit
    // of 40.
    ps->Emission.RateOverTime = 0.0f;
    ps->Emission.Bursts.push_back({0.0f, 24});
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.4f;
    ps->CastShadows = false;
    // Off from the start, so building the car sets off no burst.
    go->SetActive(false);
    return ps;
}

GameObject* BuildFailPolice(GameObject* parent) {
    GameObject* group = Node("FailPolice", parent);
    // Pairs of position and rotation. Two cars stand beside the thief's, turned 25 degrees
    // inwards, and the third stands 5 ahead, facing back at it.
    const Vector3 spots[][2] = {
        {{-2.5f, 0, 1.2f}, {0, 25, 0}}, {{2.5f, 0, 1.2f}, {0, -25, 0}}, {{0, 0, 5.0f}, {0, 180, 0}}};
    for (auto& s : spots)
        BuildCarModel(Node("Police", group, s[0], s[1]),
                      {CarKind::Police, Palette::PoliceWhite, Palette::PoliceBlue});
    group->SetActive(false);
    return group;
}

// Splits the car's motion over nested objects: the root drives forward, Side steers within it,
// Roll tilts, and AnimationParent plays the clips. Each level keeps its own transform, so one
// movement does not overwrite another.
PlayerController* BuildPlayerCar(GameObject* parent, int skin) {
    GameObject* go = Node("PlayerCar" + std::to_string(skin), parent);
    auto* car = go->AddComponent<PlayerController>();
    car->_forwardMovementTransform = go->GetTransform();
    car->_startSpeed = CarSpeed;
    car->_directionSpeed = SteeringGain;
    // The clamps are the centres of the outer lanes, -2.6 and 2.6, so steering cannot carry the
    // car's centre beyond them.
    car->_xClampMin = LaneX(0);
    car->_xClampMax = LaneX(LaneCount - 1);

    GameObject* side = Node("Side", go, {LaneX(StartLane), 0, 0});
    car->_sideMovementTransform = side->GetTransform();
    // The trigger and its box sit on Side, so they follow the steering but do not lean with the
    // body under Roll.
    side->AddComponent<PlayerTrigger>();
    Vector3 size = CarSize(CarKind::Sport);
    BoxTrigger(side, size, {0, size.y * 0.5f + 0.3f, 0});
    GameObject* roll = Node("Roll", side);
    // This and the next two are empty objects whose rotations serve as the poses for straight,
    // full left and full right.
    GameObject* zero = Node("ZeroRotation", side);
    GameObject* left = Node("MaxLeftRotation", side, {}, {0, -8, 9});
    GameObject* right = Node("MaxRightRotation", side, {}, {0, 8, -9});
    auto* aero = go->AddComponent<CarAeroController>();
    aero->_rotationParent = roll->GetTransform();
    aero->_zeroRotation = zero->GetTransform();
    aero->_maxLeftRotation = left->GetTransform();
    aero->_maxRightRotation = right->GetTransform();
    aero->_rotationSpeed = 10.0f;
    aero->_aeroBackNormal = 0.04f;
    aero->_aeroZeroRotSpeed = 0.6f;
    car->_aero = aero;

    GameObject* animated = Node("AnimationParent", roll);
    // Skin 0 is red with a light stripe; any other number gives yellow with a dark one, so a third
    // skin needs its own colours here.
    Color body = skin == 0 ? Color(0.86f, 0.12f, 0.14f) : Color(1.0f, 0.78f, 0.10f);
    Color trim = skin == 0 ? Palette::Dash : Palette::Chequer;
    BuildCarModel(animated, {CarKind::Sport, body, trim});
    car->_animationParent = AnimatorOn(animated, "PlayerCar");
    animated->AddComponent<AnimationParentAnimatorEvents>();
    car->_moneyParticle = MoneyBurst(animated);
    // Under Side rather than the root, so the police stand around the car in whichever lane it was
    // caught.
    car->_failPolices = BuildFailPolice(side);

    // Towards the rear, at z -1.08 for this car's length of 3.6, and 0.02 above the road so the
    // marks are not lost in it.
    GameObject* trail = Node("SkidTrail", side, {0, 0.02f, -size.z * 0.3f});
    auto* skid = trail->AddComponent<SkidmarkTrailController>();
    skid->_skidmarkTemplate = MakeSkidmarkTemplate();
    skid->_trailMinLife = 1.0f;
    car->_skidmarkTrail = skid;

    // Both camera nodes hang on the forward-moving root, so they advance with the car but do not
    // swing with its steering.
    car->_cameraParent = Node("CameraParent", go)->GetTransform();
    car->_cameraStartPos =
        Node("CameraStartPos", go, {0, 11.0f, -14.5f}, {CameraPitch, 0, 0})->GetTransform();
    // One car is built for each skin, and they start inactive so that they do not all appear at
    // once.
    go->SetActive(false);
    return car;
}

PoliceController* BuildPolice(GameObject* parent) {
    GameObject* go = Node("Police", parent);
    auto* police = go->AddComponent<PoliceController>();
    police->_policeCarsParent = go->GetTransform();
    police->_startSpeed = CarSpeed;
    // The markers are children of the police root, not of Cars, so they stay put relative to the
    // convoy while Cars moves between them.
    for (size_t i = 0; i < std::size(PoliceSteps); ++i)
        police->positions.push_back(
            Node("Step" + std::to_string(i), go, {0, 0, PoliceSteps[i]})->GetTransform());
    GameObject* cars = Node("Cars", go, {0, 0, PoliceSteps[0]});
    police->_policeCars = cars->GetTransform();
    // At 1.8 wide, the two cars cover x -2.4 to 2.4 and leave a gap of 1.2 between them; the
    // bumper spans the full road, outer edges included.
    for (float x : {-1.5f, 1.5f}) {
        GameObject* car = Node(x < 0 ? "PoliceCarL" : "PoliceCarR", cars, {x, 0, 0});
        BuildCarModel(car, {CarKind::Police, Palette::PoliceWhite, Palette::PoliceBlue});
        car->AddComponent<PoliceTrigger>();
        Vector3 size = CarSize(CarKind::Police);
        BoxTrigger(car, size, {0, size.y * 0.5f + 0.3f, 0});
    }
    // Across the road just ahead of the cars, short of the thief's car even at the last step.
    GameObject* bumper = Node("Bumper", cars, {0, 0, PoliceBumperAhead});
    bumper->AddComponent<PoliceTrigger>();
    BoxTrigger(bumper, {RoadHalfWidth * 2, 1.0f, PoliceBumperDepth}, {0, 0.8f, 0});
    return police;
}

// Below the HUD's band at the top: a heart-red car a crash the player can still afford.
void BuildLives(GameObject* canvasObject) {
    GameObject* band = GameObject::Create("Lives", canvasObject);
    auto* rect = band->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -250});
    rect->SetSizeDelta({330, 110});
    auto* image = band->AddComponent<engine::ui::Image>();
    image->Color = Palette::LivesBand;
    // Turned off here and on the icons, so a drag that starts on the band still reaches the touch
    // area beneath.
    image->RaycastTarget = false;
    auto* lives = band->AddComponent<GetawayLives>();
    // Must match the number of images pushed for each life below, or GetawayLives would grey the
    // wrong ones.
    lives->PartsPerLife = 2;
    // Three lives in a row at x -100, 0 and 100. GetawayLives lights icons below the number of
    // lives left, so a limit above three would leave the first crashes without a visible change.
    for (int i = 0; i < 3; ++i) {
        float x = -100.0f + 100.0f * float(i);
        auto icon = [&](const std::string& name, const engine::Vector2& at, const engine::Vector2& size) {
            GameObject* go = GameObject::Create(name + std::to_string(i), band);
            auto* r = go->AddComponent<engine::RectTransform>();
            r->SetAnchorMin({0.5f, 0.5f});
            r->SetAnchorMax({0.5f, 0.5f});
            r->SetAnchoredPosition(at);
            r->SetSizeDelta(size);
            auto* img = go->AddComponent<engine::ui::Image>();
            img->Color = Palette::LifeOn;
            img->RaycastTarget = false;
            return img;
        };
        // A car seen from behind: the body, and the cabin over it.
        lives->Icons.push_back(icon("Life", {x, -12}, {76, 40}));
        lives->Icons.push_back(icon("Cabin", {x, 20}, {48, 26}));
    }
}

} // namespace

// The order here is the order of the roads, from which index and template name follow.
const std::vector<std::string>& RoadFiles() {
    static const std::vector<std::string> files = {
        "minigames/Getaway/levels/Road1.json",
        "minigames/Getaway/levels/Road2.json",
    };
    return files;
}

// The files are read on the first call and the result is kept for the process, so references to it
// stay valid and later edits to a file go unseen.
const std::vector<RoadPlan>& Roads() {
    static const std::vector<RoadPlan> roads = [] {
        std::vector<RoadPlan> out;
        for (auto& file : RoadFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("Getaway: the road file {0} is missing", file);
                // A missing or faulty file is skipped, which moves later roads up: without Road1,
                // Road2 takes index 0.
                continue;
            }
            auto parsed = LoadRoadFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("Getaway: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Road));
        }
        return out;
    }();
    return roads;
}

engine::Template MakeSkidmarkTemplate() {
    return engine::Template(SkidmarkTemplateName, [] {
        GameObject* root = GameObject::CreateDetached("Skidmark");
        root->AddComponent<Skidmark>();
        // One trail for each side of the car, 1.4 apart.
        for (float x : {-0.7f, 0.7f}) {
            GameObject* wheel = Node(x < 0 ? "TrailL" : "TrailR", root, {x, 0, 0});
            auto* trail = wheel->AddComponent<engine::TrailRenderer>();
            trail->Time = 3.0f;
            trail->MinVertexDistance = 0.3f;
            // Start and end share width and colour, so a mark looks the same along its whole
            // length instead of tapering.
            trail->StartWidth = 0.34f;
            trail->EndWidth = 0.34f;
            trail->StartColor = Palette::Skid;
            trail->EndColor = Palette::Skid;
            trail->CastShadows = false;
        }
        return root;
    });
}

engine::Template MakeRoadTemplate(const RoadPlan& road, int index) {
    // The plan is copied into the function, so the template does not depend on the caller's
    // RoadPlan staying alive.
    return engine::Template("Getaway.Road" + std::to_string(index + 1),
                            [road, index] { return BuildRoad(road, index); });
}

engine::Template MakeMiniGameTemplate(const std::vector<RoadPlan>& roads) {
    std::vector<engine::Template> roadTemplates;
    for (size_t i = 0; i < roads.size(); ++i)
        roadTemplates.push_back(MakeRoadTemplate(roads[i], int(i)));
    return engine::Template(MiniGameTemplateName, [roadTemplates] {
        GameObject* root = GameObject::CreateDetached("Getaway");
        // Switched off before any component is added, so the tree can be wired up completely
        // before the minigame goes live.
        root->SetActive(false);
        auto* game = root->AddComponent<GetawayMiniGameManager>();
        game->_gameType = Managers::MiniGameTypes::Getaway;
        game->_hasFailScreen = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.45f, 0.47f, 0.52f, 1.0f);
        game->_useFog = true;
        game->_fogColor = Palette::Sky;
        game->_fogMode = engine::FogMode::Linear;
        // The fog is complete at 170, before the camera's far limit of 180, and has the
        // background's colour, so distant houses fade into the sky instead of being cut off.
        game->_fogStart = 70.0f;
        game->_fogEnd = 170.0f;
        auto* controller = root->AddComponent<GetawayController>();
        game->_controller = controller;
        controller->_levels = roadTemplates;

        // The same position and pitch as the player car's CameraStartPos; change the two together.
        GameObject* cameraObject = Node("Camera", root, {0, 11.0f, -14.5f}, {CameraPitch, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Sky;
        camera->Near = 0.5f;
        camera->Far = 180.0f;
        auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
        fit->HorizontalFieldOfView = 50.0f;
        // Tall enough on a tablet that the convoy stays clear of the banner at the bottom.
        fit->MinVerticalFieldOfView = 74.0f;
        controller->_miniGameCamera = camera;

        GameObject* canvasObject = GameObject::Create("Canvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        // Below the game's own screens, which must stay tappable over the road.
        canvas->SortingOrder = -10;
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        // Canvas sizes and offsets, here and in BuildLives, are in units of this 1080 by 1920
        // reference, scaled halfway between matching the width and the height.
        scaler->ReferenceResolution = engine::Vector2(1080, 1920);
        scaler->MatchWidthOrHeight = 0.5f;
        controller->_miniGameCanvas = canvas;
        // Fills the canvas and is created before the bands, which therefore draw over it; their
        // graphics take no raycasts, so touches pass through to it.
        GameObject* input = GameObject::Create("Input", canvasObject);
        input->AddComponent<engine::RectTransform>()->SetFill();
        input->AddComponent<GetawayTouchArea>();
        input->AddComponent<InputEventHandler>();
        controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

        // Above the banner's band, below the car: where the thumb will go.
        GameObject* band = GameObject::Create("HintBand", canvasObject);
        auto* bandRect = band->AddComponent<engine::RectTransform>();
        bandRect->SetAnchorMin({0, 0});
        bandRect->SetAnchorMax({1, 0});
        bandRect->SetPivot({0.5f, 0});
        bandRect->SetAnchoredPosition({0, 330});
        // The anchors stretch across the canvas, so a width of -200 means 100 free on either side.
        bandRect->SetSizeDelta({-200, 100});
        auto* bandImage = band->AddComponent<engine::ui::Image>();
        bandImage->Color = Color(0.05f, 0.06f, 0.1f, 0.6f);
        bandImage->RaycastTarget = false;
        GameObject* hintObject = GameObject::Create("Hint", band);
        hintObject->AddComponent<engine::RectTransform>()->SetFill();
        auto* hint = hintObject->AddComponent<engine::ui::Text>();
        hint->SetText("Swipe to dodge the traffic");
        hint->FontSize = 48;
        hint->Alignment = engine::TextAnchor::MiddleCenter;
        hint->Color = Color(1, 1, 1, 0.9f);
        hint->RaycastTarget = false;
        // Placed on the band, not on the text, because the hint switches off its own object and
        // the text has to vanish with the band. It needs the drag handler made above.
        band->AddComponent<GetawayHint>()->Input = controller->_inputHandler;
        BuildLives(canvasObject);

        controller->_policeController = BuildPolice(root);
        // The cars are pushed in skin order, so a car's place in the list is its skin number.
        for (int skin = 0; skin < SkinCount; ++skin)
            controller->_playerControllers.push_back(BuildPlayerCar(root, skin));
        return root;
    });
}

} // namespace heist::content::getaway
