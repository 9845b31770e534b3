/*
 * Two levels of factories build the game. The outer template creates the manager, gameplay, canvas
 * and thieves, and carries one inner template per street, which gameplay receives as its levels.
 * Builders create the objects and wire the components' fields by hand, so a component has to exist
 * before the builder that points at it runs. A street's index is its position among the loaded
 * streets, and its tag carries that index back to whoever looks the plan up in Streets(). Both
 * roots are made inactive before they get a component and are returned that way.
 */
#include "content/minigames/ThiefRunner/ThiefRunnerTemplates.h"

#include "content/minigames/ThiefRunner/ThiefRunnerHint.h"
#include "content/minigames/ThiefRunner/ThiefRunnerLevelTag.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/LevelFiles.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_InputController.h"
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

namespace heist::content::thiefrunner {

namespace {

using art::Node;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "ThiefRunner";
// Half the lanes plus a margin: 2 * 3 * 0.5 + 0.4 = 3.4. Asphalt, kerbs, houses and the finish
// trigger all take their width from it.
constexpr float StreetHalfWidth = LaneWidth * LaneCount * 0.5f + 0.4f;

namespace Palette {
const Color Sky{0.62f, 0.80f, 0.95f};
const Color Asphalt{0.30f, 0.31f, 0.35f};
const Color Pavement{0.74f, 0.72f, 0.68f};
const Color Kerb{0.88f, 0.87f, 0.84f};
const Color Dash{0.96f, 0.96f, 0.92f};
const Color Skin{0.96f, 0.78f, 0.62f};
const Color Mask{0.10f, 0.10f, 0.12f};
const Color Bag{0.86f, 0.70f, 0.30f};
const Color PoliceBlue{0.13f, 0.24f, 0.55f};
const Color PoliceCap{0.08f, 0.12f, 0.30f};
const Color Badge{0.98f, 0.82f, 0.20f};
// The low alpha lets the lane marks show through the disc.
const Color Zone{0.95f, 0.22f, 0.18f, 0.28f};
const Color Coin{1.0f, 0.80f, 0.12f};
const Color Arch{0.20f, 0.72f, 0.36f};
const Color Banner{0.98f, 0.98f, 0.96f};
const Color Van{0.92f, 0.55f, 0.15f};
const Color Accomplice{0.55f, 0.35f, 0.12f};
const Color Nose{0.85f, 0.64f, 0.50f};
const Color Shoe{0.93f, 0.36f, 0.30f};
const Color Houses[] = {{0.93f, 0.80f, 0.62f},
                        {0.78f, 0.52f, 0.42f},
                        {0.70f, 0.74f, 0.80f},
                        {0.95f, 0.90f, 0.80f},
                        {0.62f, 0.70f, 0.58f}};
// One hoodie per skin, in item order.
const Color Hoodies[SkinCount] = {{0.22f, 0.25f, 0.32f}, {0.80f, 0.18f, 0.22f}};
} // namespace Palette

GameObject* Prim(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& scale, const Color& color, const Vector3& euler = Vector3::Zero()) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, scale, color, euler);
}

// The animator is returned even when its controller did not load, so callers can store the result
// without a check; it then simply has no controller set.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, controller)) animator->SetController(c);
    return animator;
}

engine::SphereCollider* SphereTrigger(GameObject* go, float radius, const Vector3& center) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetIsTrigger(true);
    return sphere;
}

// A person: legs, body, head; the face and what they carry look along +z.
void BuildPerson(GameObject* model, const Color& body, const Color& head, const Color& hat,
                 const Color& legs) {
    // The model's origin is on the ground between the feet: a leg 0.7 high centred at 0.35 reaches
    // down to exactly 0. Callers can therefore place a person at street level without an offset.
    for (float x : {-0.14f, 0.14f})
        Prim(PrimitiveType::Cube, "Leg", model, {x, 0.35f, 0}, {0.18f, 0.7f, 0.22f}, legs);
    Prim(PrimitiveType::Capsule, "Body", model, {0, 1.05f, 0}, {0.55f, 0.45f, 0.4f}, body);
    Prim(PrimitiveType::Sphere, "Head", model, {0, 1.62f, 0}, {0.42f, 0.42f, 0.42f}, head);
    Prim(PrimitiveType::Cube, "Nose", model, {0, 1.6f, 0.22f}, {0.08f, 0.08f, 0.1f}, Palette::Nose);
    Prim(PrimitiveType::Cylinder, "Cap", model, {0, 1.82f, 0}, {0.44f, 0.06f, 0.44f}, hat);
    Prim(PrimitiveType::Cube, "Peak", model, {0, 1.8f, 0.26f}, {0.3f, 0.04f, 0.2f}, hat);
}

// The thief is split in two: the root is the forward object that runs along the street, and its
// Body child is the part moved sideways. Anything that must follow the steering belongs under
// Body, anything that must only follow the run under the root. The skin indexes Palette::Hoodies,
// so it must be below SkinCount.
GameObject* BuildThief(GameObject* start, ThiefRunner_Gameplay* gameplay, ThiefRunner_InputController* input,
                       int skin) {
    GameObject* go = Node("Thief" + std::to_string(skin), start);
    auto* thief = go->AddComponent<ThiefRunner_ThiefController>();
    auto* movement = go->AddComponent<ThiefRunner_ThiefMovement>();
    thief->_movement = movement;
    movement->_thief = thief;
    movement->_input = input;
    movement->_forwardObject = go->GetTransform();
    // With the 0.4 radius trigger on the body, the thief reaches at most 2.4 + 0.4 = 2.8 from the
    // centre line, inside the asphalt's 3.4.
    movement->_leftClamp = -SideClamp;
    movement->_rightClamp = SideClamp;
    movement->_controllerSensitivity = Sensitivity;

    GameObject* body = Node("Body", go);
    movement->_movingObject = body->GetTransform();
    thief->_levelEndObject = body;
    thief->_interaction = body->AddComponent<ThiefRunner_Interaction>();
    // The trigger sits on Body rather than on the root, so that it is tested where the thief has
    // steered to.
    SphereTrigger(body, 0.4f, {0, 0.8f, 0});

    GameObject* model = Node("Model", body);
    thief->_animator = AnimatorOn(model, "Thief");
    thief->_animEventTriggerDetector = model->AddComponent<Utilities::AnimEventTriggerDetector>();
    BuildPerson(model, Palette::Hoodies[skin], Palette::Skin, Palette::Mask, Palette::Mask);
    Prim(PrimitiveType::Cube, "Mask", model, {0, 1.66f, 0.17f}, {0.36f, 0.1f, 0.1f}, Palette::Mask);
    Prim(PrimitiveType::Sphere, "Bag", model, {0, 1.15f, -0.32f}, {0.45f, 0.5f, 0.35f}, Palette::Bag);
    for (float x : {-0.14f, 0.14f})
        Prim(PrimitiveType::Cube, "Shoe", model, {x, 0.05f, 0.05f}, {0.2f, 0.12f, 0.32f},
             skin == 1 ? Palette::Shoe : Palette::Mask);

    // Behind and above the runner, not the body, so steering does not swing the view.
    GameObject* rig = Node("CameraRig", go);
    thief->_cameraAnimator = AnimatorOn(rig, "Camera");
    // From 5 up and 6 behind, a 30 degree downward pitch meets the ground 5 / tan(30) = 8.7 ahead
    // of the camera, about 2.7 in front of the runner.
    GameObject* cameraObject = Node("Camera", rig, {0, 5.0f, -6.0f}, {30, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Sky;
    camera->Near = 0.3f;
    camera->Far = 90.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    fit->HorizontalFieldOfView = 58.0f;
    fit->MinVerticalFieldOfView = 60.0f;
    // Thieves are appended in build order, so a thief's place in this list equals its skin as long
    // as the caller builds the skins in ascending order.
    gameplay->_thiefs.push_back(thief);
    return go;
}

void BuildScenery(GameObject* root, const StreetPlan& street) {
    float length = street.Finish + 40.0f;
    // Together with the slab length of length + 24, this centre makes the ground run from z = -24
    // to z = length. For a finish at 70, length is 110, mid is 43 and the slab is 134 long: 43 -
    // 67 = -24 and 43 + 67 = 110. The part behind the start lies under the camera, and the 40 past
    // the finish carry the van and the accomplice.
    float mid = length * 0.5f - 12.0f;
    GameObject* scenery = Node("Scenery", root);
    // A slab 0.1 thick centred at -0.05 puts the road surface at y = 0, the height that people,
    // coins and the finish are placed on.
    Prim(PrimitiveType::Cube, "Asphalt", scenery, {0, -0.05f, mid}, {StreetHalfWidth * 2, 0.1f, length + 24},
         Palette::Asphalt);
    // The strips on each side meet without gaps: kerb from 3.4 to 3.6, pavement from 3.6 to 6.6,
    // houses from 6.6 outwards. Changing one width means moving the centres of those beyond it.
    for (float side : {-1.0f, 1.0f}) {
        Prim(PrimitiveType::Cube, "Kerb", scenery, {side * (StreetHalfWidth + 0.1f), 0.05f, mid},
             {0.2f, 0.16f, length + 24}, Palette::Kerb);
        Prim(PrimitiveType::Cube, "Pavement", scenery, {side * (StreetHalfWidth + 1.7f), 0.02f, mid},
             {3.0f, 0.1f, length + 24}, Palette::Pavement);
        // The borders of the middle lane, at -1 and 1. One dashed line per side suits exactly
        // three lanes; unlike StreetHalfWidth, this does not follow LaneCount.
        float x = side * LaneWidth * 0.5f;
        for (float z = -6.0f; z < length; z += 5.0f)
            Prim(PrimitiveType::Cube, "Dash", scenery, {x, 0.005f, z}, {0.12f, 0.01f, 2.0f}, Palette::Dash);
        int n = 0;
        for (float z = -10.0f; z < length; z += 9.0f, ++n) {
            // n * 5 % 4 steps through 0, 1, 2, 3, giving heights 3.5, 5, 6.5 and 8. The right side
            // starts two steps on, so the first pair is 3.5 on the left and 6.5 on the right.
            // Colours repeat every five houses and heights every four, so a side shows the same
            // pairing again only after twenty.
            float h = 3.5f + float((n * 5 + (side > 0 ? 2 : 0)) % 4) * 1.5f;
            Color c = Palette::Houses[size_t(n + (side > 0 ? 2 : 0)) % std::size(Palette::Houses)];
            Prim(PrimitiveType::Cube, "House", scenery, {side * (StreetHalfWidth + 7.2f), h * 0.5f, z},
                 {8.0f, h, 8.2f}, c);
        }
    }
}

// The half turn makes the officer face back down the street, towards the oncoming thief, because
// people are modelled looking along +z.
ThiefRunner_PoliceController* BuildOfficer(GameObject* root, const Spot& spot, int index) {
    GameObject* go =
        Node("Officer" + std::to_string(index), root, {LaneX(spot.Lane), 0, spot.Z}, {0, 180, 0});
    auto* police = go->AddComponent<ThiefRunner_PoliceController>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the officer is neither pushed nor dropped by the physics and
    // moves only when code moves it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    police->_body = body;
    GameObject* zone = Node("Zone", go);
    // The layer goes on the object that holds the trigger, not on the officer's root; the coin's
    // shape and the finish follow the same rule.
    zone->SetLayer(ThiefRunner_Interaction::PoliceZoneLayer);
    // Its centre is at the same height as the thief's trigger, 0.8, so only the flat distance
    // between them counts: they touch at 3.2 + 0.4 = 3.6. The disc below is scaled by twice the
    // same radius and has to keep following it.
    police->_collider = SphereTrigger(zone, PoliceZoneRadius, {0, 0.8f, 0});
    // The reach the player must keep out of, drawn on the street.
    Prim(PrimitiveType::Cylinder, "ZoneDisc", zone, {0, 0.02f, 0},
         {PoliceZoneRadius * 2, 0.01f, PoliceZoneRadius * 2}, Palette::Zone);
    GameObject* model = Node("Model", go);
    police->_animator = AnimatorOn(model, "Police");
    BuildPerson(model, Palette::PoliceBlue, Palette::Skin, Palette::PoliceCap, Palette::PoliceCap);
    Prim(PrimitiveType::Cube, "Badge", model, {0.12f, 1.2f, 0.2f}, {0.1f, 0.1f, 0.04f}, Palette::Badge);
    return police;
}

void BuildCoin(GameObject* root, const Spot& spot, int index) {
    GameObject* go = Node("Coin" + std::to_string(index), root, {LaneX(spot.Lane), 0, spot.Z});
    auto* coin = go->AddComponent<ThiefRunner_Collectibles>();
    GameObject* shape = Prim(PrimitiveType::Cylinder, "Shape", go, {0, 0.8f, 0}, {0.6f, 0.06f, 0.6f},
                             Palette::Coin, {90, 0, 0});
    shape->SetLayer(ThiefRunner_Interaction::CollectibleLayer);
    // No centre offset here, since the shape itself already hangs at 0.8, whereas the thief's and
    // the officer's triggers belong to objects at ground level.
    coin->_collider = SphereTrigger(shape, 0.5f, Vector3::Zero());
    coin->_curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

void BuildFinish(GameObject* root, ThiefRunner_Level* level, const StreetPlan& street) {
    GameObject* finish = Node("Finish", root, {0, 0, street.Finish});
    finish->SetLayer(ThiefRunner_Interaction::FinishLayer);
    auto* box = finish->AddComponent<engine::BoxCollider>();
    // The trigger spans the full asphalt, so the finish cannot be passed at the side. At
    // ThiefSpeed a frame of 1/30 s covers 0.2, well below the depth of 0.6, so it is not stepped
    // over either.
    box->SetSize({StreetHalfWidth * 2, 2.0f, 0.6f});
    box->SetCenter({0, 1.0f, 0});
    box->SetIsTrigger(true);
    for (float side : {-1.0f, 1.0f})
        Prim(PrimitiveType::Cube, "Post", finish, {side * (StreetHalfWidth + 0.3f), 2.0f, 0},
             {0.4f, 4.0f, 0.4f}, Palette::Arch);
    Prim(PrimitiveType::Cube, "Banner", finish, {0, 4.1f, 0}, {StreetHalfWidth * 2 + 1.0f, 0.8f, 0.2f},
         Palette::Arch);
    // The stripes stand just proud of the banner on the side the runner sees: its face is at z =
    // -0.1 and they reach to -0.14. Their number and spacing are fixed, so a wider street needs
    // new ones.
    for (int i = 0; i < 8; ++i)
        Prim(PrimitiveType::Cube, "Stripe", finish,
             {-StreetHalfWidth + 0.5f + float(i) * 0.95f, 4.1f, -0.12f}, {0.45f, 0.4f, 0.04f},
             Palette::Banner);
    // Tiles 0.33 wide every 0.66 leave equal strips of asphalt between them, while their colour
    // alternates between white and dark.
    for (int i = 0; i < 10; ++i)
        Prim(PrimitiveType::Cube, "Line", finish, {-StreetHalfWidth + 0.33f + float(i) * 0.66f, 0.01f, 0},
             {0.33f, 0.01f, 0.5f}, (i % 2) ? Palette::Mask : Palette::Banner);
    // The getaway van and the accomplice waving the thief in.
    Prim(PrimitiveType::Cube, "Van", finish, {-1.8f, 1.1f, 7.0f}, {2.2f, 2.0f, 4.2f}, Palette::Van);
    GameObject* accomplice = Node("Accomplice", finish, {0.6f, 0, 5.0f}, {0, 180, 0});
    GameObject* model = Node("Model", accomplice);
    level->_finishCharacter = AnimatorOn(model, "Accomplice");
    BuildPerson(model, Palette::Accomplice, Palette::Skin, Palette::Mask, Palette::Mask);
    // The spot is 3.5 past the line, which keeps it clear of the accomplice at 5 and of the van,
    // whose near end is at 7 - 2.1 = 4.9.
    level->_finishSpot = Node("FinishSpot", finish, {0, 0, 3.5f})->GetTransform();
}

GameObject* BuildStreet(const StreetPlan& street, int index) {
    GameObject* root = GameObject::CreateDetached("Street" + std::to_string(index + 1));
    root->SetActive(false);
    auto* level = root->AddComponent<ThiefRunner_Level>();
    root->AddComponent<ThiefRunnerLevelTag>()->StreetIndex = index;
    BuildScenery(root, street);
    // Officers are added in the plan's order, so position i in _polices is street.Officers[i], the
    // numbering that the plan's "losing" index uses too.
    for (size_t i = 0; i < street.Officers.size(); ++i)
        level->_polices.push_back(BuildOfficer(root, street.Officers[i], int(i)));
    for (size_t i = 0; i < street.Coins.size(); ++i)
        BuildCoin(root, street.Coins[i], int(i));
    BuildFinish(root, level, street);
    return root;
}

} // namespace

// The order here is the order of play data: it decides each street's index and template name.
const std::vector<std::string>& StreetFiles() {
    static const std::vector<std::string> files = {
        "minigames/ThiefRunner/levels/Street1.json",
        "minigames/ThiefRunner/levels/Street2.json",
        "minigames/ThiefRunner/levels/Street3.json",
    };
    return files;
}

// The files are read on the first call and the list then stays unchanged for the life of the
// process, so pointers to its entries remain valid. A file that is left out shifts the later ones:
// without Street2.json, the third file gets index 1.
const std::vector<StreetPlan>& Streets() {
    static const std::vector<StreetPlan> streets =
        art::LoadAuthoredLevels<StreetListResult>(Owner, StreetFiles(), LoadStreetFile);
    return streets;
}

engine::Template MakeStreetTemplate(const StreetPlan& street, int index) {
    return engine::Template("ThiefRunner.Street" + std::to_string(index + 1),
                            [street, index] { return BuildStreet(street, index); });
}

// Each street's index is its position in the given list, but the tag is later looked up in
// Streets(). The list must therefore have the same order as Streets(), or the scripted player
// would follow another street's plan.
engine::Template MakeMiniGameTemplate(const std::vector<StreetPlan>& streets) {
    std::vector<engine::Template> streetTemplates;
    for (size_t i = 0; i < streets.size(); ++i)
        streetTemplates.push_back(MakeStreetTemplate(streets[i], int(i)));
    return engine::Template(MiniGameTemplateName, [streetTemplates] {
        GameObject* root = GameObject::CreateDetached("ThiefRunner");
        root->SetActive(false);
        auto* game = root->AddComponent<ThiefRunner_Manager>();
        game->_gameType = Managers::MiniGameTypes::ThiefRunner;
        game->_hasFailScreen = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.5f, 0.52f, 0.56f, 1.0f);
        game->_useFog = true;
        game->_fogColor = Palette::Sky;
        game->_fogMode = engine::FogMode::Linear;
        // Fog ends at the camera's far plane, 90, and has the colour of its background, so distant
        // houses fade into the sky before they are clipped. Change these values together.
        game->_fogStart = 40.0f;
        game->_fogEnd = 90.0f;

        GameObject* gameplayObject = Node("Gameplay", root);
        auto* gameplay = gameplayObject->AddComponent<ThiefRunner_Gameplay>();
        game->_gamePlay = gameplay;
        gameplay->_levels = streetTemplates;
        gameplay->_policeSpeed = PoliceSpeed;
        gameplay->_thiefSpeed = ThiefSpeed;
        gameplay->_distanceThresold = ArrestDistance;
        GameObject* start = Node("Start", root);
        gameplay->_startContainer = start->GetTransform();

        art::TouchCanvas canvas = art::BuildTouchCanvas(root);
        game->_canvas = canvas.Canvas;
        auto* input = canvas.Input->AddComponent<ThiefRunner_InputController>();
        // This has to follow the canvas and the start node, because each thief is wired to the
        // shared input controller and parented to the start.
        for (int skin = 0; skin < SkinCount; ++skin)
            BuildThief(start, gameplay, input, skin);
        if (auto* first = gameplay->_thiefs.front().Get())
            if (auto* cameraRig = first->_cameraAnimator.Get())
                game->_camera = cameraRig->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
        GameObject* hint = art::BuildDragHint(canvas, "Tap to run, swipe to dodge", nullptr);
        hint->AddComponent<ThiefRunnerHint>()->_gameplay = gameplay;
        return root;
    });
}

} // namespace heist::content::thiefrunner
