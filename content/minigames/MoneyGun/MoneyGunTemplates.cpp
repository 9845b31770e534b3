/*
 * Builds the whole showroom as an object tree in code and wires the game's components to one
 * another. The template's function makes an inactive root, attaches the manager and controllers to
 * it, then calls the Build helpers and stores what they return in the controllers' fields. The
 * order matters in places: the spray needs the muzzle that the thief's builder creates, and the
 * goods join the object manager's list in the order ShowroomItems gives them. Item models are
 * built around an origin at their base, so they can be stood on plinths of different heights.
 */
#include "content/minigames/MoneyGun/MoneyGunTemplates.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "minigames/MoneyGun/MoneyGunCameraFollow.h"
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunInputManager.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/MoneyParticleSystem.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"

namespace heist::content::moneygun {

namespace {

using namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "MoneyGun";
constexpr float FloorY = -2.0f;

// The poor models draw on Dull, DullDark and Rust, the bought ones on Shiny, ShinyRed, Gold,
// Chrome and Tire. Some colours are shared more widely: Gold is also the price text and the
// celebration board, so changing it alters more than the chair's frame.
struct Palette {
    static constexpr Color Wall{0.86f, 0.80f, 0.70f};
    static constexpr Color WallTrim{0.64f, 0.55f, 0.44f};
    static constexpr Color Floor{0.42f, 0.30f, 0.24f};
    static constexpr Color Carpet{0.62f, 0.16f, 0.18f};
    static constexpr Color Plinth{0.93f, 0.92f, 0.90f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color Gun{0.20f, 0.55f, 0.28f};
    static constexpr Color GunDark{0.10f, 0.30f, 0.15f};
    static constexpr Color Note{0.45f, 0.85f, 0.42f};
    static constexpr Color NoteDark{0.28f, 0.68f, 0.30f};
    static constexpr Color Gold{1.00f, 0.80f, 0.16f};
    static constexpr Color Dull{0.52f, 0.48f, 0.44f};
    static constexpr Color DullDark{0.36f, 0.33f, 0.31f};
    static constexpr Color Rust{0.55f, 0.38f, 0.26f};
    static constexpr Color Shiny{1.00f, 0.86f, 0.25f};
    static constexpr Color ShinyRed{0.95f, 0.15f, 0.20f};
    static constexpr Color Chrome{0.85f, 0.88f, 0.92f};
    static constexpr Color Tire{0.10f, 0.10f, 0.12f};
    static constexpr Color Tag{0.12f, 0.12f, 0.16f};
    static constexpr Color White{1, 1, 1};
};

// Fills in the owner and the shared primitive mesh, leaving callers to give placement and look. A
// part is unrotated and lit unless told otherwise.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {},
                  art::Shading shading = art::Shading::Lit) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      {{shading}});
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& position,
                        const std::string& text, float height, const Color& color) {
    GameObject* go = art::Node(name, parent, position);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->Text = text;
    mesh->FontSize = 64;
    // Converts the wanted height into a character size for the font size set above: 0.9 gives
    // about 0.14. The 64 here has to change together with FontSize, or every label changes size.
    mesh->CharacterSize = height * 10.0f / 64.0f;
    mesh->Anchor = engine::TextAnchor::MiddleCenter;
    mesh->Alignment = engine::TextAlignment::Center;
    mesh->Color = color;
    return mesh;
}

void BuildRoom(GameObject* root) {
    GameObject* room = art::Node("Showroom", root);
    // The slab is 0.2 thick and centred 0.1 below FloorY, so its top face lies exactly at FloorY,
    // where the plinths stand.
    GameObject* floor = Shape(PrimitiveType::Cube, "Floor", room, {0, FloorY - 0.1f, 8}, {14, 0.2f, 26},
                              Palette::Floor, {}, art::Shading::Unlit);
    floor->AddComponent<engine::BoxCollider>();
    // The carpet's underside rests on the floor and its top is 0.02 higher, which keeps the two
    // surfaces from coinciding and flickering.
    Shape(PrimitiveType::Cube, "Carpet", room, {0, FloorY + 0.01f, 8.5f}, {4.6f, 0.02f, 9}, Palette::Carpet,
          {}, art::Shading::Unlit);
    GameObject* back = Shape(PrimitiveType::Cube, "BackWall", room, {0, 3, 16}, {14, 10, 0.4f}, Palette::Wall,
                             {}, art::Shading::Unlit);
    // The floor, back wall and side walls carry colliders, so notes that miss the goods still
    // strike something and end there.
    back->AddComponent<engine::BoxCollider>();
    Shape(PrimitiveType::Cube, "Trim", room, {0, FloorY + 0.3f, 15.75f}, {14, 0.6f, 0.1f}, Palette::WallTrim,
          {}, art::Shading::Unlit);
    // The walls are 0.4 thick, so their inner faces are at x = -4.3 and 4.3. They span y from -2
    // to 8 and so meet the floor.
    for (float x : {-4.5f, 4.5f}) {
        GameObject* side = Shape(PrimitiveType::Cube, x < 0 ? "WallL" : "WallR", room, {x, 3, 8},
                                 {0.4f, 10, 26}, Palette::WallTrim, {}, art::Shading::Unlit);
        side->AddComponent<engine::BoxCollider>();
    }
    // A "SHOWROOM" sign over the goods.
    Label("Sign", room, {0, 2.6f, 15.7f}, "SHOWROOM", 0.9f, Palette::WallTrim);
}

// The thief from behind, gun in the right hand: the CharacterModel the gun eases and turns.
GameObject* BuildThief(GameObject* root, GameObject** gunPivot, GameObject** muzzle) {
    // Everything hangs under this node, so moving or turning it carries the gun and muzzle along.
    // Both out-pointers are written without a check, so the caller must pass real addresses.
    GameObject* model = art::Node("CharacterModel", root);
    Shape(PrimitiveType::Capsule, "Body", model, {0, -0.75f, 0}, {0.95f, 0.75f, 0.6f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Capsule, "LegL", model, {-0.22f, -1.7f, 0}, {0.32f, 0.5f, 0.32f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Capsule, "LegR", model, {0.22f, -1.7f, 0}, {0.32f, 0.5f, 0.32f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Head", model, {0, 0.2f, 0}, {0.55f, 0.55f, 0.55f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", model, {0, 0.34f, -0.02f}, {0.58f, 0.38f, 0.58f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Cube, "Bag", model, {0, -0.55f, -0.36f}, {0.55f, 0.6f, 0.25f},
          Color(0.45f, 0.3f, 0.16f));
    Shape(PrimitiveType::Capsule, "ArmL", model, {-0.5f, -0.65f, 0.1f}, {0.22f, 0.38f, 0.22f},
          Palette::ThiefBlack, {20, 0, 10});
    // The right arm and the gun swing up together in the intro.
    GameObject* pivot = art::Node("GunPivot", model, {0.45f, -0.35f, 0.05f});
    // Turning the capsule 90 degrees about x lays its long axis along the pivot's z, reaching out
    // to the hand.
    Shape(PrimitiveType::Capsule, "ArmR", pivot, {0, 0, 0.28f}, {0.22f, 0.34f, 0.22f}, Palette::ThiefBlack,
          {90, 0, 0});
    Shape(PrimitiveType::Sphere, "Hand", pivot, {0, 0, 0.62f}, {0.2f, 0.2f, 0.2f}, Palette::Skin);
    GameObject* gun = art::Node("Gun", pivot, {0, 0.08f, 0.72f});
    Shape(PrimitiveType::Cube, "Barrel", gun, {0, 0.06f, 0.2f}, {0.26f, 0.24f, 0.62f}, Palette::Gun);
    Shape(PrimitiveType::Cube, "Grip", gun, {0, -0.14f, -0.02f}, {0.14f, 0.26f, 0.14f}, Palette::GunDark);
    // The primitive is two units tall, so this one is 0.16 long and its tip reaches z = 0.64, the
    // very spot where the muzzle node is placed.
    Shape(PrimitiveType::Cylinder, "Nozzle", gun, {0, 0.06f, 0.56f}, {0.18f, 0.08f, 0.18f}, Palette::GunDark,
          {90, 0, 0});
    // The magazine shows what it fires.
    Shape(PrimitiveType::Cube, "Notes", gun, {0, 0.22f, 0.12f}, {0.22f, 0.1f, 0.36f}, Palette::Note, {},
          art::Shading::Unlit);
    *gunPivot = pivot;
    *muzzle = art::Node("Muzzle", gun, {0, 0.06f, 0.64f});
    return model;
}

engine::ParticleSystem* BuildSpray(GameObject* muzzle) {
    auto* spray = muzzle->AddComponent<engine::ParticleSystem>();
    spray->Main.Duration = 1.0f;
    spray->Main.Looping = true;
    // At a speed of 12, a note that hits nothing travels about 19 units in this time, enough to
    // get from the gun to the back wall at z = 16.
    spray->Main.StartLifetime = 1.6f;
    spray->Main.StartSpeed = 12.0f;
    spray->Main.StartSize = engine::ParticleMinMaxCurve(0.3f, 0.36f);
    spray->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Note, Palette::NoteDark);
    // Notes already in the air keep their course when the gun turns, instead of swinging round
    // with the muzzle.
    spray->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // At 16 notes a second living 1.6 seconds, about 26 are in the air at once, well under this
    // cap.
    spray->Main.MaxParticles = 80;
    // The system loops but throws nothing until emission is switched on.
    spray->Emission.Enabled = false;
    spray->Emission.RateOverTime = 16.0f;
    spray->Shape.ShapeType = engine::ParticleShapeType::Cone;
    spray->Shape.Angle = 2.5f;
    spray->Shape.Radius = 0.04f;
    // A note dies on whatever it strikes first.
    spray->Collision.Enabled = true;
    // A loss of 1 takes a note's whole lifetime at the first hit, so one note cannot strike two
    // objects.
    spray->Collision.LifetimeLoss = 1.0f;
    spray->Collision.SendCollisionMessages = true;
    muzzle->AddComponent<MoneyParticleSystem>();
    return spray;
}

// The poor and bought chairs share this shape and differ only in colour. The legs run from y = 0
// to 0.42, where the seat's underside begins.
void BuildChair(GameObject* model, const Color& seat, const Color& frame) {
    Shape(PrimitiveType::Cube, "Seat", model, {0, 0.5f, 0}, {0.9f, 0.16f, 0.8f}, seat);
    Shape(PrimitiveType::Cube, "Back", model, {0, 1.0f, 0.34f}, {0.9f, 0.9f, 0.14f}, seat);
    for (float x : {-0.36f, 0.36f})
        for (float z : {-0.3f, 0.3f})
            Shape(PrimitiveType::Cube, "Leg", model, {x, 0.21f, z}, {0.1f, 0.42f, 0.1f}, frame);
}

void BuildSafe(GameObject* model, const Color& body, const Color& trim) {
    Shape(PrimitiveType::Cube, "Body", model, {0, 0.6f, 0}, {1.1f, 1.2f, 0.9f}, body);
    // The front faces -z, towards the camera. The door stands 0.03 proud of the body, whose front
    // is at z = -0.45, so it isn't buried in it.
    Shape(PrimitiveType::Cube, "Door", model, {0, 0.6f, -0.46f}, {0.86f, 0.96f, 0.04f}, trim);
    Shape(PrimitiveType::Cylinder, "Dial", model, {0.12f, 0.68f, -0.5f}, {0.28f, 0.03f, 0.28f}, body,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Handle", model, {-0.22f, 0.62f, -0.5f}, {0.06f, 0.3f, 0.05f}, body);
}

void BuildCar(GameObject* model, const Color& body, const Color& top, const Color& wheel) {
    Shape(PrimitiveType::Cube, "Body", model, {0, 0.5f, 0}, {2.4f, 0.5f, 1.1f}, body);
    Shape(PrimitiveType::Cube, "Stripe", model, {0, 0.56f, -0.56f}, {2.2f, 0.1f, 0.02f}, Palette::White, {},
          art::Shading::Unlit);
    Shape(PrimitiveType::Cube, "Cabin", model, {-0.15f, 0.95f, 0}, {1.3f, 0.45f, 0.95f}, top);
    Shape(PrimitiveType::Cube, "Window", model, {-0.15f, 0.98f, -0.48f}, {1.1f, 0.3f, 0.02f},
          Color(0.55f, 0.75f, 0.9f), {}, art::Shading::Unlit);
    // The wheels have a radius of 0.25 and are centred at that height, so they just touch y = 0,
    // the top of the plinth.
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.55f, 0.55f})
            Shape(PrimitiveType::Cylinder, "Wheel", model, {x, 0.25f, z}, {0.5f, 0.1f, 0.5f}, wheel,
                  {90, 0, 0});
    Shape(PrimitiveType::Cube, "LampL", model, {1.2f, 0.55f, -0.35f}, {0.04f, 0.14f, 0.2f}, Palette::White,
          {}, art::Shading::Unlit);
}

// All of these except PlinthHeight are measured from the top of the plinth, which is the item's
// own origin.
struct ItemLook {
    Vector3 ColliderCenter;
    Vector3 ColliderSize;
    float PlinthHeight = 0;
    float LabelHeight = 0;
};

// A name that isn't matched gets the chair's measurements, and BuildModel falls back to the
// chair's shape in the same way. A new kind of item needs a case in both, and perhaps a plinth
// size in BuildItem.
ItemLook LookOf(const std::string& name) {
    // The car stands behind the other two, and its tall plinth lifts its base to y = -0.2 against
    // their -1.7.
    if (name == "Car") return {{0, 0.7f, 0}, {2.4f, 1.4f, 1.2f}, 1.8f, 1.75f};
    if (name == "Safe") return {{0, 0.6f, 0}, {1.1f, 1.2f, 0.9f}, 0.3f, 1.75f};
    return {{0, 0.65f, 0}, {0.9f, 1.3f, 0.8f}, 0.3f, 1.75f};
}

void BuildModel(const std::string& name, GameObject* model, bool shiny) {
    if (name == "Car")
        BuildCar(model, shiny ? Palette::ShinyRed : Palette::Rust,
                 shiny ? Palette::ShinyRed : Palette::DullDark, shiny ? Palette::Tire : Palette::DullDark);
    else if (name == "Safe")
        BuildSafe(model, shiny ? Palette::Shiny : Palette::Dull, shiny ? Palette::Chrome : Palette::DullDark);
    else
        BuildChair(model, shiny ? Palette::Shiny : Palette::Dull, shiny ? Palette::Gold : Palette::DullDark);
}

// Both looks are built up front and sit in the same place, the poor one visible and the shiny one
// switched off, so a purchase needs no new objects.
UpgradableObject* BuildItem(GameObject* root, const ShowroomItem& item) {
    ItemLook look = LookOf(item.Name);
    GameObject* base = art::Node(item.Name + "Plinth", root, item.Position);
    // Half the height serves as both centre and y scale because the cylinder is two units tall:
    // the car's plinth is centred at 0.9 and runs from 0 to 1.8.
    Shape(PrimitiveType::Cylinder, "Plinth", base, {0, look.PlinthHeight * 0.5f, 0},
          {item.Name == "Car" ? 3.0f : 1.5f, look.PlinthHeight * 0.5f, item.Name == "Car" ? 1.8f : 1.4f},
          Palette::Plinth);
    GameObject* go = art::Node(item.Name, base, {0, look.PlinthHeight, 0});
    // The collider sits on the same object as UpgradableObject; the scripted player looks it up
    // there to find its aiming point.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(look.ColliderCenter);
    box->SetSize(look.ColliderSize);
    auto* upgradable = go->AddComponent<UpgradableObject>();
    upgradable->_price = item.Price;

    GameObject* poor = art::Node("Poor", go);
    BuildModel(item.Name, poor, false);
    GameObject* shiny = art::Node("Shiny", go);
    BuildModel(item.Name, shiny, true);
    shiny->SetActive(false);
    upgradable->_poorObject = poor;

    // The tag above: a dark plate with the price, and "SOLD" once bought.
    GameObject* tag = art::Node("Tag", go, {0, look.LabelHeight, 0}, {12, 0, 0});
    // The plate's front face is at z = 0.01 and the text at -0.01, so the text stays just in front
    // of it. The ribbon below uses the same offsets.
    Shape(PrimitiveType::Cube, "Plate", tag, {0, 0, 0.03f}, {1.15f, 0.46f, 0.04f}, Palette::Tag, {},
          art::Shading::Unlit);
    // The text starts empty; the number itself is kept in _price.
    upgradable->_priceText = Label("Price", tag, {0, 0, -0.01f}, "", 0.36f, Palette::Gold);
    GameObject* sold = art::Node("Sold", go, {0, look.LabelHeight + 0.45f, -0.05f}, {12, 0, -8});
    Shape(PrimitiveType::Cube, "Ribbon", sold, {0, 0, 0.03f}, {1.1f, 0.34f, 0.04f}, Color(0.2f, 0.7f, 0.3f),
          {}, art::Shading::Unlit);
    Label("Text", sold, {0, 0, -0.01f}, "SOLD", 0.26f, Palette::White);
    sold->SetActive(false);

    auto* animator = go->AddComponent<engine::Animator>();
    if (auto controller = art::Controller(Owner, "Upgrade")) animator->SetController(controller);
    // Disabled so that the upgrade animation doesn't play as soon as the item becomes active.
    animator->SetEnabled(false);
    upgradable->_animator = animator;
    return upgradable;
}

// The banner, the rain and the animator all start off, so nothing of this shows during play. The
// caller takes the animator from the returned node.
GameObject* BuildCelebration(GameObject* root) {
    GameObject* celebration = art::Node("Celebration", root, {0, 0, 9});
    GameObject* banner = art::Node("Banner", celebration, {0, 1.0f, 0}, {8, 0, 0});
    Shape(PrimitiveType::Cube, "Board", banner, {0, 0, 0.04f}, {4.2f, 1.1f, 0.08f}, Palette::Gold, {},
          art::Shading::Unlit);
    Label("Text", banner, {0, 0, -0.02f}, "SOLD OUT!", 0.7f, Palette::Tag);
    banner->SetActive(false);
    GameObject* rain = art::Node("Rain", celebration, {0, 3, 0});
    // Scatters the notes by fixed arithmetic, so each build gives the same picture. x runs from
    // -2.8 to 2.79, while the remainders break up height, depth and tilt: note 1 is at height 1.2
    // tilted 7 degrees, note 2 at 2.4 tilted -16.
    for (int i = 0; i < 14; ++i) {
        float x = -2.8f + 0.43f * float(i);
        float y = float((i * 7) % 5) * 0.6f;
        Shape(PrimitiveType::Cube, "Note", rain, {x, y, -1.0f + float(i % 3) * 0.5f}, {0.36f, 0.18f, 0.02f},
              i % 2 ? Palette::Note : Palette::NoteDark, {0, 0, float((i * 37) % 60) - 30.0f},
              art::Shading::Unlit);
    }
    rain->SetActive(false);
    auto* animator = celebration->AddComponent<engine::Animator>();
    if (auto controller = art::Controller(Owner, "Final")) animator->SetController(controller);
    animator->SetEnabled(false);
    return celebration;
}

} // namespace

// The order here is also the order in which the scripted player buys: chair, safe, car. The list
// is built on the first call and shared afterwards.
const std::vector<ShowroomItem>& ShowroomItems() {
    static const std::vector<ShowroomItem> items = {
        {"Chair", 30, {-1.4f, FloorY, 6.5f}},
        {"Safe", 60, {1.4f, FloorY, 6.5f}},
        {"Car", 100, {0.0f, FloorY, 11.0f}},
    };
    return items;
}

engine::Template MakeMiniGameTemplate() {
    // The function captures nothing and makes its whole tree afresh on each run, so trees built
    // from the template share no objects.
    return engine::Template(MiniGameTemplateName, [] {
        GameObject* root = GameObject::CreateDetached("MoneyGun");
        // Switched off before any component is attached, so none goes live while the references
        // below are still unset.
        root->SetActive(false);
        auto* game = root->AddComponent<MoneyGunMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::MoneyGun;
        // The showroom cannot be lost, so there is no fail screen to show.
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.55f, 0.53f, 0.5f, 1.0f);
        auto* objects = root->AddComponent<UpgradableObjectManager>();
        auto* controller = root->AddComponent<MoneyGunController>();
        game->_controller = controller;

        BuildRoom(root);
        GameObject* pivot = nullptr;
        GameObject* muzzle = nullptr;
        // This call fills in muzzle, so it has to come before BuildSpray.
        GameObject* model = BuildThief(root, &pivot, &muzzle);
        controller->CharacterModel = model;
        controller->ParticleSystem = BuildSpray(muzzle);
        controller->_targetPosWithoutLerp = art::Node("AimTarget", root)->GetTransform();
        for (auto& item : ShowroomItems())
            objects->_upgradableObjects.emplace_back(BuildItem(root, item));
        game->_animator = BuildCelebration(root)->GetComponent<engine::Animator>();

        GameObject* cameraObject = art::Node("Camera", root, {0, 2.6f, -5.2f}, {20, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->FieldOfView = 62.0f;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        // The same colour as the back wall, so any gap at the edges of the room blends in.
        camera->BackgroundColor = Palette::Wall;
        camera->Near = 0.3f;
        camera->Far = 60.0f;
        game->Camera = camera;
        auto* follow = cameraObject->AddComponent<MoneyGunCameraFollow>();
        follow->TargetToFollow = model->GetTransform();
        // Equal to the camera's starting position, and the model starts at the root's origin, so
        // the view doesn't jump when following is switched on.
        follow->FollowOffset = Vector3(0, 2.6f, -5.2f);
        follow->FollowMethod = MoneyGunCameraFollow::FollowType::Lerp;
        // Off until aiming begins; the scripted player watches this flag to know when it may
        // press.
        follow->SetEnabled(false);
        controller->_cameraFollow = follow;

        art::TouchCanvas touch = art::BuildTouchCanvas(root);
        game->Canvas = touch.Canvas;
        // The controller and the drag hint are given this same input component, so both respond to
        // the same touches.
        auto* input = touch.Input->AddComponent<MoneyGunInputManager>();
        controller->_inputManager = input;
        art::BuildDragHint(touch, "Hold to spray cash, drag to aim", input);

        // Last: the intro raises the gun, then its event starts the aiming.
        auto* intro = root->AddComponent<engine::Animator>();
        if (auto c = art::Controller(Owner, "Intro")) intro->SetController(c);
        return root;
    });
}

} // namespace heist::content::moneygun
