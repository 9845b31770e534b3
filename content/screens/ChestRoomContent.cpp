/*
 * Builds the treasure room out of primitives and hands its parts to the manager that runs it.
 * BuildChestRoom makes an inactive root with the manager on it, then adds camera, sun, walls,
 * stands, chests, keys and buttons, storing the ones the manager works with in its fields and
 * lists. The helpers above it each make one kind of part, nearly all of them through Solid and
 * WorldText. Positions are local to the room, which itself sits far from the world's origin.
 */
#include "content/screens/ChestRoomContent.h"

#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenStyle.h"
#include "content/screens/WorldLabel.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/MetaMiniGames/ChestOpening/ChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/KeyBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"

#include <string>

namespace heist::content::screens {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using P = engine::PrimitiveType;
namespace co = GameMechBehaviours::MetaMiniGames::ChestOpening;

constexpr const char* Owner = "Screens.ChestRoom";
// Far below every minigame's world and the overlays' rig.
const Vector3 RoomPosition(0, -10000, 0);
// Over the level's canvases and the HUD, so its buttons take the taps.
constexpr int RoomSortingOrder = 105;
// Stands are 1.2 apart, so two normal chests side by side leave a gap of 0.34; the golden one, at
// size 1.12, is about 0.96 wide.
constexpr float ChestWidth = 0.86f;
// The camera looks down on the chests this steeply; labels face it.
constexpr float ViewPitch = 37.0f;

// The colours of one chest kind. Band paints the strips on both body and lid, Metal the lock.
struct Look {
    Color Body, Band, Lid, Metal, Coins;
};
const Look WoodLook{Color(0.55f, 0.32f, 0.16f, 1), Color(0.36f, 0.2f, 0.1f, 1), Color(0.62f, 0.37f, 0.19f, 1),
                    palette::Gold, palette::Gold};
const Look SilverLook{Color(0.24f, 0.32f, 0.52f, 1), Color(0.14f, 0.19f, 0.33f, 1),
                      Color(0.3f, 0.4f, 0.62f, 1), Color(0.82f, 0.86f, 0.93f, 1),
                      Color(0.86f, 0.9f, 0.96f, 1)};
const Look GoldenLook{palette::Gold, palette::GoldDeep, Color(1.0f, 0.84f, 0.3f, 1), Color(1, 1, 1, 1),
                      Color(1.0f, 0.9f, 0.45f, 1)};

GameObject* Solid(P type, const char* name, GameObject* parent, const Vector3& at, const Vector3& scale,
                  const Color& color, const Vector3& euler = Vector3::Zero()) {
    return art::Shape(Owner, engine::Mesh::CreatePrimitive(type), name, parent, at, scale, color, euler,
                      {{}, true, true});
}

engine::TextMesh* WorldText(GameObject* parent, const char* name, const Vector3& at, float height,
                            const Color& color, const std::string& text) {
    return WorldLabel(parent, name, at, ViewPitch, height, color, text);
}

// A chest with its lid hinged at the back; "Coins" shows inside once open
// and "Amount" floats above it.
template <class Chest>
Chest* BuildChest(GameObject* parent, const std::string& name, const Look& look, float size) {
    GameObject* go = art::Node(name, parent);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    // The box starts at the chest's foot and is 0.8 high at size 1, enough for the body (0.5) and
    // the closed lid (up to about 0.7). It is what the camera's raycaster hits, so it must grow
    // with the shapes.
    collider->SetSize(Vector3(ChestWidth, 0.8f, 0.7f) * size);
    collider->SetCenter(Vector3(0, 0.4f, 0) * size);
    // The size is worked into each measure instead of the root's scale, so every part below has to
    // use w, h, d or size.
    float w = ChestWidth * size, h = 0.5f * size, d = 0.62f * size;
    Solid(P::Cube, "Body", go, {0, h * 0.5f, 0}, {w, h, d}, look.Body);
    // The bands are 2% larger than the body, so they stand out from it and no two faces share a
    // plane and flicker.
    Solid(P::Cube, "BandLeft", go, {-w * 0.3f, h * 0.5f, 0}, {w * 0.08f, h * 1.02f, d * 1.02f}, look.Band);
    Solid(P::Cube, "BandRight", go, {w * 0.3f, h * 0.5f, 0}, {w * 0.08f, h * 1.02f, d * 1.02f}, look.Band);
    // The body is a solid block, so the coins are a thin slab on its top, from 0.47 to 0.51 at
    // size 1, which the closed lid covers.
    Solid(P::Cube, "Coins", go, {0, h * 0.98f, 0}, {w * 0.86f, 0.04f * size, d * 0.82f}, look.Coins);
    // This node is the hinge, at the top rear edge. The lid's parts are shifted forward by half
    // the depth, so turning the node swings them about that edge, not about their middle.
    GameObject* lid = art::Node("Lid", go, Vector3(0, h, d * 0.5f));
    Solid(P::Cube, "LidTop", lid, {0, 0.1f * size, -d * 0.5f}, {w * 1.02f, 0.2f * size, d * 1.02f}, look.Lid);
    Solid(P::Cube, "LidBand", lid, {0, 0.1f * size, -d * 0.5f}, {w * 0.1f, 0.21f * size, d * 1.04f},
          look.Band);
    // Belongs to the body, so it stays in place when the lid turns.
    Solid(P::Cube, "Lock", go, {0, h * 0.92f, -d * 0.52f}, {w * 0.16f, h * 0.3f, 0.05f}, look.Metal);
    auto* amount = WorldText(go, "Amount", Vector3(0, 1.05f * size, -0.1f), 0.34f, palette::White, "0");
    amount->GetGameObject()->SetActive(false);

    auto* animator = AddAnimator(go, "chest", true);
    auto* detector = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    // Chest can be any component type that has the three fields set below.
    auto* chest = go->AddComponent<Chest>();
    chest->_animator = animator;
    chest->_animEventTriggerDetector = detector;
    chest->_moneyAmountText = amount;
    return chest;
}

// Makes two whole keys under one node, a lit one that shows and a dark one that is off, so a key
// changes state by swapping which child is active.
co::KeyBehaviour* BuildKey(GameObject* parent, const std::string& name, const Vector3& at) {
    GameObject* go = art::Node(name, parent, at, Vector3(ViewPitch * 0.5f, 0, 35));
    auto key = [&](const char* keyName, const Color& color, const Color& shade) {
        GameObject* k = art::Node(keyName, go);
        // A cylinder stands upright by default; the quarter turn points its round face at the
        // viewer. The hole is only a darker disc set slightly in front.
        Solid(P::Cylinder, "Bow", k, {-0.3f, 0, 0}, {0.42f, 0.04f, 0.42f}, color, {90, 0, 0});
        Solid(P::Cylinder, "Hole", k, {-0.3f, 0, -0.05f}, {0.16f, 0.02f, 0.16f}, shade, {90, 0, 0});
        Solid(P::Cube, "Shaft", k, {0.14f, 0, 0}, {0.56f, 0.1f, 0.06f}, color);
        Solid(P::Cube, "Tooth", k, {0.3f, -0.1f, 0}, {0.1f, 0.14f, 0.06f}, color);
        return k;
    };
    key("Lit", palette::Gold, palette::GoldDeep);
    key("Dark", Color(0.22f, 0.2f, 0.26f, 1), Color(0.1f, 0.09f, 0.12f, 1))->SetActive(false);
    auto* behaviour = go->AddComponent<co::KeyBehaviour>();
    behaviour->_animator = AddAnimator(go, "chest_key", true);
    return behaviour;
}

void BuildWalls(GameObject* room) {
    // The floor's top lies at height 0, the level on which stands and chests are placed.
    Solid(P::Cube, "Floor", room, {0, -0.1f, 1.8f}, {7, 0.2f, 9}, Color(0.3f, 0.22f, 0.2f, 1));
    // The rug's top is at 0.02 and the border's at 0.015, so the rug covers the border except for
    // a 0.15 rim on each side.
    Solid(P::Cube, "Rug", room, {0, 0.01f, 1.5f}, {4.2f, 0.02f, 4.6f}, Color(0.55f, 0.12f, 0.16f, 1));
    Solid(P::Cube, "RugBorder", room, {0, 0.005f, 1.5f}, {4.5f, 0.02f, 4.9f}, palette::GoldDeep);
    Solid(P::Cube, "BackWall", room, {0, 2.5f, 4.6f}, {7, 5, 0.2f}, Color(0.25f, 0.2f, 0.3f, 1));
    Solid(P::Cube, "LeftWall", room, {-3.0f, 2.5f, 1.8f}, {0.2f, 5, 9}, Color(0.21f, 0.17f, 0.26f, 1));
    Solid(P::Cube, "RightWall", room, {3.0f, 2.5f, 1.8f}, {0.2f, 5, 9}, Color(0.21f, 0.17f, 0.26f, 1));
    // The front face is at z 4.41, and the keys hang just before it at 4.3; move both together.
    Solid(P::Cube, "KeyBoard", room, {0, 2.55f, 4.45f}, {3.3f, 1.0f, 0.08f}, Color(0.4f, 0.27f, 0.16f, 1));
    // WorldText tilts its text towards the camera; clearing the angles sets the title upright,
    // parallel to the back wall.
    WorldText(room, "Title", Vector3(0, 3.5f, 4.4f), 0.5f, palette::Gold, "TREASURE ROOM")
        ->GetTransform()
        ->SetLocalEulerAngles(Vector3::Zero());
}

engine::ui::Button* RoomButton(GameObject* canvas, const char* name, float y, const Color& color,
                               const std::string& label) {
    auto* rect = Node(canvas, name, {0.5f, 0}, {0, y}, {640, 150});
    auto* button = AddButton(rect->GetGameObject(), color, label, 54, palette::White, 40);
    // Starts hidden; the manager receives the button through its field.
    rect->GetGameObject()->SetActive(false);
    return button;
}
} // namespace

// Returns the manager with the room still inactive, so the caller has to open it.
co::ChestOpeningMetaMiniGameManager* BuildChestRoom() {
    GameObject* room = GameObject::Create("ChestRoom");
    room->GetTransform()->SetPosition(RoomPosition);
    // Closed until opened: its parts wake with the first visit, wired up.
    room->SetActive(false);
    auto* manager = room->AddComponent<co::ChestOpeningMetaMiniGameManager>();

    GameObject* cameraObject = art::Node("RoomCamera", room, Vector3(0, 6.6f, -5.6f));
    // LookAt takes a world point, hence the room's position is added. The view drops 5.6 over 7.3
    // forward, about 37.5 degrees; ViewPitch must follow if the camera moves, or the labels no
    // longer face it.
    cameraObject->GetTransform()->LookAt(RoomPosition + Vector3(0, 1.0f, 1.7f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Color(0.08f, 0.06f, 0.12f, 1);
    camera->FieldOfView = 50.0f;
    // The room's width, title to golden chest, stays in view on narrow phones too.
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    // A 31 degree horizontal view needs about 52.5 degrees vertically on a 9:16 screen and about
    // 63 on 9:20, both inside the limits below.
    fit->HorizontalFieldOfView = 31.0f;
    fit->MinVerticalFieldOfView = 50.0f;
    fit->MaxVerticalFieldOfView = 72.0f;
    camera->Near = 0.5f;
    camera->Far = 40.0f;
    camera->Depth = 5;
    // Taps on a chest reach it through its collider.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();

    GameObject* sunObject = art::Node("RoomSun", room, Vector3(0, 8, 0), Vector3(55, 20, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Color = Color(1.0f, 0.93f, 0.8f, 1);
    sun->Intensity = 1.1f;
    sun->Shadows = engine::LightShadows::Soft;
    manager->_customSun = sun;
    manager->_useSkyBoxAsEnvironmentLightingSource = false;
    manager->_ambientColor = Color(0.42f, 0.38f, 0.5f, 1);
    manager->_useCustomShadowDistance = true;
    manager->_customShadowDistance = 20.0f;

    BuildWalls(room);

    // Three rows of three stands; the golden chest lands on one of them.
    GameObject* stands = art::Node("Stands", room);
    // Stands are listed left to right, nearest row first: row 1, column 2 is Stand5 at x 1.2, z
    // 1.45. The nine places are fixed here while the number of chests comes from a constant, so
    // check one when changing the other.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            std::string name = "Stand" + std::to_string(row * 3 + col);
            GameObject* stand =
                art::Node(name, stands, Vector3(float(col - 1) * 1.2f, 0.0f, float(row) * 1.45f));
            Solid(P::Cylinder, "Base", stand, {0, 0.02f, 0}, {1.05f, 0.02f, 1.05f},
                  Color(0.18f, 0.12f, 0.12f, 1));
            manager->_chestParents.push_back(stand->GetTransform());
        }
    // Chests are built without a place of their own; the stands are handed over separately in
    // _chestParents.
    GameObject* chests = art::Node("Chests", room);
    for (int i = 0; i < ChestRoomNormalChests; ++i) {
        // Every fourth chest is silver and not primary: with i from 0, those are 3, 7 and so on.
        bool primary = i % 4 != 3;
        auto* chest = BuildChest<co::ChestBehaviour>(chests, "Chest" + std::to_string(i),
                                                     primary ? WoodLook : SilverLook, 1.0f);
        chest->_isPrimaryScore = primary;
        manager->_chests.push_back(engine::Ref<co::BaseChestBehaviour>(chest));
    }
    auto* golden = BuildChest<co::RewardedChestBehaviour>(chests, "GoldenChest", GoldenLook, 1.12f);
    golden->_isPrimaryScore = true;
    // At z -0.4 the text sits just in front of the lock, whose face is at about -0.386 on a chest
    // of this size.
    WorldText(golden->GetGameObject(), "VideoMark", Vector3(0, 0.3f, -0.4f), 0.2f, palette::Ink, "VIDEO");
    // The golden chest goes in last, after all the normal ones. The list holds base class
    // references, so both kinds fit in it.
    manager->_chests.push_back(engine::Ref<co::BaseChestBehaviour>(golden));

    // Subtracting 1 centres a row of three, at x -1, 0 and 1; another count needs a different
    // shift.
    for (int i = 0; i < ChestRoomKeys; ++i)
        manager->_keyBehaviours.push_back(
            BuildKey(room, "Key" + std::to_string(i), Vector3(float(i - 1) * 1.0f, 2.55f, 4.3f)));

    // A child of the room, so the buttons sleep and wake with it.
    GameObject* canvas = GameObject::Create("ChestRoomCanvas", room);
    canvas->AddComponent<engine::RectTransform>();
    auto* c = canvas->AddComponent<engine::ui::Canvas>();
    c->SortingOrder = RoomSortingOrder;
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    // The buttons are 150 high and placed 180 apart, which leaves 30 units between them.
    manager->_watchRewardedButton =
        RoomButton(canvas, "WatchRewardedButton", 330, palette::Green, "3 MORE KEYS");
    manager->_noThanksButton =
        RoomButton(canvas, "NoThanksButton", 150, Color(0.3f, 0.3f, 0.38f, 1), "NO THANKS");

    return manager;
}

} // namespace heist::content::screens
